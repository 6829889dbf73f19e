// The start window: its form, the tiles and the windows they open, the menu
// bar, the footer, the wiring of the dictionary search field, and the update
// check with its date conversion.

#include "buildsettings.h"
#include "database.h"
#include "fixtures.h"
#include "footer.h"
#include "globals.h"
#include "https.h"
#include "menubar.h"
#include "myfunctions.h"
#include "paths.h"
#include "pictures.h"
#include "pictureview.h"
#include "registertools.h"
#include "registry.h"
#include "testenv.h"
#include "updatecheck.h"
#include "vellumory.h"
#include "wstart.h"

#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSvgRenderer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

namespace {
const QString kHost = QStringLiteral(VLM_MAKER_HOST);

// The tiles as the writer sees them, each with the window it opens.
struct Tile {
    // The registry key that wStart::tileOf takes, the object name of the tile's PictureView, the
    // exact title of the window a click opens, and the tile's fixed place in the central widget.
    QString key;
    QString viewName;
    QString title;
    QRect geometry;
};
// Ten tiles on a four-column grid with a 212-pixel pitch (200 wide plus a 12 gap). The columns
// start at x 20, 232, 444 and 656, and the rows at y 96, 308 and 520. ImageViewer10 is absent
// because it is the logo, which opens nothing. The bottom row holds only ImageViewer9 and
// ImageViewer11.
const QList<Tile> kTiles = {
    {"wIdea", "ImageViewer1", "Vellumory: Idea", QRect(20, 96, 200, 200)},
    {"wGenre", "ImageViewer2", "Vellumory: Genre", QRect(232, 96, 200, 200)},
    {"wFoolscap", "ImageViewer3", "Vellumory: Foolscap", QRect(444, 96, 200, 200)},
    {"wPOP", "ImageViewer4", "Vellumory: Proposition Of Possibilty POP", QRect(656, 96, 200, 200)},
    {"wNarrativeDevice", "ImageViewer5", "Vellumory: Narrative Device", QRect(20, 308, 200, 200)},
    {"wPointOfView", "ImageViewer6", "Vellumory: Point of View", QRect(232, 308, 200, 200)},
    {"wSceneEventSynthesis", "ImageViewer7", "Vellumory: Scene Event Synthesis", QRect(444, 308, 200, 200)},
    {"wFiveCommandments", "ImageViewer8", "Vellumory: Five Commandments", QRect(656, 308, 200, 200)},
    {"wAvatarDevelopment", "ImageViewer9", "Vellumory: Avatar Development", QRect(20, 520, 200, 200)},
    {"wTropes", "ImageViewer11", "Vellumory: Tropes", QRect(232, 520, 200, 200)},
};

// Counts only windows that are both top level and visible with exactly this title, so a closed or
// hidden tool window no longer counts. That lets each tile's count start from zero and the closing
// checks expect zero.
QList<QWidget*> windowsTitled(const QString& title)
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->isVisible() && w->windowTitle() == title)
            out << w;
    return out;
}

// Builds a canned reply for the recorder's HTTP queue. ok reports whether the transfer itself
// succeeded and is separate from the HTTP status, so the rows can combine a completed transfer
// with a 404 or 500, or a failed one with status 0.
HttpResponse answer(const QByteArray& body, long status = 200, bool ok = true)
{
    HttpResponse r;
    r.ok = ok;
    r.status = status;
    r.body = body;
    return r;
}

// Stand-ins for the dictionary's search control and windows, made through the
// registry as the real ones will be.
class FakeSearch : public SearchField {
    Q_OBJECT
public:
    using SearchField::SearchField;
    // Set by the test before it emits PerformSearch. This makes selectedTag report which hit the
    // user picked.
    QString tag;
    QString selectedTag() const override { return tag; }
};

// Records what the start window asks of the dictionary.
class FakeDictionary : public DictionaryServices {
public:
    // Returning a FakeSearch lets the test qobject_cast wStart::searchControl() and drive its
    // signals directly.
    SearchField* createSearchField(QWidget* parent) override { return new FakeSearch(parent); }
    // Records the id and creates no window. Opening the same id twice is therefore recorded twice,
    // which is how "every time" is checked.
    QWidget* openEntry(const QString& itemId) override
    {
        opened << itemId;
        return nullptr;
    }
    // Keeps the parent passed for a new entry, so the test can check that the start window itself
    // is that parent.
    void createEntry(QWidget* parent) override { creators << parent; }
    // Hands back the same member widget for every search. Comparing searchResultsWindow() with its
    // address then shows the start window keeps one results window rather than one per search.
    QWidget* showSearchResults(const QString& text) override
    {
        searches << text;
        return &results;
    }
    QStringList opened;
    QList<QWidget*> creators;
    QStringList searches;
    // Never shown and owned by the fake. Its address stays valid while the dictionary lives, which
    // is longer than the wStart built inside the test's block.
    QWidget results;
};

// Fetches for real, with short time-outs, instead of answering from a list.
class LoopbackModal : public RecordingModal {
public:
    // Logs the URL like the other recorder calls, then makes a real blocking transfer with the
    // same short time-out arguments the transfer tests use. An unreachable host therefore ends the
    // check quickly.
    HttpResponse httpGet(const QString& url) override
    {
        httpRequests << url;
        return httpsGet(url, 1, 2);
    }
};

