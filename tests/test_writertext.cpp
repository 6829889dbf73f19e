// The writer's text as typed wherever a window shows it on one line: a title
// that Qt reads for a keyboard mark shows every "&", a title, a list row or
// a drop-down row shows a line break as a space, rows keep their one line
// and lists their whole rows. What is stored, and what a row holds, stays as
// typed.

#include "clicklabel.h"
#include "ctavatar.h"
#include "ctavatarlist.h"
#include "ctchooseidea.h"
#include "ctfivecommandments.h"
#include "ctfoolscap.h"
#include "ctgenre.h"
#include "ctidea.h"
#include "ctlbideas.h"
#include "ctnarrativedevice.h"
#include "ctpointofview.h"
#include "ctpop.h"
#include "ctscenedata.h"
#include "ctsceneeventsynthesis.h"
#include "ctscenes.h"
#include "cttropes.h"
#include "database.h"
#include "dlgchooseidea.h"
#include "dlgdictedit.h"
#include "enlargedtext.h"
#include "fivecommandmentspage.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "ideaexchange.h"
#include "modal.h"
#include "registertools.h"
#include "registry.h"
#include "relaywidgets.h"
#include "reorderlist.h"
#include "toolfixture.h"
#include "tropesexchange.h"
#include "vlmpopup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"
#include "wavatardevelopment.h"
#include "wfivecommandments.h"
#include "wfoolscap.h"
#include "wgenre.h"
#include "widea.h"
#include "wnarrativedevice.h"
#include "wpointofview.h"
#include "wpop.h"
#include "wsceneeventsynthesis.h"
#include "wsearchresults.h"
#include "wtropes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

using fx::clickRow;
using fx::db;
using fx::rowOf;
using fx::showPage;

namespace {

// Text with a single ampersand. A caption that shows it must double it, and a row must keep it
// single, so each place's result reads back "Tom & Jerry".
const QString kAmpersand = QStringLiteral("Tom & Jerry");
// Text with one line break inside it. Each one-line place is expected to show it as "Line one Line
// two", with the break turned into one space.
const QString kTwoLines = QStringLiteral("Line one\nLine two");

// A title as a widget that reads keyboard marks draws it: "&&" shows as
// "&", "&" before any other character only underlines that character.
QString seenCaption(const QString& title)
{
    // Builds the text by reading the title once, from left to right.
    QString seen;
    // An ampersand followed by another character is dropped and that character is kept. So "A &&
    // B" gives "A & B" and "&x" gives "x". A lone ampersand at the very end has nothing after it
    // and is kept.
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title.at(i) == QLatin1Char('&') && i + 1 < title.size())
            ++i;
        seen += title.at(i);
    }
    return seen;
}

// The text a list row's cell shows, as its delegate paints it.
QString seenCell(const QAbstractItemView* list, const QModelIndex& index)
{
    // The view's delegate for the index decides the shown text. A QStyledItemDelegate's
    // displayText is what it paints, so any line break it turns into a space counts here. Any
    // other delegate, or none, falls back to the cell's raw data as a string.
    const auto* delegate = qobject_cast<const QStyledItemDelegate*>(list->itemDelegateForIndex(index));
    return delegate ? delegate->displayText(index.data(), QLocale()) : index.data().toString();
}

// Finds the top-level row whose tag is the record's id, then reads the cell in the given column as
// it is painted.
QString seenCell(const QTreeWidget* list, qint64 tag, int column)
{
    const QTreeWidgetItem* item = rowOf(list, tag);
    // With no row for the tag, a marker string comes back. The comparison then fails and shows
    // "(no row)", and no null item is used.
    if (!item)
        return QStringLiteral("(no row)");
    // What the row holds stays as typed; only what it shows is one line.
    const QModelIndex index = list->indexFromItem(item, column);
    // Goes through the delegate, so the break shows here as a space while the item's own text
    // keeps it.
    return seenCell(list, index);
}

// The rows a list shows whole, from its top.
int wholeRowsShown(const QTreeWidget* list)
{
    // Counts only top-level rows, and only those whose rectangle lies fully inside the viewport.
    int whole = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // A row scrolled out of view has an empty rectangle and is skipped. A row cut off at the
        // bottom edge is not contained and is not counted.
        const QRect row = list->visualItemRect(list->topLevelItem(i));
        if (!row.isEmpty() && list->viewport()->rect().contains(row))
            ++whole;
    }
    return whole;
}

qint64 addTropeScene(const QString& scene)
{
    // Adds a Tropes scene whose source, Sources_id (2) and place are fixed, so only the scene text
    // varies. The new row's id is read from the same connection.
    fx::run(QStringLiteral("INSERT INTO TropeScenes (scene, source, Sources_id, place) VALUES (?, 'Film', 2, 'Yard')"),
            {scene});
    return db().lastInsertRowId();
}

qint64 addTrope(qint64 scene, int nr, const QString& trope)
{
    // Adds a trope under the given scene with the number nr. Callers that add several tropes
    // number them 1, 2, and so on.
    fx::run(QStringLiteral("INSERT INTO TropeTropes (TropeScenes_id, nr, trope, outcome) VALUES (?, ?, ?, 'Outcome')"),
            {scene, nr, trope});
    return db().lastInsertRowId();
}

qint64 addTPPC(qint64 scene, const QString& event)
{
    // Adds a turning point event with category 1, tied to the given scene row.
    fx::run(QStringLiteral("INSERT INTO TPPC (tppcevent, tppccategory, Scenes_id) VALUES (?, 1, ?)"), {event, scene});
    return db().lastInsertRowId();
}

// A text area showing a record's text, and the writer's way to another
// record whose text it shows next.
struct Chosen {
    // The area that showed the first record's text and must then show the next one.
    QPlainTextEdit* area = nullptr;
    // Moves the area to the second record the way the writer would: a click on a row, a pick in a
    // chooser, a dialog or a button.
    std::function<void()> chooseNext;
};
// Two records set up, the first shown, with `first` and `next` as their texts.
using Choice = std::function<Chosen(const QString& first, const QString& next)>;

// A one-line field showing a record's text, and the writer's way to each of
// two records (0: the first, 1: the next) whose text it shows then.
struct ChosenField {
    // The one-line field that shows the chosen record's text.
    QLineEdit* field = nullptr;
    // Picks record 0 or 1 with the writer's own gesture, so a row can go back and forth between
    // them.
    std::function<void(int record)> choose;
};
// Two records set up, the first shown, with `first` and `next` as their texts.
using FieldChoice = std::function<ChosenField(const QString& first, const QString& next)>;

// Turns each tab panel on the way to the widget to the page that holds it.
void bringToFront(QWidget* widget)
{
    // Collects the tab panels from the widget outward. They are then walked from the outermost one
    // inward, so an outer page is shown before the inner page it holds. Each panel turns to the
    // page whose widget contains the target.
    QList<QTabWidget*> outward;
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            outward << tabs;
    for (auto it = outward.rbegin(); it != outward.rend(); ++it)
        for (int i = 0; i < (*it)->count(); ++i)
            if ((*it)->widget(i)->isAncestorOf(widget))
                showPage(*it, i);
}

// A text area that shows a record's text, and a change of that text that the
// writer makes in another window.
struct Shared {
    // The area that shows the shared record and is checked after the change.
    QPlainTextEdit* area = nullptr;
    // Changes the same text through another window, such as typing or storing there.
    std::function<void()> changeElsewhere;
};
using Sharing = std::function<Shared()>;

// Where the writer stands in a field or an area: the selection's anchor and
// the cursor (the same without a selection).
std::pair<int, int> placeIn(QWidget* widget)
{
    // For an area, the anchor and the position come straight from its text cursor.
    if (auto* area = qobject_cast<QPlainTextEdit*>(widget))
        return {area->textCursor().anchor(), area->textCursor().position()};
    auto* field = qobject_cast<QLineEdit*>(widget);
    // A widget that is neither an area nor a line field gives {-1, -1}, which never equals a real
    // place.
    if (!field)
        return {-1, -1};
    const int at = field->cursorPosition();
    if (!field->hasSelectedText())
        return {at, at};
    // A QLineEdit has no anchor of its own, so the end of the selection away from the cursor
    // serves as the anchor. A selection from 10 to 16 with the cursor at 10 gives {16, 10}, and
    // with the cursor at 16 gives {10, 16}.
    return {field->selectionStart() == at ? field->selectionEnd() : field->selectionStart(), at};
}

// The lines an area shows, each as its text and where it is drawn.
QStringList linesShown(QPlainTextEdit* area)
{
    // Each entry reads "text @top". Two lists are equal only if the same texts are drawn at the
    // same heights, so a scroll of even one line shows up.
    QStringList lines;
    for (const fx::DrawnText& t : fx::drawnTexts(area->viewport()))
        lines << QStringLiteral("%1 @%2").arg(t.text).arg(t.rect.top());
    return lines;
}

// Makes the program show a box that quotes the text as a title.
using Quote = std::function<void(const QString& title)>;

// What one place shows of the writer's text, set up from nothing.
using Place = std::function<QString(const QString& text)>;
// A list filled with rows rows that show the writer's text.
using Fill = std::function<QTreeWidget*(const QString& text, int rows)>;

} // namespace

// Registers the std::function aliases so that QTest data columns can hold them and QFETCH can read
// them back.
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Fill)
Q_DECLARE_METATYPE(Choice)
Q_DECLARE_METATYPE(FieldChoice)
Q_DECLARE_METATYPE(Quote)
Q_DECLARE_METATYPE(Sharing)

