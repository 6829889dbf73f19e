// Every registered tool: its tile opens it with its title and its header
// picture, it opens as a tool window with its panel, its explanation panel
// opens on the tool's own first entry, and every help key its panel can
// raise has a built-in explanation entry, and the entries of behaviours that
// changed say what the program does now. Tab moves the focus out of every
// text area of every tool.

#include "cthtml.h"
#include "database.h"
#include "globals.h"
#include "htmlview.h"
#include "pictureview.h"
#include "registertools.h"
#include "registry.h"
#include "toolfixture.h"
#include "toolpanel.h"
#include "toolwindow.h"
#include "vlmtextarea.h"
#include "wstart.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

#include <optional>

class TestTools : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTileOpensItsTool();
    void everyRegisteredToolOpens();
    void explanationAtOpening_data();
    void explanationAtOpening();
    void everyHelpKeyHasAnEntry();
    void explanationsSayWhatTheProgramDoes_data();
    void explanationsSayWhatTheProgramDoes();
    void tabMovesTheFocusInEveryTextArea();

private:
    TestEnv env;
    qint64 idea = 0;
};

void TestTools::initTestCase()
{
    registerAllTools();
    QVERIFY(env.start());
    idea = fx::insertIdea(QStringLiteral("A story"));
    fx::makeCurrent(idea);
}

namespace {

// The text a text area holds; null for a widget that is none, or one the
// writer cannot type into.
std::optional<QString> editableText(QWidget* w)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w); plain && !plain->isReadOnly())
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(w); rich && !rich->isReadOnly())
        return rich->toPlainText();
    return std::nullopt;
}

bool tabChangesFocus(QWidget* w)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->tabChangesFocus();
    return qobject_cast<QTextEdit*>(w)->tabChangesFocus();
}

// Brings forward the tab pages and stacked pages that hold the widget.
void bringForward(QWidget* w)
{
    for (QWidget* child = w; child && child->parentWidget(); child = child->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(child);
        else
            stack->setCurrentWidget(child);
    }
}

// Every text area of the window that the writer can type into (or will, as
// a bound area once it has a row) moves the focus on Tab; in those that take
// input now, a Tab pressed moves the focus on and leaves the text as it was.
// The names of the areas checked, and of those Tab was pressed in, are added.
void checkTabIn(QWidget* window, QStringList& checked, QStringList& pressed)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    for (QWidget* area : window->findChildren<QWidget*>()) {
        const std::optional<QString> before = editableText(area);
        if (!before && !qobject_cast<vlmTextArea*>(area))
            continue;
        const QString name = window->objectName() + QLatin1String(": ") + area->objectName();
        checked << area->objectName();
        QVERIFY2(tabChangesFocus(area), qPrintable(name));
        if (!before)
            continue;
        bringForward(area);
        if (!area->isVisible() || !area->isEnabled())
            continue;
        area->setFocus(Qt::MouseFocusReason);
        QVERIFY2(area->hasFocus(), qPrintable(name));
        QTest::keyClick(area, Qt::Key_Tab);
        QVERIFY2(!area->hasFocus(), qPrintable(name));
        QCOMPARE(editableText(area), before);
        pressed << area->objectName();
    }
}

} // namespace

void TestTools::everyTileOpensItsTool()
{
    QVERIFY(Registry::tool(QStringLiteral("wIdea")));

    wStart start;
    ToolWindowFixture windows;
    QSet<int> places;
    for (const ToolEntry& tool : Registry::tools()) {
        // No registered tool lacks its tile, and no two share a place.
        PictureView* tile = start.tileOf(tool.key);
        QVERIFY2(tile, qPrintable(tool.key));
        QVERIFY2(!places.contains(tool.tile), qPrintable(tool.key));
        places << tool.tile;
        ToolWindow* opened = windows.openByTile<ToolWindow>(start, tile->objectName());
        QVERIFY2(opened, qPrintable(tool.key));
        QCOMPARE(opened->objectName(), tool.key);
        QCOMPARE(opened->windowTitle(), tool.title);
        QVERIFY(opened->isVisible());
        QVERIFY(opened->panel());
        // The panel's header shows the tool's picture, not an empty box.
        auto* icon = opened->panel()->findChild<QWidget*>(QStringLiteral("cnvIcon"));
        QVERIFY2(icon, qPrintable(tool.key));
        const QImage shown = icon->grab().toImage();
        bool drawn = false;
        for (int y = 0; y < shown.height() && !drawn; ++y)
            for (int x = 0; x < shown.width() && !drawn; ++x)
                drawn = shown.pixel(x, y) != shown.pixel(0, 0);
        QVERIFY2(drawn, qPrintable(tool.key));
        opened->close();
    }
}