// Runs the real transfer beside the event loop, as the program does, with an
// overall time-out long enough that only the test's server ends it.
class AsyncLoopbackModal : public RecordingModal {
public:
    // Wraps the caller's callback so that every delivered answer raises answered first. The
    // wrapper captures this, so each test either waits for the answer or cancels the transfers
    // before the modal goes out of scope. The final 120 is the overall time-out in seconds named
    // in the quit test.
    void httpGetAsync(const QString& url, QObject* context, std::function<void(const HttpResponse&)> done) override
    {
        httpRequests << url;
        httpsGetAsync(
            url, context,
            [this, done](const HttpResponse& r) {
                ++answered;
                done(r);
            },
            5, 120);
    }
    // Stays 0 while a transfer is pending, and after a cancellation. A test can therefore tell
    // "still waiting" from "ended" without any dialog being recorded.
    int answered = 0;
};
} // namespace

class TestStartWindow : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after every test function, and before each data row of
    // a data-driven one. Each test therefore gets freshly registered tools and a new environment.
    void init();
    void cleanup();
    void formAndSize();
    void picturesRenderSharp();
    void drawnPictureFilesAreCheckedBeforeUse();
    void tilesOpenTheirWindows();
    void registeredToolWindowIsUsed();
    void menuItemsAndShortcuts();
    void editItemsActOnFocusedText();
    void footer();
    void searchFieldWiring();
    void transformDate_data();
    void transformDate();
    void updateCheck_data();
    void updateCheck();
    void confirmationFollowsLocale();
    void updateCheckRunsOnceWhenShown();
    void updateCheckWaitsForTheFirstFrame();
    void transferLibraryLoadsAtTheFirstTransfer();
    void unreachableHostEndsSilently_data();
    void unreachableHostEndsSilently();
    void silentServerLeavesWindowResponding();
    void quitBreaksOffAHangingCheck();

private:
    // Rebuilt for every test. Its modal recorder collects HTTP requests, dialogs, opened URLs and
    // quit calls, and the test queues the answers it should give.
    std::unique_ptr<TestEnv> env;
};

// The tools are registered before the environment starts, so any wStart built later finds them in
// the registry. If start fails, QVERIFY fails the test function.
void TestStartWindow::init()
{
    // The tools give the tiles; the dictionary is stood in for where needed.
    registerToolWindows();
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
}

// Closes the shown windows before the environment goes away. This keeps windowsTitled in the next
// test from counting leftovers.
void TestStartWindow::cleanup()
{
    fx::closeShownWindows();
    env.reset();
}