class TestWriterText : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before any row: every tool window is registered up front.
    void initTestCase();
    // Gives each row a fresh environment through restart.
    void init();
    // Closes whatever the row opened and then drops its environment.
    void cleanup();

    void lineBreaksAndMarks_data();
    void lineBreaksAndMarks();
    void shownAsTyped_data();
    void shownAsTyped();
    void listsKeepWholeRows_data();
    void listsKeepWholeRows();
    void storedAndHeldAsTyped();
    // The same area rows, plus the "..." dialog and template-button rows, which only this test
    // fills.
    void areasShowTheChosenTextFromItsStart_data() { areaChoices(true); }
    void areasShowTheChosenTextFromItsStart();
    // Only the record choices. Each row gives both records the same long text.
    void sameTextInAreaShowsFromItsStart_data() { areaChoices(false); }
    void sameTextInAreaShowsFromItsStart();
    void fieldsShowTheChosenTextFromItsStart_data();
    void fieldsShowTheChosenTextFromItsStart();
    // Reuses the field rows of the test above. Here each row gets the same text for both records.
    void sameTextChosenShowsFromItsStart_data() { fieldsShowTheChosenTextFromItsStart_data(); }
    void sameTextChosenShowsFromItsStart();
    void refreshKeepsTheWritersPlace();
    void refreshKeepsTheCursorsPlace_data();
    void refreshKeepsTheCursorsPlace();
    void refreshKeepsTheLinesInView_data();
    void refreshKeepsTheLinesInView();
    void boxesQuoteAsTyped_data();
    void boxesQuoteAsTyped();

private:
    // Starts over within one row: drops the windows and the environment, then starts a new
    // environment.
    void restart();
    // The areas that show a record's text, each with a choice of another
    // record; otherFills adds the other ways the program puts a text in.
    void areaChoices(bool otherFills);
    // Thirty lines, each wrapped in the narrower areas.
    static QString longAreaText();
    // The area shows the first text, read to its end, then the next text
    // from its start once the writer chose the next record.
    void showsFromItsStart(const Choice& choice, const QString& first, const QString& next);
    // A new idea that is the current project.
    qint64 currentIdea(const QString& title = QStringLiteral("Story"));
    // Opens a window of type W through the fixture, which keeps it so closeAll can close it later.
    template <typename W> W* open() { return windows.open<W>(); }

    // The current row's environment. Resetting it ends that environment.
    std::unique_ptr<TestEnv> env;
    // Holds the windows the rows open.
    ToolWindowFixture windows;
};

void TestWriterText::initTestCase()
{
    // Registers all tools once, for every row.
    registerAllTools();
}

void TestWriterText::init()
{
    // Each row starts on an environment of its own, so records from one row never show up in
    // another.
    restart();
}

void TestWriterText::cleanup()
{
    // The windows close before the environment goes, so no window outlives the data it shows.
    windows.closeAll();
    // Also closes shown windows the fixture did not open, such as search results or dialogs.
    fx::closeShownWindows();
    env.reset();
}

void TestWriterText::restart()
{
    // Follows the order of cleanup: windows first, then the environment.
    windows.closeAll();
    env.reset();
    env = std::make_unique<TestEnv>();
    // If start fails, QVERIFY records the failure for the row and returns from restart.
    QVERIFY(env->start());
}

qint64 TestWriterText::currentIdea(const QString& title)
{
    // Adds the idea and makes it the current project. Rows that add a second idea with insertIdea
    // leave that one not current, so it can be picked later.
    const qint64 idea = fx::insertIdea(title);
    fx::makeCurrent(idea);
    return idea;
}

void TestWriterText::lineBreaksAndMarks_data()
{
    // The text as the writer typed it.
    QTest::addColumn<QString>("text");
    // The text as one line, as a row shows it.
    QTest::addColumn<QString>("row");
    // The text ready to set as a caption that Qt reads for keyboard marks.
    QTest::addColumn<QString>("caption");

    // Text with no breaks or marks comes out unchanged in both forms.
    QTest::newRow("plain") << QStringLiteral("Plain") << QStringLiteral("Plain") << QStringLiteral("Plain");
    // Each ampersand is doubled in the caption, the final lone one included. The row keeps them as
    // typed.
    QTest::newRow("marks") << QStringLiteral("A & B && C &") << QStringLiteral("A & B && C &")
                           << QStringLiteral("A && B &&&& C &&");
    // A pasted Windows line end is one break, two line ends are two.
    QTest::newRow("CR LF") << QStringLiteral("Tom &\r\nJerry") << QStringLiteral("Tom & Jerry")
                           << QStringLiteral("Tom && Jerry");
    // A lone "\r" and a "\n" are each one break. Two "\n" in a row give two spaces, as in "a b
    // c".
    QTest::newRow("CR, LF LF") << QStringLiteral("a\rb\n\nc") << QStringLiteral("a b  c") << QStringLiteral("a b  c");
    // The Unicode line and paragraph separators, NEL, vertical tab and form feed each become one
    // space.
    QTest::newRow("separators") << QStringLiteral("a\u2028b\u2029c\u0085d\ve\ff") << QStringLiteral("a b c d e f")
                                << QStringLiteral("a b c d e f");
    // Breaks at the start and at the end also become spaces. Nothing is trimmed.
    QTest::newRow("break at the ends") << QStringLiteral("\nmiddle\r") << QStringLiteral(" middle ")
                                       << QStringLiteral(" middle ");
}

void TestWriterText::lineBreaksAndMarks()
{
    QFETCH(QString, text);
    QFETCH(QString, row);
    QFETCH(QString, caption);
    // The text as one line must match the row column exactly.
    QCOMPARE(FormStyle::oneLine(text), row);
    QCOMPARE(FormStyle::literalCaption(text), caption);
    // Ties the two forms together: drawing the caption gives back the row text, so a doubled
    // ampersand shows as typed.
    QCOMPARE(seenCaption(caption), row);
    // A tab is no line break.
    QCOMPARE(FormStyle::oneLine(text + QLatin1Char('\t')), row + QLatin1Char('\t'));
}

void TestWriterText::shownAsTyped_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // Each place sets up its own records from the text and returns what the writer sees there.
    const QList<std::pair<const char*, Place>> places = {
        {"Idea: title of the idea's box",
         [this](const QString& text) {
             // The idea's title is the text. Clicking its row fills the idea's box, whose title is
             // then read as drawn.
             const qint64 idea = fx::insertIdea(text);
             ctIdea* p = open<wIdea>()->ctIdea1;
             clickRow(p->ctLBIdeas1->lbIdea, idea);
             return seenCaption(p->gbIdea->title());
         }},
        {"Idea: list row",
         [this](const QString& text) {
             // Both the title and the scenario hold the text.
             const qint64 idea = fx::insertIdea(text, text);
             const QTreeWidget* list = open<wIdea>()->ctIdea1->ctLBIdeas1->lbIdea;
             // Joins the two cells with '|'. The expected lambda below builds the same shape.
             return seenCell(list, idea, 0) + QLatin1Char('|') + seenCell(list, idea, 1);
         }},
        {"Five Commandments: idea chooser row",
         [this](const QString& text) {
             // Making the idea current is what puts it in the chooser, whose shown text is read.
             currentIdea(text);
             return open<wFiveCommandments>()->ctFiveCommandments1->ctChooseIdea1->popIdea->currentText();
         }},
        {"Avatar Development: target idea row",
         [](const QString& text) {
             const qint64 idea = fx::insertIdea(text);
             // A dialog with no parent. Its drop-down is read without showing the dialog, and the
             // idea's row is found by its tag.
             dlgChooseIdea dialog(nullptr);
             return dialog.popIdea->itemText(vlmPopup::FindRowByTag(dialog.popIdea, idea));
         }},
        {"Five Commandments: scene list row",
         [this](const QString& text) {
             // The scene's caption is the text, and the scene list shows it in column 1.
             const qint64 scene = fx::addScene(currentIdea(), 1, 1, text, 0);
             return seenCell(open<wFiveCommandments>()->ctFiveCommandments1->ctScenes1->lbScenes, scene, 1);
         }},
        {"Scene Event Synthesis: scene list row",
         [this](const QString& text) {
             const qint64 scene = fx::addScene(currentIdea(), 1, 1, text, 0);
             return seenCell(open<wSceneEventSynthesis>()->ctSceneEventSynthesis1->ctScenes1->lbScenes, scene, 1);
         }},
        {"Five Commandments: turning point row",
         [this](const QString& text) {
             // The scene keeps a plain caption. Only the turning point event carries the text.
             const qint64 scene = fx::addScene(currentIdea(), 1, 1, QStringLiteral("Scene"), 0);
             const qint64 event = addTPPC(scene, text);
             ctFiveCommandments* p = open<wFiveCommandments>()->ctFiveCommandments1;
             // Clicking the scene fills lbTPPC with that scene's turning points.
             clickRow(p->ctScenes1->lbScenes, scene);
             return seenCell(p->lbTPPC, event, 0);
         }},
        {"Five Commandments: climax decision row",
         [this](const QString& text) {
             const qint64 scene = fx::addScene(currentIdea(), 1, 1, QStringLiteral("Scene"), 0);
             // Stores the text as crisis option 1. The climax drop-down is then read at the row
             // tagged 1.
             fx::setScene(scene, QStringLiteral("fccrisisoption1"), text);
             ctFiveCommandments* p = open<wFiveCommandments>()->ctFiveCommandments1;
             clickRow(p->ctScenes1->lbScenes, scene);
             // Turns to page 4 of the Five Commandments tabs before the drop-down is read.
             showPage(p->tpFiveC, 4);
             return p->fcclimax->itemText(vlmPopup::FindRowByTag(p->fcclimax, 1));
         }},
        {"Avatar Development: avatar list row",
         [this](const QString& text) {
             // The avatar's name is the text, and the avatar list shows it in column 0.
             const qint64 avatar = fx::insertAvatar(currentIdea(), text);
             return seenCell(open<wAvatarDevelopment>()->ctAvatar1->ctAvatarList1->lbAvatar, avatar, 0);
         }},
        {"Tropes: title of the scene's box",
         [this](const QString& text) {
             const qint64 scene = addTropeScene(text);
             ctTropes* p = open<wTropes>()->ctTropes1;
             // Clicking the scene fills its box, whose title is read as a caption.
             clickRow(p->lbScenes, scene);
             return seenCaption(p->gbScene->title());
         }},
        {"Tropes: scene list row",
         [this](const QString& text) {
             const qint64 scene = addTropeScene(text);
             return seenCell(open<wTropes>()->ctTropes1->lbScenes, scene, 0);
         }},
        {"Tropes: title of the trope's box",
         [this](const QString& text) {
             // The scene keeps a plain text. Only the trope carries the writer's text.
             const qint64 scene = addTropeScene(QStringLiteral("Scene"));
             const qint64 trope = addTrope(scene, 1, text);
             ctTropes* p = open<wTropes>()->ctTropes1;
             clickRow(p->lbScenes, scene);
             // Turns to page 1 of the scene's tabs before the trope row is clicked.
             showPage(p->tpSceneTropes, 1);
             clickRow(p->lbTropes, trope);
             return seenCaption(p->gbTrope->title());
         }},
        {"Tropes: trope list row",
         [this](const QString& text) {
             const qint64 scene = addTropeScene(QStringLiteral("Scene"));
             const qint64 trope = addTrope(scene, 1, text);
             ctTropes* p = open<wTropes>()->ctTropes1;
             clickRow(p->lbScenes, scene);
             return seenCell(p->lbTropes, trope, 1);
         }},
        {"Dictionary: search results row",
         [this](const QString& text) {
             // Adds a dictionary entry in the dbu database. The caption and the definition caption
             // both hold the text.
             VLM_CHECK(Globals::dbu->exec(QStringLiteral("INSERT INTO Dictionary (fldName, caption, content, "
                                                         "defCaption, defContent) VALUES ('Mine', ?, '<p>x</p>', ?, "
                                                         "'<p>x</p>')"),
                                          {text, text}));
             // Search rows carry "dbu@" plus the row id in Qt::UserRole. This tag picks out the
             // new entry among them.
             const QString tag = QStringLiteral("dbu@") + QString::number(Globals::dbu->lastInsertRowId());
             // Searches for the first four characters: "Tom " for the ampersand text and "Line"
             // for the two-line text. Both find the new entry.
             auto* results = qobject_cast<wSearchResults*>(Registry::dictionary()->showSearchResults(text.left(4)));
             // Hands the results window to the fixture so that cleanup closes it.
             windows.keep(results);
             // If no results window comes back, the loop does not run and the place reports "(no
             // row)".
             const QListWidget* list = results ? results->lbSearch : nullptr;
             for (int i = 0; list && i < list->count(); ++i)
                 if (list->item(i)->data(Qt::UserRole).toString() == tag)
                     return seenCell(list, list->model()->index(i, 0));
             return QStringLiteral("(no row)");
         }},
    };
    // The idea list shows the title and the scenario, both from the text.
    const auto expected = [](const char* place, const QString& shown) {
        // Only the idea list joins two cells. For it, "Tom & Jerry" is expected as "Tom &
        // Jerry|Tom & Jerry".
        return QByteArray(place) == "Idea: list row" ? shown + QLatin1Char('|') + shown : shown;
    };
    // Every place gets two rows: one with the ampersand and one with the line break.
    for (const auto& [name, place] : places) {
        QTest::addRow("%s, \"&\"", name) << place << kAmpersand << expected(name, kAmpersand);
        QTest::addRow("%s, line break", name)
            << place << kTwoLines << expected(name, QStringLiteral("Line one Line two"));
    }
}