void TestTools::everyRegisteredToolOpens()
{
    for (const ToolEntry& tool : Registry::tools()) {
        ToolWindowFixture fixture(tool.key);
        ToolWindow* w = fixture.window();
        QVERIFY2(w, qPrintable(tool.key));
        QCOMPARE(w->objectName(), tool.key);
        QCOMPARE(w->windowTitle(), tool.title);
        QVERIFY(w->isVisible());
        QVERIFY2(w->panel() && w->panel()->isVisible(), qPrintable(tool.key));
    }
}

void TestTools::explanationAtOpening_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("key");
    QTest::newRow("Idea") << QStringLiteral("wIdea") << QStringLiteral("IdeaPlot");
    QTest::newRow("Foolscap: the first section of the page")
        << QStringLiteral("wFoolscap") << QStringLiteral("ContentGenre");
    QTest::newRow("Genre") << QStringLiteral("wGenre") << QStringLiteral("ContentGenre");
    QTest::newRow("POP") << QStringLiteral("wPOP") << QStringLiteral("POPDefinition");
    QTest::newRow("Five Commandments") << QStringLiteral("wFiveCommandments") << QStringLiteral("FiveCommandments");
    QTest::newRow("Scene Event Synthesis: the tab shown")
        << QStringLiteral("wSceneEventSynthesis") << QStringLiteral("SES_SceneData");
    QTest::newRow("Narrative Device") << QStringLiteral("wNarrativeDevice") << QStringLiteral("NarrativeDevice");
    QTest::newRow("Point of View") << QStringLiteral("wPointOfView") << QStringLiteral("POV");
    QTest::newRow("Tropes: no scene chosen") << QStringLiteral("wTropes") << QStringLiteral("TropesDef");
}

void TestTools::explanationAtOpening()
{
    QFETCH(QString, tool);
    QFETCH(QString, key);
    ToolWindowFixture fixture(tool);
    QVERIFY(fixture.window());
    QCOMPARE(fixture.window()->ctHTML1->fld(), key);
    // The entry itself is on show, not the empty page.
    const QString caption =
        Globals::db->selectValue(QStringLiteral("SELECT caption FROM Dictionary WHERE fldName=?"), {key}).toString();
    QVERIFY(!caption.isEmpty());
    QVERIFY2(fixture.window()->ctHTML1->html->pageText().contains(caption.toHtmlEscaped()), qPrintable(caption));
}

void TestTools::everyHelpKeyHasAnEntry()
{
    for (const ToolEntry& tool : Registry::tools()) {
        ToolWindowFixture fixture(tool.key);
        QVERIFY(fixture.window() && fixture.window()->panel());
        const QStringList keys = fixture.window()->panel()->HelpKeys();
        QVERIFY2(!keys.isEmpty(), qPrintable(tool.key));
        for (const QString& key : keys) {
            const int entries = Globals::db
                                    ->selectValue(QStringLiteral("SELECT COUNT(*) FROM Dictionary WHERE fldName=?"),
                                                  {key})
                                    .toInt();
            QVERIFY2(entries == 1, qPrintable(tool.key + QLatin1String(": ") + key));
        }
    }
}