void TestStartWindow::formAndSize()
{
    wStart w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QString("Vellumory: Start"));
    // 876 is the right edge of the last column (656 + 200) plus a 20 margin. 768 is the footer's
    // top at 748 plus its 20-pixel height.
    QCOMPARE(w.centralWidget()->size(), QSize(876, 768));
    // Only the close button is offered. Minimize and maximize hints are both absent.
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
    // The window uses the one shared menu bar rather than a bar of its own, so the menu tests can
    // reach every item through MainMenuBar::shared().
    QCOMPARE(w.menuBar(), MainMenuBar::shared());

    auto* headline = w.findChild<QLabel*>("lblHeadline");
    auto* subline = w.findChild<QLabel*>("Label1");
    QVERIFY(headline && subline);
    QCOMPARE(headline->text(), QString("Vellumory"));
    QCOMPARE(headline->geometry(), QRect(82, 18, 482, 29));
    QVERIFY(headline->font().bold());
    QCOMPARE(headline->font().pixelSize(), 24);
    QCOMPARE(subline->font().pixelSize(), 16);
    QVERIFY(!subline->font().bold());
    QCOMPARE(subline->text(), QString("Your tools for story development"));
    QCOMPARE(subline->geometry(), QRect(82, 52, 372, 20));
    // White ground and black text whatever the system's appearance.
    QCOMPARE(w.centralWidget()->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(headline->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(w.findChild<QWidget*>("ImageViewer10")->geometry(), QRect(20, 20, 50, 50));

    // Later controls lie in front: the bottom tiles over the footer.
    const QObjectList order = w.centralWidget()->children();
    auto* footer = w.findChild<QWidget*>("ctCopyright1");
    QVERIFY(order.indexOf(w.findChild<QWidget*>("ImageViewer8")) < order.indexOf(footer));
    QVERIFY(order.indexOf(footer) < order.indexOf(w.findChild<QWidget*>("ImageViewer9")));
    QVERIFY(order.indexOf(footer) < order.indexOf(w.findChild<QWidget*>("ImageViewer11")));

    // Resizing moves no tile; the footer keeps to the bottom across the width.
    const int menu = w.height() - w.centralWidget()->height();
    w.resize(1100, 900 + menu);
    QTRY_COMPARE(w.centralWidget()->size(), QSize(1100, 900));
    for (const Tile& t : kTiles)
        QCOMPARE(w.findChild<QWidget*>(t.viewName)->geometry(), t.geometry);
    QCOMPARE(footer->geometry(), QRect(0, 880, 1100, 20));
    // The smallest window still shows the first two rows.
    w.resize(100, 100);
    QTRY_COMPARE(w.centralWidget()->size(), QSize(876, 556));
    QCOMPARE(footer->geometry(), QRect(0, 536, 876, 20));
}

void TestStartWindow::picturesRenderSharp()
{
    // Every picture the window names exists and is drawn at the pixel ratio.
    QStringList names{"LogoVellumory_50x50", "LogoVellumory_200x200"};
    for (const ToolEntry& t : Registry::tools())
        names << t.icon;
    for (const QString& name : names) {
        QSvgRenderer* renderer = Pictures::renderer(name);
        QVERIFY2(renderer, qPrintable(name));
        // Asking for 200 by 200 at ratio 2 gives a 400 by 400 pixmap that reports ratio 2. It
        // therefore paints at 200 by 200 logical pixels without scaling blur.
        const QPixmap pm = Pictures::pixmap(name, QSize(200, 200), 2.0);
        QCOMPARE(pm.size(), QSize(400, 400));
        QCOMPARE(pm.devicePixelRatio(), 2.0);
        // Drawn beforehand by the build (the tiles at 200 x 200) or now, a
        // picture has the pixels of the vector drawing at that size.
        QImage drawn = Pictures::render(*renderer, QSize(400, 400));
        drawn.setDevicePixelRatio(2.0);
        QCOMPARE(pm.toImage(), drawn);
    }
    // The build drew every tile at every ratio it prepares.
    for (const ToolEntry& t : Registry::tools())
        for (qreal ratio : Pictures::prerenderedRatios()) {
            // For ratio 2 this is 400 by 400. The file name then encodes the icon and that pixel
            // size, and mapping it must succeed for every tool at every prepared ratio.
            const QSize pixels = QSize(200, 200) * ratio;
            const QString file =
                QDir(Paths::resourcesFolder()).filePath("pictures/" + Pictures::prerenderedFileName(t.icon, pixels));
            QVERIFY2(!Pictures::mapPrerendered(file, pixels).isNull(), qPrintable(file));
        }
    // Without a size, pictures come at their own dimensions: the logo at 50 by 50 and a tile at
    // 200 by 200.
    QCOMPARE(Pictures::image("LogoVellumory_50x50").size(), QSize(50, 50));
    QCOMPARE(Pictures::image("Kachel_Idea_200x200").size(), QSize(200, 200));
    // An unknown name gives no renderer and a null pixmap rather than an empty image of the asked
    // size.
    QVERIFY(!Pictures::renderer("NoSuchPicture"));
    QVERIFY(Pictures::pixmap("NoSuchPicture", QSize(10, 10)).isNull());
}

void TestStartWindow::drawnPictureFilesAreCheckedBeforeUse()
{
    QTemporaryDir dir;
    // A 3 by 2 premultiplied image with one odd pixel in the last corner. A swapped size or a
    // shifted byte then changes the comparison.
    QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgba(10, 20, 30, 40));
    picture.setPixel(2, 1, qRgba(1, 2, 3, 255));
    const QByteArray bytes = Pictures::prerenderedBytes(picture);
    auto write = [&](const QString& name, const QByteArray& content) {
        return fx::writeFile(dir.filePath(name), content);
    };
    QVERIFY(write("good", bytes));
    // One byte short of the full encoding. The mapping must refuse it rather than read past the
    // end.
    QVERIFY(write("short", bytes.left(bytes.size() - 1)));
    QByteArray unmarked = bytes;
    // XOR with a nonzero value changes the leading byte. A file whose leading byte differs from
    // what prerenderedBytes wrote must be refused.
    unmarked[0] = char(unmarked[0] ^ 0x55);
    QVERIFY(write("unmarked", unmarked));

    QCOMPARE(Pictures::mapPrerendered(dir.filePath("good"), QSize(3, 2)), picture);
    // The same file asked for as 2 by 3 is refused. Both sizes hold 6 pixels, so a check on byte
    // count alone would have passed it.
    QVERIFY(Pictures::mapPrerendered(dir.filePath("good"), QSize(2, 3)).isNull());
    QVERIFY(Pictures::mapPrerendered(dir.filePath("short"), QSize(3, 2)).isNull());
    QVERIFY(Pictures::mapPrerendered(dir.filePath("unmarked"), QSize(3, 2)).isNull());
    QVERIFY(Pictures::mapPrerendered(dir.filePath("missing"), QSize(3, 2)).isNull());
    // An image in another format, here RGB32, yields no bytes at all instead of a file that
    // mapPrerendered could not read back.
    QVERIFY(Pictures::prerenderedBytes(picture.convertToFormat(QImage::Format_RGB32)).isEmpty());

    // A mapped picture is the program's own copy: painting over it changes
    // neither the file nor another mapping of it.
    QImage mapped = Pictures::mapPrerendered(dir.filePath("good"), QSize(3, 2));
    mapped.fill(Qt::red);
    QCOMPARE(Pictures::mapPrerendered(dir.filePath("good"), QSize(3, 2)), picture);
}

void TestStartWindow::tilesOpenTheirWindows()
{
    // A current project, as in a writer's data folder: every tool shows it.
    QVERIFY(Globals::db->exec("INSERT INTO Idea (title, whatif, currentproject) VALUES ('A', 'a', 1)"));
    Globals::ReloadVlm();
    wStart w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Ten tiles plus the logo make 11 PictureViews.
    QCOMPARE(w.findChildren<PictureView*>().size(), kTiles.size() + 1);
    for (const Tile& t : kTiles) {
        auto* tile = w.findChild<QWidget*>(t.viewName);
        QVERIFY2(tile, qPrintable(t.viewName));
        QCOMPARE(tile, w.tileOf(t.key));
        QCOMPARE(tile->geometry(), t.geometry);
        QCOMPARE(tile->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(windowsTitled(t.title).size(), 0);
        // The window appears on the press itself. The release that follows adds nothing, and the
        // full click then opens a second, distinct window, so every press builds a new one rather
        // than reusing an open one.
        QTest::mousePress(tile, Qt::LeftButton);
        QCOMPARE(windowsTitled(t.title).size(), 1);
        QTest::mouseRelease(tile, Qt::LeftButton);
        QTest::mouseClick(tile, Qt::LeftButton);
        const QList<QWidget*> opened = windowsTitled(t.title);
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened[0] != opened[1]);
        for (QWidget* o : opened) {
            // Tool windows are top level and non-modal, so several can be used alongside the start
            // window at once.
            QVERIFY(!o->isModal());
            QVERIFY(!o->parentWidget());
        }
    }
    // The POP title keeps its spelling.
    QCOMPARE(windowsTitled("Vellumory: Proposition Of Possibilty POP").size(), 2);

    // The logo opens nothing and keeps the normal pointer.
    const int before = QApplication::topLevelWidgets().size();
    auto* logo = w.findChild<QWidget*>("ImageViewer10");
    QTest::mouseClick(logo, Qt::LeftButton);
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
    QCOMPARE(logo->cursor().shape(), Qt::ArrowCursor);

    // Closing the start window is Quit: no tool window stays without it.
    w.close();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(env->modal.quitCount, 1);
    QCOMPARE(windowsTitled("Vellumory: Idea").size(), 0);
    QVERIFY(!w.isVisible());
}