void TestWriterText::shownAsTyped()
{
    QFETCH(Place, place);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Builds the place from nothing and compares what it shows with the text as expected there.
    QCOMPARE(place(text), shown);
}

void TestWriterText::listsKeepWholeRows_data()
{
    // Each Fill adds the given number of copies of the text and returns the list that shows them.
    QTest::addColumn<Fill>("fill");

    // Adds every scene to the same current idea, so the list holds all of them.
    QTest::newRow("Five Commandments: scene list") << Fill([this](const QString& text, int rows) {
        const qint64 idea = currentIdea();
        for (int i = 0; i < rows; ++i)
            fx::addScene(idea, 1, 1, text, 0);
        return open<wFiveCommandments>()->ctFiveCommandments1->ctScenes1->lbScenes;
    });
    QTest::newRow("Scene Event Synthesis: scene list") << Fill([this](const QString& text, int rows) {
        const qint64 idea = currentIdea();
        for (int i = 0; i < rows; ++i)
            fx::addScene(idea, 1, 1, text, 0);
        return open<wSceneEventSynthesis>()->ctSceneEventSynthesis1->ctScenes1->lbScenes;
    });
    // All turning points hang on one scene. Clicking that scene fills the list.
    QTest::newRow("Five Commandments: turning point list") << Fill([this](const QString& text, int rows) {
        const qint64 scene = fx::addScene(currentIdea(), 1, 1, QStringLiteral("Scene"), 0);
        for (int i = 0; i < rows; ++i)
            addTPPC(scene, text);
        ctFiveCommandments* p = open<wFiveCommandments>()->ctFiveCommandments1;
        clickRow(p->ctScenes1->lbScenes, scene);
        return p->lbTPPC;
    });
    // Each idea's title and scenario hold the text. The list shows every idea, so no current
    // project is set.
    QTest::newRow("Idea: list") << Fill([this](const QString& text, int rows) {
        for (int i = 0; i < rows; ++i)
            fx::insertIdea(text, text);
        return open<wIdea>()->ctIdea1->ctLBIdeas1->lbIdea;
    });
    QTest::newRow("Avatar Development: avatar list") << Fill([this](const QString& text, int rows) {
        const qint64 idea = currentIdea();
        for (int i = 0; i < rows; ++i)
            fx::insertAvatar(idea, text);
        return open<wAvatarDevelopment>()->ctAvatar1->ctAvatarList1->lbAvatar;
    });
    QTest::newRow("Tropes: scene list") << Fill([this](const QString& text, int rows) {
        for (int i = 0; i < rows; ++i)
            addTropeScene(text);
        return open<wTropes>()->ctTropes1->lbScenes;
    });
    // Tropes are numbered 1 to rows, each under the same scene.
    QTest::newRow("Tropes: trope list") << Fill([this](const QString& text, int rows) {
        const qint64 scene = addTropeScene(QStringLiteral("Scene"));
        for (int i = 0; i < rows; ++i)
            addTrope(scene, i + 1, text);
        ctTropes* p = open<wTropes>()->ctTropes1;
        clickRow(p->lbScenes, scene);
        showPage(p->tpSceneTropes, 1);
        // Returns the trope list as a QTreeWidget*, the type every Fill gives back.
        return static_cast<QTreeWidget*>(p->lbTropes);
    });
}

void TestWriterText::listsKeepWholeRows()
{
    QFETCH(Fill, fill);
    // More rows than any of the lists shows at once.
    constexpr int kRows = 14;
    // First measures a list whose rows hold one-line text.
    const QTreeWidget* plain = fill(QStringLiteral("One line"), kRows);
    QVERIFY(plain);
    const int plainRows = wholeRowsShown(plain);
    // The first row's height stands for the one-line row height.
    const int plainHeight = plain->visualItemRect(plain->topLevelItem(0)).height();
    // The list must show some rows but not all 14, so that it really scrolls and its last visible
    // row can be cut off.
    QVERIFY(plainRows > 0 && plainRows < kRows);

    // Starts over, so the second fill does not add 14 more rows to the first fill's rows.
    restart();
    // The same list, now with rows whose text holds a line break.
    const QTreeWidget* broken = fill(kTwoLines, kRows);
    QVERIFY(broken);
    // A row with a break is no taller than a one-line row.
    QCOMPARE(broken->visualItemRect(broken->topLevelItem(0)).height(), plainHeight);
    // The list then shows the same number of whole rows.
    QCOMPARE(wholeRowsShown(broken), plainRows);
}

void TestWriterText::storedAndHeldAsTyped()
{
    // The Tropes scene shows its caption on one line; its field, its row and
    // the row stored keep the text as typed, an update included.
    const QString caption = kAmpersand + QLatin1Char('\n') + QStringLiteral("and Spike");
    // The caption is "Tom & Jerry\nand Spike", with both an ampersand and a break.
    const qint64 scene = addTropeScene(caption);
    ctTropes* p = open<wTropes>()->ctTropes1;
    QVERIFY(clickRow(p->lbScenes, scene));
    // The box title shows as one line, with the break as a space and the ampersand single.
    QCOMPARE(seenCaption(p->gbScene->title()), QStringLiteral("Tom & Jerry and Spike"));
    // The row's own text keeps the break, even though it is shown on one line.
    QCOMPARE(rowOf(p->lbScenes, scene)->text(0), caption);
    QCOMPARE(p->scene->text(), caption);
    // After the action button, the stored cell must still hold the break and the ampersand
    // unchanged.
    fx::click(p->btnAction);
    QCOMPARE(fx::cell(QStringLiteral("TropeScenes"), QStringLiteral("scene"), scene).toString(), caption);

    // A turning point shown on one line goes into its editor as typed, and
    // onto the page with its line break.
    const qint64 story = fx::addScene(currentIdea(), 1, 1, caption, 0);
    const qint64 event = addTPPC(story, kTwoLines);
    ctFiveCommandments* c = open<wFiveCommandments>()->ctFiveCommandments1;
    QVERIFY(clickRow(c->ctScenes1->lbScenes, story));
    QCOMPARE(c->ctSceneData1->caption->text(), caption);
    QVERIFY(clickRow(c->lbTPPC, event));
    // The turning point's editor gets the text with its break.
    QCOMPARE(c->tppcevent->text(), kTwoLines);
    // TPPCText writes the turning point with the break as "<br>".
    QVERIFY(FiveCommandmentsPage::TPPCText(c->lbTPPC).contains(QStringLiteral("Line one<br>Line two")));
    QCOMPARE(fx::cell(QStringLiteral("TPPC"), QStringLiteral("tppcevent"), event).toString(), kTwoLines);
    // No box came up at any step above.
    QVERIFY(env->modal.records.isEmpty());
}