void TestTools::explanationsSayWhatTheProgramDoes_data()
{
    // An entry, what it must tell the writer and what it must no longer.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QString>("never");
    QTest::newRow("Avatar: edits not stored are asked about")
        << "AvatarData" << QStringList{"asks first whether to save them"} << "drops your changes";
    QTest::newRow("Tropes: an added scene stays open")
        << "TropesSceneData" << QStringList{"keeps it open"} << QString();
    QTest::newRow("Tropes: Add! empties the form for the next trope")
        << "TropesData" << QStringList{"empties the form, ready for the next trope"} << "keeps it loaded";
    QTest::newRow("Tropes: what an import refuses")
        << "TropesDef" << QStringList{"can be cancelled", "too large", "not an ordinary file", "adds nothing"}
        << QString();
    QTest::newRow("Foolscap: loading skeleton scenes")
        << "FiveCommandments" << QStringList{"choose its genre in the dialog", "when there is none yet", "asks first"}
        << "overwrites the twenty captions";
    QTest::newRow("Genre: printing shows what is stored")
        << "FCFCoreValue" << QStringList{"Printing the clover shows what is stored", "stored genre"} << QString();
}

void TestTools::explanationsSayWhatTheProgramDoes()
{
    QFETCH(QString, key);
    QFETCH(QStringList, says);
    QFETCH(QString, never);
    const QVariantMap entry = Globals::db->selectRow(
        QStringLiteral("SELECT content, defContent FROM Dictionary WHERE fldName=?"), {key});
    const QString content = entry.value(QStringLiteral("content")).toString();
    for (const QString& text : says)
        QVERIFY2(content.contains(text), qPrintable(text));
    QVERIFY(never.isEmpty() || !content.contains(never));
    // The shipped text is also the one the editor puts back.
    QCOMPARE(entry.value(QStringLiteral("defContent")).toString(), content);
}

void TestTools::tabMovesTheFocusInEveryTextArea()
{
    // A Tab typed into a text area would be stored unseen in the project.
    // With a scene chosen in every list of scenes and an avatar current, the
    // areas of scenes and avatars take input too.
    fx::addScene(idea, 1, 1, QStringLiteral("The bridge"), 0);
    fx::addRow(QStringLiteral("TropeScenes"), QStringLiteral("scene"), QStringLiteral("The chase"));
    Globals::SetCurrentAvatar(fx::insertAvatar(idea, QStringLiteral("Mara")));
    QMap<QString, QStringList> checked, pressed;
    for (const ToolEntry& tool : Registry::tools()) {
        ToolWindowFixture fixture(tool.key);
        ToolWindow* w = fixture.window();
        QVERIFY2(w, qPrintable(tool.key));
        for (QTreeWidget* scenes : w->findChildren<QTreeWidget*>(QStringLiteral("lbScenes"))) {
            QVERIFY2(scenes->topLevelItemCount() > 0, qPrintable(tool.key));
            QVERIFY(fx::clickRow(scenes, scenes->topLevelItem(0)->data(0, Qt::UserRole).toLongLong()));
        }
        checkTabIn(w, checked[tool.key], pressed[tool.key]);
        if (QTest::currentTestFailed())
            return;
    }
    Globals::SetCurrentAvatar(0);
    Globals::SetCurrentScene(0);
    // Every tool but the Point of View (whose one area only explains) has
    // areas, and Tab was pressed in those of the Foolscap that once took it.
    for (const ToolEntry& tool : Registry::tools())
        QVERIFY2(checked.value(tool.key).isEmpty() == (tool.key == QLatin1String("wPointOfView")),
                 qPrintable(tool.key));
    for (const char* name : {"oodWant", "oodNeed", "GenreTheme"})
        QVERIFY2(pressed.value(QStringLiteral("wFoolscap")).contains(QLatin1String(name)), name);

    // The explanation editor that every tool's explanation panel opens.
    ToolWindowFixture fixture(QStringLiteral("wIdea"));
    QVERIFY(fixture.window());
    QPushButton* edit = fixture.window()->ctHTML1->btnDictEdit;
    QVERIFY(edit->isVisible());
    QStringList editorChecked, editorPressed;
    env.modal.dialogHandlers << [&](QDialog* editor) {
        checkTabIn(editor, editorChecked, editorPressed);
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(env.modal.dialogHandlers.isEmpty());
    QCOMPARE(editorPressed, QStringList{QStringLiteral("taContent")});
}

QTEST_MAIN(TestTools)
#include "test_tools.moc"