void TestStartWindow::registeredToolWindowIsUsed()
{
    int made = 0;
    const ToolEntry* real = Registry::tool("wFoolscap");
    QVERIFY(real);
    // A value copy of the real entry is kept, so it can be registered again at the end whatever
    // registerTool does to the stored one.
    const ToolEntry kept = *real;
    ToolEntry stand = kept;
    stand.factory = [&] {
        ++made;
        auto* window = new QWidget(nullptr, Qt::Window);
        window->setWindowTitle("Vellumory: Foolscap");
        window->setProperty("real", true);
        return window;
    };
    Registry::registerTool(stand);
    wStart w;
    QTest::mouseClick(w.findChild<QWidget*>("ImageViewer3"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QWidget*>("ImageViewer3"), Qt::LeftButton);
    // Two clicks call the factory twice, and the window comes back with WA_DeleteOnClose set even
    // though the factory did not set it.
    QCOMPARE(made, 2);
    const QList<QWidget*> opened = windowsTitled("Vellumory: Foolscap");
    QCOMPARE(opened.size(), 2);
    QVERIFY(opened[0]->property("real").toBool());
    QVERIFY(opened[0]->testAttribute(Qt::WA_DeleteOnClose));
    Registry::registerTool(kept);

    // An unknown key opens nothing, and a tool without a place has no tile.
    const int before = QApplication::topLevelWidgets().size();
    // An unknown key returns null and adds no top-level widget.
    QVERIFY(!Registry::open("wNoSuchTool"));
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
    ToolEntry untiled = kept;
    untiled.key = "wUntiled";
    // A tile of −1 gives the tool no place. A start window built afterwards has no tile for it and
    // still exactly 11 PictureViews.
    untiled.tile = -1;
    Registry::registerTool(untiled);
    {
        wStart other;
        QVERIFY(!other.tileOf("wUntiled"));
        QCOMPARE(other.findChildren<PictureView*>().size(), kTiles.size() + 1);
    }
    Registry::unregisterTool("wUntiled");
}

void TestStartWindow::menuItemsAndShortcuts()
{
    wStart w;
    MainMenuBar* bar = MainMenuBar::shared();
    // Each call returns the same instance, so the bar the window holds and the one tested here are
    // one object.
    QCOMPARE(bar, MainMenuBar::shared());

    QStringList titles, names;
    for (QAction* a : bar->actions()) {
        titles << a->text();
        names << a->objectName();
    }
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&Help"}));
    QCOMPARE(names, QStringList({"FileMenu", "EditMenu", "HelpMenu"}));

    struct Item {
        const char* name;
        const char* text;
        const char* shortcut;
    };
    // Items in menu order. Separators carry "Separator" in their name, which the check uses to
    // decide whether an entry must be a separator. An empty shortcut string means no shortcut, as
    // for Delete.
    const QList<Item> file{{"FileQuit", "&Quit", "Ctrl+Q"}};
    const QList<Item> edit{{"EditUndo", "&Undo", "Ctrl+Z"},   {"EditSeparator1", "", ""},
                           {"EditCut", "Cu&t", "Ctrl+X"},     {"EditCopy", "&Copy", "Ctrl+C"},
                           {"EditPaste", "&Paste", "Ctrl+V"}, {"EditClear", "&Delete", ""},
                           {"EditSeparator2", "", ""},        {"EditSelectAll", "Select &All", "Ctrl+A"}};
    auto check = [&](const char* menuName, const QList<Item>& items) {
        QMenu* menu = bar->item(menuName)->menu();
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), QString(items[i].name));
            // Text is compared only for real items, since a separator has none to check.
            QCOMPARE(actions[i]->isSeparator(), QString(items[i].name).contains("Separator"));
            if (!actions[i]->isSeparator())
                QCOMPARE(actions[i]->text(), QString(items[i].text));
            QCOMPARE(actions[i]->shortcut(), QKeySequence(items[i].shortcut));
            QVERIFY(actions[i]->isVisible());
            QVERIFY(actions[i]->isEnabled());
        }
    };
    check("FileMenu", file);
    check("EditMenu", edit);
    QVERIFY(bar->item("HelpMenu")->menu()->actions().isEmpty());

    // Cmd+Q (Ctrl+Q here) quits through the application, from any window.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(env->modal.quitCount, 0);
    // The recorder counts the quit instead of ending the process, so the test can go on and quit
    // again from a tool window.
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(env->modal.quitCount, 1);
    // The windows were closed on the way out; the recorder ended nothing.
    QVERIFY(!w.isVisible());
    w.show();
    // The quit shortcut must also work while a tool window, not the start window, is active. The
    // count rising to 2 shows the shortcut is not bound to the start window alone.
    QWidget* tool = Registry::open("wIdea");
    tool->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tool));
    QTest::keyClick(tool, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(env->modal.quitCount, 2);
}