void TestWriterText::areaChoices(bool otherFills)
{
    QTest::addColumn<Choice>("choice");

    // Each choice sets up two records holding first and next, shows the first and returns the way
    // to the second.
    QTest::newRow("Idea: inciting incident") << Choice([this](const QString& first, const QString& next) {
        const qint64 one = fx::insertIdea(QStringLiteral("One"));
        const qint64 two = fx::insertIdea(QStringLiteral("Two"));
        fx::setCell(QStringLiteral("Idea"), QStringLiteral("incitingincident"), one, first);
        fx::setCell(QStringLiteral("Idea"), QStringLiteral("incitingincident"), two, next);
        ctIdea* p = open<wIdea>()->ctIdea1;
        clickRow(p->ctLBIdeas1->lbIdea, one);
        // The area is returned together with a click on the second idea's row.
        return Chosen{p->IdeaIncitingIncident, [p, two] { clickRow(p->ctLBIdeas1->lbIdea, two); }};
    });
    // One line high, and it follows the current project.
    QTest::newRow("POP: inciting incident of the Foolscap")
        << Choice([this](const QString& first, const QString& next) {
               // "One" is the current project and is shown at once. "Two" is reached only through
               // the chooser.
               const qint64 one = currentIdea(QStringLiteral("One"));
               const qint64 two = fx::insertIdea(QStringLiteral("Two"));
               fx::setCell(QStringLiteral("Idea"), QStringLiteral("fcOrphanIncitingIncident"), one, first);
               fx::setCell(QStringLiteral("Idea"), QStringLiteral("fcOrphanIncitingIncident"), two, next);
               ctPOP* p = open<wPOP>()->ctPOP1;
               return Chosen{p->fcOrphanIncitingIncident, [this, p] {
                                 // Switching the project raises one box, which is announced before
                                 // the pick.
                                 env->modal.expectBoxes(1);
                                 fx::pickRow(p->ctChooseIdea1->popIdea, QStringLiteral("Two"));
                             }};
           });
    QTest::newRow("Avatar Development: SAM experience") << Choice([this](const QString& first, const QString& next) {
        const qint64 idea = currentIdea();
        // Both avatars belong to the current idea. Clicking Mara's row shows the first text.
        const qint64 mara = fx::insertAvatar(idea, QStringLiteral("Mara"));
        const qint64 ned = fx::insertAvatar(idea, QStringLiteral("Ned"));
        fx::setCell(QStringLiteral("Avatar"), QStringLiteral("SAMExperience"), mara, first);
        fx::setCell(QStringLiteral("Avatar"), QStringLiteral("SAMExperience"), ned, next);
        ctAvatar* p = open<wAvatarDevelopment>()->ctAvatar1;
        clickRow(p->ctAvatarList1->lbAvatar, mara);
        return Chosen{p->SAMExperience, [p, ned] { clickRow(p->ctAvatarList1->lbAvatar, ned); }};
    });
    QTest::newRow("Tropes: annotations") << Choice([this](const QString& first, const QString& next) {
        const qint64 one = addTropeScene(QStringLiteral("One"));
        const qint64 two = addTropeScene(QStringLiteral("Two"));
        fx::setCell(QStringLiteral("TropeScenes"), QStringLiteral("annotations"), one, first);
        fx::setCell(QStringLiteral("TropeScenes"), QStringLiteral("annotations"), two, next);
        ctTropes* p = open<wTropes>()->ctTropes1;
        clickRow(p->lbScenes, one);
        return Chosen{p->annotations, [p, two] { clickRow(p->lbScenes, two); }};
    });
    // One line high.
    QTest::newRow("Tropes: outcome") << Choice([this](const QString& first, const QString& next) {
        const qint64 scene = addTropeScene(QStringLiteral("Scene"));
        const qint64 one = addTrope(scene, 1, QStringLiteral("One"));
        // The second trope is number 2, under the same scene.
        const qint64 two = addTrope(scene, 2, QStringLiteral("Two"));
        fx::setCell(QStringLiteral("TropeTropes"), QStringLiteral("outcome"), one, first);
        fx::setCell(QStringLiteral("TropeTropes"), QStringLiteral("outcome"), two, next);
        ctTropes* p = open<wTropes>()->ctTropes1;
        clickRow(p->lbScenes, scene);
        showPage(p->tpSceneTropes, 1);
        clickRow(p->lbTropes, one);
        // The outcome area sits inside ctOutcome and is reached as its ta.
        return Chosen{p->ctOutcome->ta, [p, two] { clickRow(p->lbTropes, two); }};
    });
    QTest::newRow("Genre: duration, another project") << Choice([this](const QString& first, const QString& next) {
        const qint64 one = currentIdea(QStringLiteral("One"));
        const qint64 two = fx::insertIdea(QStringLiteral("Two"));
        fx::setCell(QStringLiteral("Idea"), QStringLiteral("GenreTimeAvatar"), one, first);
        fx::setCell(QStringLiteral("Idea"), QStringLiteral("GenreTimeAvatar"), two, next);
        // Called after the cells are written and before the Genre window opens.
        fx::renewState();
        ctGenre* p = open<wGenre>()->ctGenre1;
        // The area shows "One" at first. Choosing "Two" in the chooser brings in the next text and
        // expects one box.
        return Chosen{p->taTimeAvatar, [this, p] {
                          env->modal.expectBoxes(1);
                          fx::pickRow(p->ctChooseIdea1->popIdea, QStringLiteral("Two"));
                      }};
    });
    // Without otherFills, only the record choices above become rows.
    if (!otherFills)
        return;
    // The "..." dialog's OK and a template button put another text in.
    const auto editedTo = [this](const QString& next) {
        // For the enlarged-text dialog, the handler puts the next text in and closes the dialog.
        // It returns Rejected as its result code for any dialog.
        env->modal.dialogHandlers << [next](QDialog* d) {
            if (auto* dialog = qobject_cast<dlgTextareaEnlarged*>(d)) {
                dialog->taEnlarged->setPlainText(next);
                dialog->close();
            }
            return int(QDialog::Rejected);
        };
    };
    QTest::newRow("Tropes: outcome, the \"...\" dialog's OK")
        << Choice([this, editedTo](const QString& first, const QString& next) {
               const qint64 scene = addTropeScene(QStringLiteral("Scene"));
               const qint64 trope = addTrope(scene, 1, QStringLiteral("One"));
               fx::setCell(QStringLiteral("TropeTropes"), QStringLiteral("outcome"), trope, first);
               ctTropes* p = open<wTropes>()->ctTropes1;
               clickRow(p->lbScenes, scene);
               showPage(p->tpSceneTropes, 1);
               clickRow(p->lbTropes, trope);
               return Chosen{p->ctOutcome->ta, [p, next, editedTo] {
                                 editedTo(next);
                                 // Clicking the action label opens the enlarged dialog for the
                                 // outcome.
                                 QTest::mouseClick(p->ctOutcome->ctLblAction1->lblAction, Qt::LeftButton);
                             }};
           });
    QTest::newRow("Avatar Development: SAM experience, the \"...\" dialog's OK")
        << Choice([this, editedTo](const QString& first, const QString& next) {
               const qint64 mara = fx::insertAvatar(currentIdea(), QStringLiteral("Mara"));
               fx::setCell(QStringLiteral("Avatar"), QStringLiteral("SAMExperience"), mara, first);
               ctAvatar* p = open<wAvatarDevelopment>()->ctAvatar1;
               clickRow(p->ctAvatarList1->lbAvatar, mara);
               return Chosen{p->SAMExperience, [p, next, editedTo] {
                                 editedTo(next);
                                 // Button3 opens the enlarged dialog for the SAM experience.
                                 fx::click(p->Button3);
                             }};
           });
    QTest::newRow("A plain area, the \"...\" dialog's OK")
        << Choice([editedTo](const QString& first, const QString& next) {
               // The lambda holds the host through a shared pointer, so the host lives as long as
               // the Chosen does. The area and the button are its children and go with it.
               auto host = std::make_shared<QWidget>();
               host->resize(400, 60);
               auto* area = new QPlainTextEdit(host.get());
               // Sets up the area the way the program sets up its own text areas, before its size
               // is fixed.
               FormParts::setupTextArea(area);
               // One line high.
               area->setGeometry(0, 0, 360, 22);
               auto* button = new vlmButtonEnlargeTA(host.get());
               button->move(365, 0);
               // Puts the first text in through FormParts, the same route the program uses.
               FormParts::showText(area, first);
               host->show();
               return Chosen{area, [host, area, button, next, editedTo] {
                                 editedTo(next);
                                 // Opens the enlarged dialog for this area directly, without a
                                 // click.
                                 button->ShowDlgEnlargedTxt(area);
                             }};
           });
    QTest::newRow("Foolscap: want, its template button") << Choice([this](const QString& first, const QString& next) {
        // The want is stored on a new current idea, which the Foolscap window shows.
        fx::setCell(QStringLiteral("Idea"), QStringLiteral("oodWant"), currentIdea(), first);
        ctFoolscap* p = open<wFoolscap>()->fc;
        // One line high, in a larger font than the test's own.
        QFont font = p->oodWant->font();
        // Sets the font's pixel size to two thirds of the field's height. A field 24 pixels high
        // gets a 16-pixel font.
        font.setPixelSize(p->oodWant->height() * 2 / 3);
        p->oodWant->setFont(font);
        return Chosen{p->oodWant, [p, next] {
                          // The template button is made to hold the next text before it is
                          // clicked.
                          p->btnWant->GenreTemplate = next;
                          fx::click(p->btnWant);
                      }};
    });
}

void TestWriterText::areasShowTheChosenTextFromItsStart()
{
    // The next text is a short one.
    QFETCH(Choice, choice);
    // Shorter, but still more than the tallest of the areas shows.
    QStringList nextLines{QStringLiteral("Caught at the gate.")};
    // The next text has 13 lines in all: the gate line and then twelve bell lines.
    for (int i = 1; i <= 12; ++i)
        nextLines << QStringLiteral("The bell rings %1.").arg(i);
    // The first text is the 30-line long text, read to its end.
    showsFromItsStart(choice, longAreaText(), nextLines.join(QLatin1Char('\n')));
}

void TestWriterText::sameTextInAreaShowsFromItsStart()
{
    // Another record whose text reads the same as the one read to its end.
    QFETCH(Choice, choice);
    // Both records hold the 30-line text. The area's text does not change, yet it must go back to
    // its start.
    showsFromItsStart(choice, longAreaText(), longAreaText());
}

QString TestWriterText::longAreaText()
{
    QStringList lines;
    // Each line is long enough to wrap, so 30 of them scroll in every area tried.
    for (int i = 1; i <= 30; ++i)
        lines << QStringLiteral("Line %1 of a text long enough to wrap in the narrowest of the areas.").arg(i);
    return lines.join(QLatin1Char('\n'));
}

void TestWriterText::showsFromItsStart(const Choice& choice, const QString& first, const QString& next)
{
    // Sets up both records and shows the first one.
    const Chosen chosen = choice(first, next);
    QPlainTextEdit* area = chosen.area;
    QVERIFY(area);
    // Makes the area visible, so that it lays out and draws its lines.
    bringToFront(area);

    // The writer reads the first record's text to its end.
    area->setFocus();
    // Ctrl+End puts the cursor at the end of the text and scrolls there.
    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    const QScrollBar* bar = area->verticalScrollBar();
    // A first text that does not scroll would make the later check of the start pass with no
    // effect.
    QVERIFY2(bar->value() > bar->minimum(), "the first text does not scroll");

    // Uses the writer's own way to the other record.
    chosen.chooseNext();
    QCOMPARE(area->toPlainText(), next);
    // The scroll goes back to the top, and the cursor goes to the first character.
    QCOMPARE(bar->value(), bar->minimum());
    QCOMPARE(area->textCursor().position(), 0);
    // Reads what the viewport actually draws, not just the scroll state.
    const QList<fx::DrawnText> drawn = fx::drawnTexts(area->viewport());
    QStringList texts;
    for (const fx::DrawnText& t : drawn)
        texts << t.text;
    // The first drawn line must begin with the next text's first ten characters and lie wholly
    // inside the viewport. A failure prints every drawn line, joined by '|'.
    QVERIFY2(!drawn.isEmpty() && drawn.first().text.startsWith(next.left(10)) &&
                 area->viewport()->rect().contains(drawn.first().rect.toAlignedRect()),
             qPrintable(QStringLiteral("drawn: ") + texts.join(QLatin1Char('|'))));
}