void TestStartWindow::editItemsActOnFocusedText()
{
    wStart w;
    auto* line = new QLineEdit(w.centralWidget());
    auto* plain = new QPlainTextEdit(w.centralWidget());
    auto* browser = new QTextBrowser(w.centralWidget());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    MainMenuBar* bar = MainMenuBar::shared();
    // Triggering the action directly, not by key, tests the items' own routing to whichever widget
    // has focus.
    auto run = [&](const char* name) { bar->item(name)->trigger(); };
    QClipboard* clip = QGuiApplication::clipboard();

    line->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), line);
    QTest::keyClicks(line, "hello world");
    run("EditSelectAll");
    QCOMPARE(line->selectedText(), QString("hello world"));
    run("EditCopy");
    QCOMPARE(clip->text(), QString("hello world"));
    // Delete removes the selection but leaves the clipboard unchanged, unlike Cut.
    run("EditClear");
    QCOMPARE(line->text(), QString());
    QCOMPARE(clip->text(), QString("hello world"));
    // Undo goes to the focused widget's own undo history, which restores the deleted text.
    run("EditUndo");
    QCOMPARE(line->text(), QString("hello world"));
    clip->setText("pasted");
    run("EditSelectAll");
    run("EditPaste");
    QCOMPARE(line->text(), QString("pasted"));
    run("EditSelectAll");
    run("EditCut");
    QCOMPARE(line->text(), QString());
    QCOMPARE(clip->text(), QString("pasted"));

    plain->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), plain);
    QTest::keyClicks(plain, "two words");
    run("EditSelectAll");
    run("EditCut");
    QCOMPARE(plain->toPlainText(), QString());
    QCOMPARE(clip->text(), QString("two words"));
    run("EditUndo");
    QCOMPARE(plain->toPlainText(), QString("two words"));

    // A read-only page is copied from but never changed.
    browser->setPlainText("page text");
    browser->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), browser);
    run("EditSelectAll");
    run("EditCut");
    run("EditClear");
    QCOMPARE(browser->toPlainText(), QString("page text"));
    run("EditCopy");
    QCOMPARE(clip->text(), QString("page text"));

    // Keyboard shortcuts reach the focused control exactly once.
    line->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), line);
    QTest::keyClicks(line, "abc");
    // Typed "abc", then Select All, Copy and Paste by key. Pasting over the selection leaves
    // "abc". A shortcut handled twice, once by the menu and once by the field, would paste twice
    // and give "abcabc".
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(line->text(), QString("abc"));

    // Nothing focused that holds text: the items do nothing.
    QVERIFY(!MainMenuBar::runEditCommand(&w, MainMenuBar::EditCommand::Paste));
    QVERIFY(!MainMenuBar::runEditCommand(nullptr, MainMenuBar::EditCommand::Copy));
}

void TestStartWindow::footer()
{
    // The expected footer text is built with the build's host so it matches the shared version
    // line.
    const QString line = QString("Developed by Edric Vantal, %1, Version 02.03.2023 (40)").arg(kHost);
    QCOMPARE(ctCopyright::versionLine(), line);

    wStart w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* footer = w.findChild<ctCopyright*>("ctCopyright1");
    QVERIFY(footer);
    QLabel* label = footer->lblCopyright();
    QCOMPARE(label->objectName(), QString("lblCopyright"));
    QCOMPARE(label->text(), line);
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(label->font().pixelSize(), 10);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x5E, 0x5E, 0x5E));
    QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
    // The footer fills the last 20 pixels of the 768-pixel central widget, across its full 876
    // width.
    QCOMPARE(footer->geometry(), QRect(0, 748, 876, 20));
    QCOMPARE(label->geometry(), QRect(86, 0, 702, 20));
    // The background rectangle reaches 8 pixels past the footer's left edge and 6 past its right
    // (−8 + 890 = 882), and is 22 tall, so the footer clips it on every side but the top.
    QCOMPARE(footer->findChild<QWidget*>("Rectangle1")->geometry(), QRect(-8, 0, 890, 22));

    // The application-wide pointer: a finger over the line; on leaving, the
    // widgets' own cursors again (text fields keep their text cursor).
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(label, &enter);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label, &leave);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCoreApplication::sendEvent(label, &enter);
    QCoreApplication::sendEvent(label, &leave);
    QVERIFY(!QGuiApplication::overrideCursor());

    // Each press opens the home page once; the window stays as it was.
    env->modal.clear();
    QTest::mousePress(label, Qt::LeftButton);
    QTest::mousePress(label, Qt::LeftButton);
    QCOMPARE(env->modal.openedUrls, QList<QUrl>({QUrl("https://" + kHost + "/"), QUrl("https://" + kHost + "/")}));
    QVERIFY(w.isVisible());
    // The override cursor is a stack. Popping until none remain stops a failure above from leaving
    // a cursor behind for later tests.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void TestStartWindow::searchFieldWiring()
{
    // The real dictionary is saved and restored at the end. The fake is declared outside the
    // block, so it outlives the start window built inside it.
    DictionaryServices* real = Registry::dictionary();
    FakeDictionary dictionary;
    Registry::setDictionary(&dictionary);
    {
        wStart w;
        auto* search = qobject_cast<FakeSearch*>(w.searchControl());
        QVERIFY(search);
        QCOMPARE(search->objectName(), QString("ctSearch1"));
        QCOMPARE(search->geometry(), QRect(656, 20, 200, 22));
        QCOMPARE(search->palette().color(QPalette::Window), QColor(Qt::white));
        // Lies over the first row of tiles, under the later controls.
        const QObjectList order = w.centralWidget()->children();
        QVERIFY(order.indexOf(w.findChild<QWidget*>("ImageViewer8")) < order.indexOf(search));
        QVERIFY(order.indexOf(search) < order.indexOf(w.findChild<QWidget*>("lblHeadline")));

        // A hit of the user dictionary opens a dictionary window on it, every time.
        search->tag = "dbu@5";
        emit search->PerformSearch();
        emit search->PerformSearch();
        QCOMPARE(dictionary.opened, QStringList({"dbu@5", "dbu@5"}));
        QVERIFY(dictionary.creators.isEmpty());

        // "Create new ..." opens the editor for a new entry, and no window.
        search->tag = "db@-1";
        emit search->PerformSearch();
        QCOMPARE(dictionary.creators, QList<QWidget*>({&w}));
        QCOMPARE(dictionary.opened.size(), 2);

        // Enter shows the one results window with every hit.
        emit search->Pressed("love");
        emit search->Pressed("hate");
        QCOMPARE(dictionary.searches, QStringList({"love", "hate"}));
        QCOMPARE(w.searchResultsWindow(), &dictionary.results);

        // Emitted while the fake's results widget is still alive; nothing is checked afterwards.
        emit search->HideSearchResults();
    }
    Registry::setDictionary(real);
}