void TestWriterText::fieldsShowTheChosenTextFromItsStart_data()
{
    QTest::addColumn<FieldChoice>("choice");

    // A field of a panel, found by its name.
    const auto named = [](QWidget* panel, const char* name) {
        // Finds the field whose object name equals the column name. This is how one row builder
        // serves many columns.
        return panel->findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    // Each Avatar column gets a row with two avatars, Mara and Ned.
    for (const char* column : {"AvatarAge", "AvatarWant", "AvatarNeed", "AvatarDesire"})
        QTest::addRow("Avatar Development: %s", column)
            << FieldChoice([this, column, named](const QString& first, const QString& next) {
                   const qint64 idea = currentIdea();
                   const QList<qint64> avatars{fx::insertAvatar(idea, QStringLiteral("Mara")),
                                               fx::insertAvatar(idea, QStringLiteral("Ned"))};
                   fx::setCell(QStringLiteral("Avatar"), QLatin1String(column), avatars[0], first);
                   fx::setCell(QStringLiteral("Avatar"), QLatin1String(column), avatars[1], next);
                   ctAvatar* p = open<wAvatarDevelopment>()->ctAvatar1;
                   const ChosenField chosen{named(p, column),
                                            [p, avatars](int i) { clickRow(p->ctAvatarList1->lbAvatar, avatars[i]); }};
                   // Record 0 is chosen before returning, so the field starts on the first text.
                   chosen.choose(0);
                   return chosen;
               });
    // Each column the Tropes scene stores gets a row with two scenes.
    for (const char* column : {"goal", "tactic"})
        QTest::addRow("Tropes: the scene's %s", column) << FieldChoice(
            [this, column, named](const QString& first, const QString& next) {
                const QList<qint64> scenes{addTropeScene(QStringLiteral("One")), addTropeScene(QStringLiteral("Two"))};
                fx::setCell(QStringLiteral("TropeScenes"), QLatin1String(column), scenes[0], first);
                fx::setCell(QStringLiteral("TropeScenes"), QLatin1String(column), scenes[1], next);
                ctTropes* p = open<wTropes>()->ctTropes1;
                const ChosenField chosen{named(p, column), [p, scenes](int i) { clickRow(p->lbScenes, scenes[i]); }};
                chosen.choose(0);
                return chosen;
            });
    // Each trope column gets a row with two tropes under one scene.
    for (const char* column : {"trope", "devfrom", "devto"})
        QTest::addRow("Tropes: the trope's %s", column)
            << FieldChoice([this, column, named](const QString& first, const QString& next) {
                   const qint64 scene = addTropeScene(QStringLiteral("Scene"));
                   const QList<qint64> tropes{addTrope(scene, 1, QStringLiteral("One")),
                                              addTrope(scene, 2, QStringLiteral("Two"))};
                   fx::setCell(QStringLiteral("TropeTropes"), QLatin1String(column), tropes[0], first);
                   fx::setCell(QStringLiteral("TropeTropes"), QLatin1String(column), tropes[1], next);
                   ctTropes* p = open<wTropes>()->ctTropes1;
                   clickRow(p->lbScenes, scene);
                   showPage(p->tpSceneTropes, 1);
                   const ChosenField chosen{named(p, column), [p, tropes](int i) { clickRow(p->lbTropes, tropes[i]); }};
                   chosen.choose(0);
                   return chosen;
               });
    QTest::newRow("Idea: title") << FieldChoice([this](const QString& first, const QString& next) {
        // Here the idea titles are themselves the two texts.
        const QList<qint64> ideas{fx::insertIdea(first), fx::insertIdea(next)};
        ctIdea* p = open<wIdea>()->ctIdea1;
        const ChosenField chosen{p->IdeaWorkingTitle, [p, ideas](int i) { clickRow(p->ctLBIdeas1->lbIdea, ideas[i]); }};
        chosen.choose(0);
        return chosen;
    });
    QTest::newRow("Five Commandments: turning point") << FieldChoice([this](const QString& first, const QString& next) {
        const qint64 scene = fx::addScene(currentIdea(), 1, 1, QStringLiteral("Scene"), 0);
        // Two turning points under one scene. Clicking a row puts its event in tppcevent.
        const QList<qint64> events{addTPPC(scene, first), addTPPC(scene, next)};
        ctFiveCommandments* p = open<wFiveCommandments>()->ctFiveCommandments1;
        clickRow(p->ctScenes1->lbScenes, scene);
        const ChosenField chosen{p->tppcevent, [p, events](int i) { clickRow(p->lbTPPC, events[i]); }};
        chosen.choose(0);
        return chosen;
    });
    // Scene after scene.
    const auto sceneField = [this, named](const char* column, auto openPanel) {
        // Two scenes under the current idea: "One" and "Two", with the second addScene argument 1
        // and 2.
        return FieldChoice([this, column, named, openPanel](const QString& first, const QString& next) {
            const qint64 idea = currentIdea();
            const QList<qint64> scenes{fx::addScene(idea, 1, 1, QStringLiteral("One"), 0),
                                       fx::addScene(idea, 1, 2, QStringLiteral("Two"), 0)};
            fx::setScene(scenes[0], QLatin1String(column), first);
            fx::setScene(scenes[1], QLatin1String(column), next);
            ctScenePanel* p = openPanel();
            const ChosenField chosen{named(p, column),
                                     [p, scenes](int i) { clickRow(p->ctScenes1->lbScenes, scenes[i]); }};
            chosen.choose(0);
            return chosen;
        });
    };
    // The cast to ctScenePanel gives both windows the same ctScenes1 list for choosing.
    const auto fiveC = [this] { return static_cast<ctScenePanel*>(open<wFiveCommandments>()->ctFiveCommandments1); };
    for (const char* column : {"caption", "fcincitingincident", "fcincitingincidentgoal", "fccrisisoption1",
                               "fccrisisoption2", "fcclimaxtypehow", "fcresolutionvalencehow"})
        QTest::addRow("Five Commandments: %s", column) << sceneField(column, fiveC);
    const auto synthesis = [this] {
        return static_cast<ctScenePanel*>(open<wSceneEventSynthesis>()->ctSceneEventSynthesis1);
    };
    for (const char* column : {"btsvaluefrom", "btsvalueto"})
        QTest::addRow("Scene Event Synthesis: %s", column) << sceneField(column, synthesis);
    // Project after project.
    const auto projectField = [this, named](const char* column, auto openPanel) {
        return FieldChoice([this, column, named, openPanel](const QString& first, const QString& next) {
            // Idea "One" is current and "Two" is not. Every field starts on "One".
            const QList<qint64> ideas{currentIdea(QStringLiteral("One")), fx::insertIdea(QStringLiteral("Two"))};
            for (int i = 0; i < 2; ++i) {
                // Idea 0 gets the first text and idea 1 the next.
                fx::setCell(QStringLiteral("Idea"), QLatin1String(column), ideas[i], i == 0 ? first : next);
                // The sub-genre shows with the global genre it belongs to.
                if (QByteArray(column) == "GenreGlobalSub") {
                    fx::setCell(QStringLiteral("Idea"), QStringLiteral("GenreIDExternal"), ideas[i], 1);
                    fx::setCell(QStringLiteral("Idea"), QStringLiteral("GenreGlobal"), ideas[i], 1);
                }
            }
            // Called after the cells are written and before the panel opens.
            fx::renewState();
            const std::pair<QWidget*, ctChooseIdea*> panel = openPanel();
            ctChooseIdea* chooser = panel.second;
            // Each choice picks the idea by its title in the chooser and expects the one box the
            // switch raises.
            return ChosenField{named(panel.first, column), [this, chooser](int i) {
                                   env->modal.expectBoxes(1);
                                   fx::pickRow(chooser->popIdea,
                                               i == 0 ? QStringLiteral("One") : QStringLiteral("Two"));
                               }};
        });
    };
    const auto narrative = [this] {
        ctNarrativeDevice* p = open<wNarrativeDevice>()->ctNarrativeDevice1;
        return std::pair<QWidget*, ctChooseIdea*>(p, p->ctChooseIdea1);
    };
    // Narrative Device shows the POP's problem too, so popDFPQuestion is checked there as well.
    for (const char* column : {"ndSAMSpecific", "ndSAMHow", "ndSAMRole", "popDFPQuestion"})
        QTest::addRow("Narrative Device: %s", column) << projectField(column, narrative);
    QTest::newRow("POP: popDFPQuestion") << projectField("popDFPQuestion", [this] {
        ctPOP* p = open<wPOP>()->ctPOP1;
        return std::pair<QWidget*, ctChooseIdea*>(p, p->ctChooseIdea1);
    });
    QTest::newRow("Genre: GenreGlobalSub") << projectField("GenreGlobalSub", [this] {
        ctGenre* p = open<wGenre>()->ctGenre1;
        return std::pair<QWidget*, ctChooseIdea*>(p, p->ctChooseIdea1);
    });
}

void TestWriterText::fieldsShowTheChosenTextFromItsStart()
{
    QFETCH(FieldChoice, choice);
    const auto text = [](const QString& start, int words) {
        // "Start of the first" with 120 repeats comes to 1462 characters. "Caught at the gate"
        // with 30 repeats comes to 382. Both start with 18 characters.
        return start + QStringLiteral(" lorem ipsum").repeated(words) + QStringLiteral(" END");
    };
    // The second text is shorter than the part of the first that lies left
    // of the first's end, but still longer than any field.
    const QStringList texts{text(QStringLiteral("Start of the first"), 120),
                            text(QStringLiteral("Caught at the gate"), 30)};
    // Only the first record is shown so far, and its whole text must be there.
    const ChosenField chosen = choice(texts[0], texts[1]);
    QLineEdit* field = chosen.field;
    QVERIFY(field);
    QCOMPARE(field->text(), texts[0]);
    bringToFront(field);
    const QFontMetrics metrics(field->font());
    // The shorter text must be over two field widths wide, so it too can only show from some
    // point.
    QVERIFY(metrics.horizontalAdvance(texts[1]) > 2 * field->width());

    // The first text drawn in the field, as the writer sees it at its next paint.
    const auto seen = [field] {
        const QList<fx::DrawnText> drawn = fx::drawnTexts(field);
        return drawn.isEmpty() ? fx::DrawnText{} : drawn.first();
    };
    // The nearest tab panel that holds the field, if any.
    QTabWidget* tabs = nullptr;
    // Stops at the first tab panel above the field. Rows whose field sits in no tab panel leave
    // tabs null.
    for (QWidget* w = field->parentWidget(); w && !tabs; w = w->parentWidget())
        tabs = qobject_cast<QTabWidget*>(w);
    // The writer reads one record's text to its end, then chooses the other:
    // the shorter text after the longer, back to the longer, and the shorter
    // again while another page of the field's tabs is shown.
    for (const int step : {0, 1, 2}) {
        // Step 0 chooses record 1, step 1 chooses record 0, and step 2 chooses record 1 again.
        const int next = step == 1 ? 0 : 1;
        const bool hidden = step == 2;
        // With no tab panel, the hidden case cannot be set up, and the loop ends after two steps.
        if (hidden && !tabs)
            break;
        field->setFocus();
        // End moves the cursor to the text's end, so the field scrolls and its first run starts
        // left of x 0.
        QTest::keyClick(field, Qt::Key_End);
        QVERIFY2(seen().rect.left() < 0, "the text does not scroll");

        if (hidden) {
            // Shows page 0 of the tabs, or page 1 when page 0 is the current one, so the field is
            // hidden when it is chosen.
            showPage(tabs, tabs->indexOf(tabs->currentWidget()) == 0 ? 1 : 0);
            QVERIFY(!field->isVisible());
        }
        chosen.choose(next);
        // Brings the field back into view before it is checked, since a hidden field draws
        // nothing.
        if (hidden)
            bringToFront(field);
        QCOMPARE(field->text(), texts[next]);
        // The cursor goes to the first character.
        QCOMPARE(field->cursorPosition(), 0);
        const fx::DrawnText start = seen();
        const QString where = QStringLiteral("%1: \"%2\" drawn from x %3 in a field %4 wide")
                                  .arg(hidden ? "chosen while hidden" : "chosen")
                                  .arg(start.text.left(30))
                                  .arg(start.rect.left())
                                  .arg(field->width());
        // The drawn text must begin with the record's first 18 characters. It must start no
        // further than two average character widths past the field's content edge.
        QVERIFY2(start.text.startsWith(texts[next].left(18)) && start.rect.left() >= 0 &&
                     start.rect.left() < field->contentsRect().left() + metrics.averageCharWidth() * 2,
                 qPrintable(where));
    }
}

void TestWriterText::sameTextChosenShowsFromItsStart()
{
    // Another record whose text reads the same as the one read to its end:
    // no text changes, yet it shows from its start.
    QFETCH(FieldChoice, choice);
    // The same 738-character text goes to both records.
    const QString same = QStringLiteral("Caught at the gate") + QStringLiteral(" lorem ipsum").repeated(60);
    const ChosenField chosen = choice(same, same);
    QLineEdit* field = chosen.field;
    QVERIFY(field);
    bringToFront(field);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    // value(0) gives an empty DrawnText when nothing is drawn. Its x of 0 then fails the check.
    QVERIFY2(fx::drawnTexts(field).value(0).rect.left() < 0, "the text does not scroll");

    // Record 1 holds the same text, so only the choice itself can bring the field back to its
    // start.
    chosen.choose(1);
    QCOMPARE(field->text(), same);
    QCOMPARE(field->cursorPosition(), 0);
    const fx::DrawnText start = fx::drawnTexts(field).value(0);
    QVERIFY2(start.text.startsWith(QStringLiteral("Caught at the gate")) && start.rect.left() >= 0,
             qPrintable(QStringLiteral("\"%1\" drawn from x %2").arg(start.text.left(30)).arg(start.rect.left())));
}

void TestWriterText::refreshKeepsTheWritersPlace()
{
    // The same record in two windows: what is typed in one shows in the
    // other where its writer left it, not from its start.
    QStringList lines;
    // Thirty short lines, enough to scroll the one-line-high POP area.
    for (int i = 1; i <= 30; ++i)
        lines << QStringLiteral("Line %1 of the inciting incident.").arg(i);
    const qint64 idea = currentIdea();
    // A second idea that is not current, used at the end of this test.
    const qint64 twin = fx::insertIdea(QStringLiteral("Twin"));
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("fcOrphanIncitingIncident"), idea,
                lines.join(QLatin1Char('\n')));
    vlmTextArea* typed = open<wPOP>()->ctPOP1->fcOrphanIncitingIncident;
    // A second POP area on the same project, read by the writer while the text is typed in the
    // other one.
    vlmTextArea* read = open<wPOP>()->ctPOP1->fcOrphanIncitingIncident;
    bringToFront(read);
    read->setFocus();
    QTest::keyClick(read, Qt::Key_End, Qt::ControlModifier);
    // The place and the scroll of the reading area before the other area's change.
    const int readAt = read->textCursor().position();
    const int readTop = read->verticalScrollBar()->value();
    QVERIFY(readTop > read->verticalScrollBar()->minimum());
    bringToFront(typed);
    // The reading area's text must gain "!" at its end.
    fx::typeInto(typed, QStringLiteral("!"));
    QCOMPARE(read->toPlainText(), lines.join(QLatin1Char('\n')) + QLatin1Char('!'));
    // The refresh keeps both the scroll and the cursor of the reading area where they were.
    QCOMPARE(read->verticalScrollBar()->value(), readTop);
    QCOMPARE(read->textCursor().position(), readAt);

    // The POP's problem, also shown by the narrative device.
    const QString problem = QStringLiteral("When is the right time").append(QStringLiteral(" to wait").repeated(60));
    // A question long enough to scroll a one-line field.
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("popDFPQuestion"), idea, problem);
    QLineEdit* typedField = open<wPOP>()->ctPOP1->popDFPQuestion;
    ctNarrativeDevice* reader = open<wNarrativeDevice>()->ctNarrativeDevice1;
    QLineEdit* readField = reader->popDFPQuestion;
    bringToFront(readField);
    readField->setFocus();
    QTest::keyClick(readField, Qt::Key_End);
    const QList<fx::DrawnText> before = fx::drawnTexts(readField);
    // The field must have scrolled, so its first run is drawn left of x 0.
    QVERIFY(!before.isEmpty() && before.first().rect.left() < 0);
    bringToFront(typedField);
    // Adds "?" at the end of the field in the POP window.
    fx::typeAtEnd(typedField, QStringLiteral("?"));
    QCOMPARE(readField->text(), problem + QLatin1Char('?'));
    // The reader's cursor stays at the old end, just before the new "?".
    QCOMPARE(readField->cursorPosition(), int(problem.size()));
    const QList<fx::DrawnText> after = fx::drawnTexts(readField);
    QVERIFY(!after.isEmpty());
    // The text is drawn from the same x, so what the writer sees does not move.
    QCOMPARE(after.first().rect.left(), before.first().rect.left());

    // The point of view's summary of the narrative device, read at its end.
    QPlainTextEdit* summary = open<wPointOfView>()->ctPointOfView1->taAuthorSam;
    // The summary must have room to scroll for the check below to mean anything.
    QScrollBar* bar = summary->verticalScrollBar();
    QVERIFY(bar->maximum() > bar->minimum());
    // Scrolls the summary to its bottom.
    bar->setValue(bar->maximum());
    const int summaryTop = bar->value();
    ctNarrativeDevice* device = open<wNarrativeDevice>()->ctNarrativeDevice1;
    bringToFront(device->ndSAMRole);
    // Types in the narrative device's role field, which the summary includes.
    fx::typeAtEnd(device->ndSAMRole, QStringLiteral("A pilot"));
    QVERIFY(summary->toPlainText().contains(QStringLiteral("A pilot")));
    // The summary picks up the new text and keeps its scroll.
    QCOMPARE(bar->value(), summaryTop);

    // Another project whose problem reads the same is no refresh: its text
    // shows from its start.
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("popDFPQuestion"), twin, readField->text());
    bringToFront(readField);
    readField->setFocus();
    QTest::keyClick(readField, Qt::Key_End);
    // Picking Twin switches the project, which raises one box.
    env->modal.expectBoxes(1);
    fx::pickRow(reader->ctChooseIdea1->popIdea, QStringLiteral("Twin"));
    QCOMPARE(reader->projectId(), twin);
    // A new project is no refresh: the cursor goes to the start even though the text is the same.
    QCOMPARE(readField->cursorPosition(), 0);
}

void TestWriterText::refreshKeepsTheCursorsPlace_data()
{
    // Whether the writer's widget is a multi-line area or a one-line field.
    QTest::addColumn<bool>("area");
    // Whether the writer has a selection before the change.
    QTest::addColumn<bool>("selection");
    // The other window's change: where it starts (from the start, or counted
    // back from the end where negative: -1 is the end), the characters it
    // selects and what it types over them key by key (nothing: Backspace)
    // or pastes over them at once.
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    // How far the anchor and the cursor move in the text.
    QTest::addColumn<int>("anchorMoves");
    QTest::addColumn<int>("cursorMoves");
    // The end of the writer's text.
    QTest::addColumn<QString>("ending");

    // The writer stands in "...popDFPQuestio|n-END"; a selection goes from
    // there six characters back.
    const struct {
        const char* name;
        bool selection;
        int at;
        int removed;
        const char* typed;
        bool pasted;
        int anchorMoves;
        int cursorMoves;
    } rows[] = {
        {"typed before the cursor", false, 0, 0, "B-TYPED ", false, 8, 8},
        {"deleted before the cursor", false, 3, 4, "", false, -4, -4},
        // A change at the cursor lies after it, as the other writer's next
        // keys do.
        {"typed at the cursor", false, -6, 0, "Z", false, 0, 0},
        {"typed after the cursor", false, -1, 0, "!", false, 0, 0},
        // "tion-" around the cursor replaced: the cursor stays where the
        // change begins, before the new text. (The new text is wider: a
        // field never shows room past the text's end, and would move the
        // text's end to its edge.)
        {"pasted over the cursor", false, -9, 5, "XYZWV", true, -3, -3},
        {"selection, typed before it", true, 0, 0, "B-TYPED ", false, 8, 8},
        {"selection, typed after it", true, -1, 0, "!", false, 0, 0},
        {"selection, typed inside it", true, -9, 0, "XY", false, 2, 0},
        {"selection, pasted over its end", true, -8, 4, "QRSTU", true, -2, 0},
    };
    // Every row runs for both the field and the area. An "at" below zero counts back from the end,
    // so -1 is the end and -6 is end minus 5, the writer's cursor.
    for (const bool area : {false, true})
        for (const auto& r : rows)
            QTest::addRow("%s, %s", area ? "area" : "field", r.name)
                << area << r.selection << r.at << r.removed << QString::fromLatin1(r.typed) << r.pasted << r.anchorMoves
                << r.cursorMoves << QStringLiteral(" popDFPQuestion-END");
    // The writer stands in "...Quest", an emoji, "o|n-END"; the other window
    // pastes over the emoji and the cursor another emoji whose first half is
    // the same: the cursor goes before the new emoji, never between its
    // halves.
    for (const bool area : {false, true})
        QTest::addRow("%s, pasted over a character outside the basic plane", area ? "area" : "field")
            << area << false << -9 << 5 << QString::fromUtf8("\U0001F603XYZ") << true << -3 << -3
            << QString::fromUtf8(" popDFPQuest\U0001F600on-END");
}

void TestWriterText::refreshKeepsTheCursorsPlace()
{
    // Two POP windows on one project; the writer stands in one of them and
    // types in the other.
    QFETCH(bool, area);
    QFETCH(bool, selection);
    QFETCH(int, at);
    QFETCH(int, removed);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(int, anchorMoves);
    QFETCH(int, cursorMoves);
    QFETCH(QString, ending);
    QString text;
    // The area gets twelve lines, so it scrolls. The field gets a 342-character line before the
    // ending.
    if (area) {
        QStringList lines;
        for (int i = 1; i <= 12; ++i)
            lines << QStringLiteral("When is the right time, line %1 of twelve.").arg(i);
        text = lines.join(QLatin1Char('\n'));
    } else {
        text = QStringLiteral("When is the right time") + QStringLiteral(" to wait").repeated(40);
    }
    // The ending holds the characters around the writer's place, so every "at" lands on known
    // text.
    text += ending;
    // The area and the field columns are both shown in the POP.
    const char* column = area ? "popProtagonistDescription" : "popDFPQuestion";
    const qint64 idea = currentIdea();
    fx::setCell(QStringLiteral("Idea"), QLatin1String(column), idea, text);
    // Both POP panels are searched for the widget named after the column: the writer's and the
    // other one.
    QWidget* shown = open<wPOP>()->ctPOP1->findChild<QWidget*>(QLatin1String(column));
    QWidget* other = open<wPOP>()->ctPOP1->findChild<QWidget*>(QLatin1String(column));
    QVERIFY(shown && other);

    bringToFront(shown);
    shown->setFocus();
    // Ctrl+End for an area, plain End for a field, to reach the text's end.
    QTest::keyClick(shown, Qt::Key_End, area ? Qt::ControlModifier : Qt::NoModifier);
    // Shown at the end before the cursor goes back into the text.
    fx::drawnTexts(shown);
    // Five Left keys put the cursor at end minus 5, before the "n" of "-END"'s "n-END".
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(shown, Qt::Key_Left);
    // Six Shift+Left keys move the cursor to end minus 11. The anchor stays at end minus 5.
    for (int i = 0; selection && i < 6; ++i)
        QTest::keyClick(shown, Qt::Key_Left, Qt::ShiftModifier);
    const int end = int(text.size());
    QCOMPARE(placeIn(shown), std::make_pair(end - 5, selection ? end - 11 : end - 5));
    // The cursor's rectangle, as the input method reports it.
    const auto cursorShows = [shown] { return shown->inputMethodQuery(Qt::ImCursorRectangle).toRect(); };
    auto* shownArea = qobject_cast<QPlainTextEdit*>(shown);
    const QStringList linesBefore = area ? linesShown(shownArea) : QStringList();
    fx::drawnTexts(shown);
    const QRect cursorBefore = cursorShows();
    // Only a field is checked for a scroll here. The area's scroll is compared through linesShown.
    QVERIFY2(area || fx::drawnTexts(shown).value(0).rect.left() < 0, "the text does not scroll");

    // Turns a negative "at" into a position. With end 400, -9 gives 392.
    const int from = at >= 0 ? at : end + 1 + at;
    // Selects the characters from "from" to from plus removed in the other widget. A removed count
    // of 0 only places the cursor there.
    if (auto* otherArea = qobject_cast<QPlainTextEdit*>(other)) {
        QTextCursor cursor = otherArea->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(from + removed, QTextCursor::KeepAnchor);
        otherArea->setTextCursor(cursor);
    } else {
        static_cast<QLineEdit*>(other)->setSelection(from, removed);
    }
    // A paste goes through the clipboard and Ctrl+V, so the whole new text comes in at once.
    if (pasted) {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(other, Qt::Key_V, Qt::ControlModifier);
    } else if (typed.isEmpty()) {
        QTest::keyClick(other, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(other, typed);
    }

    // The expected text, built from the original with the change applied.
    const QString changed = text.left(from) + typed + text.mid(from + removed);
    QCOMPARE(area ? shownArea->toPlainText() : static_cast<QLineEdit*>(shown)->text(), changed);
    // Both ends move by the row's amounts. In the area "pasted over the cursor" row, both go from
    // end minus 5 to end minus 8, where the change begins.
    QCOMPARE(placeIn(shown), std::make_pair(end - 5 + anchorMoves, (selection ? end - 11 : end - 5) + cursorMoves));
    if (area) {
        // The same lines in view, the cursor on its line.
        QCOMPARE(linesShown(shownArea).value(0), linesBefore.value(0));
        QCOMPARE(cursorShows().top(), cursorBefore.top());
    } else {
        // The cursor where it showed: the text around it stays in place.
        fx::drawnTexts(shown);
        // For a field, the cursor keeps its x, so the text around it does not shift.
        QCOMPARE(cursorShows().left(), cursorBefore.left());
    }
    // The writer's next key is stored where the writer stands.
    const auto [anchorNow, cursorNow] = placeIn(shown);
    QTest::keyClicks(shown, QStringLiteral("A"));
    // The stored cell must hold "A" exactly where the writer stands. With a selection, the
    // selected span is replaced.
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QLatin1String(column), idea).toString(),
             changed.left(qMin(anchorNow, cursorNow)) + QLatin1Char('A') + changed.mid(qMax(anchorNow, cursorNow)));
}