void TestStartWindow::transformDate_data()
{
    // As the rows show: a dash selects the ISO rule even when dots appear as well, and otherwise
    // the dotted rule applies. Exactly three pieces are needed, and single-digit day or month
    // pieces are refused. A two-character year gains a "20" prefix while three characters stay as
    // they are. Pieces are never checked for digits or range, so "ab" becomes "20ab".
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("iso to dotted") << "2023-03-02"
                                   << "02.03.2023";
    QTest::newRow("dotted to iso") << "02.03.2023"
                                   << "2023-03-02";
    QTest::newRow("short iso year") << "23-03-02"
                                    << "02.03.2023";
    QTest::newRow("short dotted year") << "02.03.23"
                                       << "2023-03-02";
    QTest::newRow("single digits dotted") << "2.3.2023"
                                          << "";
    QTest::newRow("single digits iso") << "2023-3-2"
                                       << "";
    QTest::newRow("slashes") << "2023/03/02"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("both separators: iso rule only") << "2023-03.02"
                                                    << "";
    QTest::newRow("pieces are not checked") << "ab-cd-ef"
                                            << "ef.cd.20ab";
    QTest::newRow("impossible month passes") << "2023-13-02"
                                             << "02.13.2023";
    QTest::newRow("three-digit year keeps") << "02.03.123"
                                            << "123-03-02";
    QTest::newRow("four pieces") << "2023-03-02-01"
                                 << "";
}

void TestStartWindow::transformDate()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // The conversion lives on Globals::mf, so it must be set up by the environment before any row
    // runs.
    QCOMPARE(Globals::mf->TransformDate(input), expected);
}

void TestStartWindow::updateCheck_data()
{
    // The rows show how the version file is read. Lines split at newlines or at <br> in any case,
    // and CR LF endings are accepted. A line counts as naming the platform in any letter case,
    // even outside its first field. The last such line wins, and if none names it the first line
    // is used. The date is the second field and must be strictly later than the program's own
    // date.
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("versionDate");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<long>("status");
    QTest::addColumn<bool>("transferOk");
    QTest::addColumn<QString>("release"); // expected date in the confirmation, empty: none
    QTest::addColumn<bool>("visit");

    QTest::newRow("later for the platform")
        << "macOS"
        << "02.03.2023" << QByteArray("Windows|2020-01-01\nmacOS|2023-03-03|x") << 200L << true << "2023-03-03" << true;
    QTest::newRow("same day") << "macOS"
                              << "02.03.2023" << QByteArray("macOS|2023-03-02") << 200L << true << "" << true;
    QTest::newRow("earlier") << "macOS"
                             << "02.03.2023" << QByteArray("macOS|2023-03-01") << 200L << true << "" << true;
    QTest::newRow("last matching line wins, older")
        << "Linux"
        << "02.03.2023" << QByteArray("Linux|2024-01-01\nlinux|2022-01-01") << 200L << true << "" << true;
    QTest::newRow("last matching line wins, newer")
        << "Linux"
        << "02.03.2023" << QByteArray("Linux|2022-01-01\nlinux|2024-01-01") << 200L << true << "2024-01-01" << true;
    QTest::newRow("capitals match") << "macOS"
                                    << "02.03.2023" << QByteArray("v|2024-02-29|MACOS") << 200L << true << "2024-02-29"
                                    << true;
    QTest::newRow("no line names it: line 0")
        << "Undetected"
        << "02.03.2023" << QByteArray("Windows|2024-05-01\nmacOS|2020-01-01") << 200L << true << "2024-05-01" << true;
    QTest::newRow("lines split by <br>") << "Linux"
                                         << "02.03.2023"
                                         << QByteArray("Windows|2020-01-01<BR>Linux|2024-05-01<br>macOS|2020-01-01")
                                         << 200L << true << "2024-05-01" << true;
    QTest::newRow("CR LF line ends") << "Windows"
                                     << "02.03.2023" << QByteArray("Windows|2024-05-01\r\nLinux|2020-01-01\r\n") << 200L
                                     << true << "2024-05-01" << true;
    QTest::newRow("cancel opens nothing")
        << "Linux"
        << "02.03.2023" << QByteArray("Linux|2024-05-01") << 200L << true << "2024-05-01" << false;
    QTest::newRow("one field only") << "Linux"
                                    << "02.03.2023" << QByteArray("Linux") << 200L << true << "" << true;
    QTest::newRow("empty body") << "Linux"
                                << "02.03.2023" << QByteArray() << 200L << true << "" << true;
    QTest::newRow("not a date") << "Linux"
                                << "02.03.2023" << QByteArray("Linux|2024-13-45") << 200L << true << "" << true;
    QTest::newRow("server error page") << "Linux"
                                       << "02.03.2023" << QByteArray("Linux|2099-01-01") << 500L << true << "" << true;
    QTest::newRow("not found") << "Linux"
                               << "02.03.2023" << QByteArray("Linux|2099-01-01") << 404L << true << "" << true;
    QTest::newRow("transfer failed") << "Linux"
                                     << "02.03.2023" << QByteArray("Linux|2099-01-01") << 0L << false << "" << true;
    // A single-digit own date is one TransformDate refuses, as its rows show, so nothing is
    // compared and nothing is shown.
    QTest::newRow("own version unreadable")
        << "Linux"
        << "2.3.2023" << QByteArray("Linux|2099-01-01") << 200L << true << "" << true;
}

void TestStartWindow::updateCheck()
{
    QFETCH(QString, platform);
    QFETCH(QString, versionDate);
    QFETCH(QByteArray, body);
    QFETCH(long, status);
    QFETCH(bool, transferOk);
    QFETCH(QString, release);
    QFETCH(bool, visit);

    // The confirmation text formats dates through the default locale, so it is fixed here before
    // the expected text is built.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Globals::vlm->VersionSystem = platform;
    Globals::vlm->VersionDate = versionDate;
    env->modal.clear();
    // One HTTP answer and one dialog answer are queued. Action stands for "Visit website" and
    // Cancel for declining.
    env->modal.httpAnswers << answer(body, status, transferOk);
    env->modal.answers << (visit ? DialogButton::Action : DialogButton::Cancel);

    // With no arguments the check runs through the recorder's blocking fetch, so everything can be
    // asserted as soon as it returns.
    UpdateCheck::run();

    QCOMPARE(env->modal.httpRequests, QStringList{"https://" + kHost + "/vellumory/version.php"});
    const QList<ModalRecord> boxes = env->modal.ofKind("caution");
    // The check never shows a plain box. It is either silent or shows one caution box.
    QCOMPARE(env->modal.ofKind("plain").size(), 0);
    if (release.isEmpty()) {
        QCOMPARE(boxes.size(), 0);
        QVERIFY(env->modal.openedUrls.isEmpty());
        return;
    }
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].message, QString("Update avialable"));
    QCOMPARE(boxes[0].button, QString("Visit website"));
    // The expected explanation is rebuilt from the own version and the release as QDates through
    // the same function. This row test then covers choice and wording, while the wording itself is
    // pinned in confirmationFollowsLocale.
    QCOMPARE(boxes[0].explanation,
             UpdateCheck::confirmationText(QDate(2023, 3, 2), QDate::fromString(release, "yyyy-MM-dd")));
    if (visit)
        QCOMPARE(env->modal.openedUrls, QList<QUrl>{QUrl("https://" + kHost + "/vellumory/index.php")});
    else
        QVERIFY(env->modal.openedUrls.isEmpty());
}

void TestStartWindow::confirmationFollowsLocale()
{
    const QDate version(2023, 3, 2), release(2024, 5, 1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(UpdateCheck::confirmationText(version, release),
             QString("You are using the version from Mar 2, 2023. The new version is from May 1, 2024. You can visit "
                     "the website and download the new version.\n\nPLEASE EXPORT YOUR IDEAS BEFORE UPDATING!"));
    // The same dates under a German default give German month names and day-first order, while the
    // sentence itself stays English.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(UpdateCheck::confirmationText(version, release),
             QString("You are using the version from 2. März 2023. The new version is from 1. Mai 2024. You can "
                     "visit the website and download the new version.\n\nPLEASE EXPORT YOUR IDEAS BEFORE UPDATING!"));
    // The default locale is set back to the system's so later tests are not formatted in German.
    QLocale::setDefault(QLocale::system());
}

void TestStartWindow::updateCheckRunsOnceWhenShown()
{
    Globals::vlm->VersionSystem = "Linux";
    env->modal.clear();
    env->modal.httpAnswers << answer("Linux|2099-01-01");
    wStart w;
    // Building the window alone starts no check; only showing it does.
    QVERIFY(env->modal.httpRequests.isEmpty());
    env->modal.expectBoxes(1);
    w.show();
    QTRY_COMPARE(env->modal.httpRequests.size(), 1);
    QTRY_COMPARE(env->modal.ofKind("caution").size(), 1);
    w.hide();
    w.show();
    QTest::qWait(50);
    // Hiding and showing again within 50 ms makes no second request, so the check runs once per
    // window rather than once per show.
    QCOMPARE(env->modal.httpRequests.size(), 1);
}

void TestStartWindow::updateCheckWaitsForTheFirstFrame()
{
    Globals::vlm->VersionSystem = "Linux";
    env->modal.clear();
    env->modal.httpAnswers << answer("Linux|2000-01-01");
    // Its first run loads the transfer library: not before the window is drawn.
    wStart w;
    // With updates disabled no frame is drawn. One round of events still makes no request, so the
    // check waits past the first frame. The retried comparison then shows it still runs for a
    // window that is never drawn.
    w.setUpdatesEnabled(false);
    w.show();
    QCoreApplication::processEvents();
    QVERIFY(env->modal.httpRequests.isEmpty());
    // A window that is not drawn gets its check all the same.
    QTRY_COMPARE(env->modal.httpRequests.size(), 1);
}