void TestWriterText::refreshKeepsTheLinesInView_data()
{
    QTest::addColumn<Sharing>("sharing");

    // Twenty-four paragraphs, each wrapped on two lines or more.
    const auto paragraphs = [] {
        QStringList p;
        // Pads each paragraph's number to two digits, so the seventh begins "PARA07".
        for (int i = 1; i <= 24; ++i)
            p << QStringLiteral("PARA%1 ").arg(i, 2, 10, QLatin1Char('0')) +
                     QStringLiteral("of the world the story stands on, long enough to wrap ").repeated(2);
        return p.join(QLatin1Char('\n'));
    };
    // Two POP windows on one project. A key typed at the other one's start changes the shared
    // text.
    QTest::newRow("POP: reality, typed in another POP window") << Sharing([this, paragraphs] {
        fx::setCell(QStringLiteral("Idea"), QStringLiteral("popReality"), currentIdea(), paragraphs());
        vlmTextArea* shown = open<wPOP>()->ctPOP1->popReality;
        vlmTextArea* typed = open<wPOP>()->ctPOP1->popReality;
        return Shared{shown, [typed] {
                          // Typing at the very start changes the text above the lines in view.
                          typed->moveCursor(QTextCursor::Start);
                          QTest::keyClicks(typed, QStringLiteral("X"));
                      }};
    });
    QTest::newRow("Point of View: summary, typed in Narrative Device") << Sharing([this] {
        const qint64 idea = currentIdea();
        // Five narrative device columns, each long enough to wrap. The Point of View summary shows
        // them.
        for (const char* column : {"ndAuthorAsIf", "ndAuthorAvatar", "ndSAMSpecific", "ndSAMHow", "ndSAMRole"})
            fx::setCell(QStringLiteral("Idea"), QLatin1String(column), idea,
                        QString::fromLatin1(column) +
                            QStringLiteral(" says what the story needs, long enough to wrap ").repeated(12));
        QPlainTextEdit* summary = open<wPointOfView>()->ctPointOfView1->taAuthorSam;
        vlmTextArea* asIf = open<wNarrativeDevice>()->ctNarrativeDevice1->ndAuthorAsIf;
        return Shared{summary, [asIf] {
                          asIf->moveCursor(QTextCursor::Start);
                          QTest::keyClicks(asIf, QStringLiteral("X"));
                      }};
    });
    QTest::newRow("Genre: duration, stored in another Genre window") << Sharing([this, paragraphs] {
        const qint64 idea = currentIdea();
        // Sets the duration choice to 1 alongside the stored text.
        fx::setCell(QStringLiteral("Idea"), QStringLiteral("GenreTimeID"), idea, 1);
        fx::setCell(QStringLiteral("Idea"), QStringLiteral("GenreTimeAvatar"), idea, paragraphs());
        fx::renewState();
        QPlainTextEdit* shown = open<wGenre>()->ctGenre1->taTimeAvatar;
        ctGenre* storing = open<wGenre>()->ctGenre1;
        // Types X at the start of the other Genre window and stores it with btnTime, which raises
        // one box.
        return Shared{shown, [this, storing] {
                          storing->taTimeAvatar->moveCursor(QTextCursor::Start);
                          QTest::keyClicks(storing->taTimeAvatar, QStringLiteral("X"));
                          env->modal.expectBoxes(1);
                          fx::click(storing->btnTime);
                      }};
    });
}

void TestWriterText::refreshKeepsTheLinesInView()
{
    QFETCH(Sharing, sharing);
    const Shared shared = sharing();
    QPlainTextEdit* area = shared.area;
    QVERIFY(area);
    bringToFront(area);
    // More lines than blocks means at least one paragraph wraps.
    QVERIFY2(area->document()->lineCount() > area->document()->blockCount(), "no paragraph wraps");
    // The writer scrolls several screens down; the cursor stays at the start.
    QScrollBar* bar = area->verticalScrollBar();
    // Three page steps down. The cursor stays where it was, at the start.
    for (int i = 0; i < 3; ++i)
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The scroll must be three pages down and short of the maximum, so a change of position can
    // still show.
    QVERIFY2(bar->value() >= 3 * bar->pageStep() && bar->value() < bar->maximum(),
             qPrintable(QStringLiteral("scrolled to %1 of %2").arg(bar->value()).arg(bar->maximum())));
    // The lines drawn before the change, with their heights.
    const QStringList before = linesShown(area);
    const QString old = area->toPlainText();

    shared.changeElsewhere();
    // Checks that the change reached this area at all.
    QVERIFY(area->toPlainText() != old);
    // The same lines at the same heights after the change.
    QCOMPARE(linesShown(area).join(QLatin1Char('|')), before.join(QLatin1Char('|')));
}

void TestWriterText::boxesQuoteAsTyped_data()
{
    QTest::addColumn<Quote>("quote");

    // Exporting an idea whose title is the text. The file dialog is answered with idea.js, and one
    // box is expected.
    QTest::newRow("Idea: exported") << Quote([this](const QString& title) {
        const qint64 idea = fx::insertIdea(title);
        env->modal.fileAnswers << env->file(QStringLiteral("idea.js"));
        env->modal.expectBoxes(1);
        IdeaExchange::ExportIdea(nullptr, idea, title);
    });
    // Exporting a Tropes scene whose text is the title, answered with scene.js.
    QTest::newRow("Tropes: exported") << Quote([this](const QString& title) {
        const qint64 scene = addTropeScene(title);
        env->modal.fileAnswers << env->file(QStringLiteral("scene.js"));
        env->modal.expectBoxes(1);
        TropesExchange::ExportScene(nullptr, scene, title);
    });
    QTest::newRow("Avatar Development: copied") << Quote([this](const QString& title) {
        const qint64 avatar = fx::insertAvatar(currentIdea(), QStringLiteral("Mara"));
        // A second idea titled with the text, offered as the target to copy the avatar to.
        fx::insertIdea(title);
        ctAvatar* p = open<wAvatarDevelopment>()->ctAvatar1;
        clickRow(p->ctAvatarList1->lbAvatar, avatar);
        env->modal.dialogHandlers << [title](QDialog* d) {
            auto* dialog = qobject_cast<dlgChooseIdea*>(d);
            // The handler assumes the dialog is dlgChooseIdea. It picks the row whose text is the
            // title and presses Button1.
            dialog->popIdea->setCurrentIndex(dialog->popIdea->findText(title));
            fx::click(dialog->Button1);
            return dialog->result();
        };
        env->modal.expectBoxes(1);
        fx::click(p->btnCopyAvatar);
    });
    // The current idea comes first. Picking the titled one in the chooser switches the project.
    QTest::newRow("Five Commandments: project switched") << Quote([this](const QString& title) {
        currentIdea();
        fx::insertIdea(title);
        ctFiveCommandments* p = open<wFiveCommandments>()->ctFiveCommandments1;
        env->modal.expectBoxes(1);
        fx::pickRow(p->ctChooseIdea1->popIdea, title);
    });
    // The writer's text in the box's main message.
    QTest::newRow("Dictionary: field name in use") << Quote([this](const QString& title) {
        // Takes the field name first, so the new entry below uses a name already in use.
        QVERIFY(Globals::dbu->exec(QStringLiteral("INSERT INTO Dictionary (fldName, caption, content, defCaption, "
                                                  "defContent) VALUES(?, 'Caption', 'Text', 'Caption', 'Text')"),
                                   {title}));
        dlgDictEdit dialog;
        // Opens the dialog on a new entry.
        dialog.setFld(dlgDictEdit::NewEntryKey());
        dialog.show();
        dialog.txtFldName->setText(title);
        dialog.txtCaption->setText(QStringLiteral("Caption"));
        dialog.taContent->setPlainText(QStringLiteral("Text"));
        env->modal.expectBoxes(1);
        fx::click(dialog.btnDBAction);
        // Exactly one dialog spec is recorded, and its message quotes the name.
        QCOMPARE(env->modal.dialogSpecs.size(), 1);
        QVERIFY(env->modal.dialogSpecs[0].message.contains(title));
    });
}

void TestWriterText::boxesQuoteAsTyped()
{
    QFETCH(Quote, quote);
    // The title holds markup-like tags and an ampersand. The box must show them as typed, not as
    // bold or italic.
    const QString title = QStringLiteral("Tom <b>bold</b> & <i>Jerry</i>");
    quote(title);
    const QList<ModalRecord> plain = env->modal.ofKind(QStringLiteral("plain"));
    // Exactly one box must be recorded in all: either a plain box or a dialog spec.
    QCOMPARE(plain.size() + env->modal.dialogSpecs.size(), 1);

    // The box as the program builds it, read as the writer sees it drawn.
    QMessageBox box;
    // Builds the box again from what was recorded, with the program's own setup.
    if (!plain.isEmpty())
        setUpPlainBox(box, plain[0].message);
    else
        setUpMessageBox(box, env->modal.dialogSpecs[0]);
    box.show();
    // Waits until the box is drawn, so its labels report their text.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QStringList seen;
    // Collects the drawn text of every visible label in the box.
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->isVisible())
            for (const fx::DrawnText& t : fx::drawnTexts(label))
                seen << t.text;
    // Lines may break anywhere in the quote: compared without the spaces.
    const auto unspaced = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    // The quote must appear within single quotes, with its tags and ampersand as typed. The spaces
    // are removed first, so line wrapping cannot split a match.
    QVERIFY2(unspaced(seen.join(QString())).contains(unspaced(QLatin1Char('\'') + title + QLatin1Char('\''))),
             qPrintable(seen.join(QLatin1Char('|'))));
}

// Builds the test runner's main function, which runs the TestWriterText slots in order.
QTEST_MAIN(TestWriterText)
#include "test_writertext.moc"