void TestStartWindow::transferLibraryLoadsAtTheFirstTransfer()
{
    auto mapped = [] {
        // /proc/self/maps lists every file mapped into the process. It contains the library's name
        // once the transfer library has been loaded.
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcurl");
    };
    // Nothing so far has made a transfer: the library is not in the process.
    QVERIFY(!mapped());
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    // Listening and then closing gives a local port nobody listens on, so the connection is
    // refused at once. Even this failed transfer must load the library.
    server.close();
    QVERIFY(!httpsGet(QString("https://127.0.0.1:%1/").arg(port), 1, 2).ok);
    QVERIFY(mapped());
}

void TestStartWindow::unreachableHostEndsSilently_data()
{
    QTest::addColumn<bool>("listening");
    // "never answers": the server listens, but the test never reads or writes. "closed port":
    // nothing listens.
    QTest::newRow("peer never answers") << true;
    QTest::newRow("closed port") << false;
}

void TestStartWindow::unreachableHostEndsSilently()
{
    QFETCH(bool, listening);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    if (!listening)
        server.close();
    const QString host = QString("127.0.0.1:%1").arg(port);

    // The transfer itself: over within its overall time-out, reported as failed.
    QElapsedTimer clock;
    clock.start();
    const HttpResponse r = httpsGet(UpdateCheck::versionFileUrl(host), 1, 2);
    QVERIFY(!r.ok);
    // The bound is generous compared with the overall time-out passed in, and the elapsed time is
    // printed if it is exceeded.
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));

    // The whole check over the real transfer shows nothing.
    Globals::vlm->VersionSystem = "Linux";
    {
        // This modal fetches for real, so the whole check runs against the loopback host. A failed
        // transfer must record no dialog and open no URL.
        LoopbackModal real;
        clock.restart();
        UpdateCheck::run(host);
        QVERIFY(clock.elapsed() < 8000);
        QCOMPARE(real.httpRequests.size(), 1);
        QVERIFY(real.records.isEmpty());
        QVERIFY(real.openedUrls.isEmpty());
    }
    // The environment's recorder is put back as the modal after the scoped one is gone.
    setModal(&env->modal);
}

void TestStartWindow::silentServerLeavesWindowResponding()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString host = QString("127.0.0.1:%1").arg(server.serverPort());
    Globals::vlm->VersionSystem = "Linux";
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    {
        AsyncLoopbackModal real;
        // The window is passed as the context for the asynchronous fetch. The wait ends early if
        // an answer arrives first, and the following check then reports how many came.
        UpdateCheck::run(host, &window);
        // The transfer reaches the server, which never answers ...
        fx::waitFor("the connection", [&] { return server.hasPendingConnections() || real.answered > 0; });
        QVERIFY2(server.hasPendingConnections(), qPrintable(QStringLiteral("answered %1 times").arg(real.answered)));
        QTcpSocket* peer = server.nextPendingConnection();
        // ... while the window takes what the writer types through the event loop.
        QTimer::singleShot(0, field, [field] { QTest::keyClicks(field, "typed"); });
        QTRY_COMPARE(field->text(), QString("typed"));
        QCOMPARE(real.answered, 0);
        QCOMPARE(peer->state(), QAbstractSocket::ConnectedState);
        // The server hangs up: the check ends without a word.
        peer->abort();
        fx::waitFor("the check's end", [&real] { return real.answered > 0; });
        QCOMPARE(real.answered, 1);
        QCOMPARE(real.httpRequests.size(), 1);
        QVERIFY(real.records.isEmpty());
        QVERIFY(real.openedUrls.isEmpty());
    }
    setModal(&env->modal);
}

void TestStartWindow::quitBreaksOffAHangingCheck()
{
    // A server that takes the connection and never answers, and a check whose
    // own time-outs lie far beyond the test's patience.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString host = QString("127.0.0.1:%1").arg(server.serverPort());
    Globals::vlm->VersionSystem = "Linux";
    QWidget window;
    {
        AsyncLoopbackModal real;
        UpdateCheck::run(host, &window);
        fx::waitFor("the connection", [&] { return server.hasPendingConnections() || real.answered > 0; });
        QVERIFY2(server.hasPendingConnections(), qPrintable(QStringLiteral("answered %1 times").arg(real.answered)));
        QTcpSocket* peer = server.nextPendingConnection();
        QVERIFY(peer);
        // What quitting does: the transfer is broken off and waited for. It
        // ends long before the 120 s the check would otherwise wait, without
        // the server doing anything ...
        QElapsedTimer clock;
        clock.start();
        // Breaks off every running transfer and blocks until it has ended. The 60 s bound is half
        // the check's own 120 s overall time-out.
        cancelHttpsTransfers();
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
        // ... and nothing follows it, not even once the events run again.
        QTest::qWait(50);
        // A cancelled transfer never calls back, even once events run again, so answered stays 0
        // and no dialog appears.
        QCOMPARE(real.answered, 0);
        QVERIFY(real.records.isEmpty());
        // Quitting again finds nothing left to wait for.
        cancelHttpsTransfers();
        // A second call returns with nothing to wait for. The server's socket then sees the client
        // side closed.
        QTRY_COMPARE(peer->state(), QAbstractSocket::UnconnectedState);
    }
    setModal(&env->modal);
}

// QTEST_MAIN creates the application object that the widgets need and runs the slots. The included
// moc file supplies the meta-object code for the Q_OBJECT classes declared in this file.
QTEST_MAIN(TestStartWindow)
#include "test_startwindow.moc"
