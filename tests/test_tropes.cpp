// The Tropes tool driven through its window over a fresh database: the scene
// list and its search, adding, updating and deleting scenes and tropes, rows
// that vanish in another window, loading a trope without writing, storing
// the order at the drop, the link, the help keys and the tropes page, and
// the scene and trope forms' edits asked about on every way out.

#include "clicklabel.h"
#include "cthtml.h"
#include "cttropes.h"
#include "database.h"
#include "enlargedtext.h"
#include "globals.h"
#include "goldenpage.h"
#include "menubar.h"
#include "pagedprint.h"
#include "pages.h"
#include "printpreview.h"
#include "radiogroup.h"
#include "recordedits.h"
#include "registertools.h"
#include "registry.h"
#include "relaywidgets.h"
#include "reorderlist.h"
#include "toolfixture.h"
#include "tropesexchange.h"
#include "tropespage.h"
#include "wholelines.h"
#include "workprogress.h"
#include "wstart.h"
#include "wtropes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

using fx::activate;
using fx::answerNamed;
using fx::click;
using fx::clickRow;
using fx::db;
using fx::readFile;
using fx::retype;
using fx::rowOf;
using fx::showPage;
using fx::type;
using fx::withMember;
using fx::writeFile;

namespace {

// Inserts one TropeScenes row straight into the shared database and returns its new id, or 0 when
// the insert fails, so callers can build a scene list without going through the panel. The kind
// goes into Sources_id; the tests below use 1 for a book and 2 for a movie, the codes the panel's
// two radio buttons store.
qint64 addScene(const QString& scene, const QString& source, int kind, const QString& place,
                const QString& goal = QString(), const QString& tactic = QString(),
                const QString& annotations = QString(), const QString& link = QString())
{
    // The eight values are bound to the placeholders in column order, so a change to the column
    // list must move the argument list with it.
    const bool ok = db().exec(QStringLiteral("INSERT INTO TropeScenes (scene, source, Sources_id, place, goal, tactic, "
                                             "annotations, link) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                              {scene, source, kind, place, goal, tactic, annotations, link});
    // lastInsertRowId is read only after a successful exec; on failure the helper returns 0, an id
    // no stored row has.
    return ok ? db().lastInsertRowId() : 0;
}

// Inserts one TropeTropes row under sceneId with the position nr exactly as given, without
// renumbering. Tests can therefore set up gaps and out-of-order positions, such as 10, 20, 30, 40.
// The outcome code is a QVariant so a test can also store NULL or a code the form has no button
// for.
qint64 addTrope(qint64 sceneId, int nr, const QString& trope, const QString& outcome, const QVariant& ybna,
                const QString& devfrom = QString(), const QString& devto = QString(),
                const QString& features = QString())
{
    // The same column-order rule as in addScene: the eight bound values follow the eight named
    // columns.
    const bool ok = db().exec(QStringLiteral("INSERT INTO TropeTropes (TropeScenes_id, nr, trope, outcome, "
                                             "outcomeybna, devfrom, devto, features) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                              {sceneId, nr, trope, outcome, ybna, devfrom, devto, features});
    return ok ? db().lastInsertRowId() : 0;
}

qint64 count(const QString& sql, const QVariantList& params = {})
{
    return fx::value(sql, params).toLongLong();
}

// A whole row as text, to show that nothing in it changed.
QString rowText(const QString& table, qint64 id)
{
    // The table name is formatted into the SQL because a table cannot be a bound parameter; only
    // the id is bound.
    const QVariantMap row = db().selectRow(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(table), {id});
    QStringList parts;
    // QVariantMap iterates in key order, so two calls on the same row build strings that can be
    // compared directly. NULL is written out so that a NULL column and an empty text do not look
    // alike.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + (it.value().isNull() ? QStringLiteral("NULL") : it.value().toString());
    return parts.join(QLatin1Char('|'));
}

// The positions of a scene's tropes by trope, in position order.
QStringList storedOrder(qint64 sceneId)
{
    // Ordered by nr, so the list reads as the positions stand. Each entry is the position, a blank
    // and the caption, e.g. "1 Feints left".
    const QueryResult r = db().select(
        QStringLiteral("SELECT nr, trope FROM TropeTropes WHERE TropeScenes_id=? ORDER BY nr"), {sceneId});
    QStringList out;
    for (int i = 0; i < r.size(); ++i)
        out << r.text(i, QStringLiteral("nr")) + QLatin1Char(' ') + r.text(i, QStringLiteral("trope"));
    return out;
}

// Flattens a tree's top-level items into one string per row, the cells of every column joined by
// '|'. For the scene list that is caption, source and trope count ("Alpha|A|2"); for the trope
// list it is position, caption and outcome ("1|Feints|turns").
QStringList rows(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << item->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The panel keeps each row's id in column 0 under Qt::UserRole; this reads it back for the first
// selected row. It returns 0 when nothing is selected, the same value id() and idTrope() give for
// a new scene or trope.
qint64 selectedTag(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(0, Qt::UserRole).toLongLong();
}

// A drop on the list as the view receives it at the end of a drag. Without
// a drag in progress the application routes no drop event, so the event goes
// to the list's own drop handling.
struct DropAccess : ReorderList {
    using ReorderList::dropEvent;
};

// The pointer to member is taken through DropAccess, where dropEvent is public by its
// using-declaration. Its type still names ReorderList, so it can be applied to the panel's real
// list without a cast.
void deliverDrop(ReorderList* list, QDropEvent* drop)
{
    void (ReorderList::*handler)(QDropEvent*) = &DropAccess::dropEvent;
    (list->*handler)(drop);
}

// The field is cleared first, so the search text replaces what was there. The text is then typed
// key by key and ended with Return, as a writer would. An empty text sends only Return, which
// lists every scene.
void search(ctTropes* p, const QString& text)
{
    p->sfSearch->clear();
    QTest::keyClicks(p->sfSearch, text);
    QTest::keyClick(p->sfSearch, Qt::Key_Return);
}

// The three states of the panel as the writer sees them.
struct PanelState {
    // group and groupTrope are the titles of the scene and trope boxes; action, import and
    // actionTrope are the captions of the buttons that change between Add!/Update! and
    // Import/Export.
    QString group, action, import, groupTrope, actionTrope;
    // Whether Delete, Print and Delete trope can be pressed; all three are off while no scene is
    // shown.
    bool deleteOn, printOn, deleteTropeOn;
};

// A snapshot of the captions and enabled flags, so one call can check all of the panel's state at
// a point in a test.
PanelState stateOf(const ctTropes* p)
{
    return {p->gbScene->title(),      p->btnAction->text(),          p->btnImport->text(),
            p->gbTrope->title(),      p->btnActionTrope->text(),     p->btnDelete->isEnabled(),
            p->btnPrint->isEnabled(), p->btnDeleteTrope->isEnabled()};
}

// The exact texts of the two save questions; messages() is compared or counted against them to see
// which form asked and how often.
const QString kAskScene = QStringLiteral("Save the changes to this scene?");
const QString kAskTrope = QStringLiteral("Save the changes to this trope?");

// Two scenes, the first with two tropes, for the ways out of the forms.
struct Library {
    // The ids of the two scenes and of Alpha's two tropes, 0 until fillLibrary stores them.
    qint64 alpha = 0, beta = 0, feints = 0, runs = 0;
};

// Alpha gets two tropes, Feints at position 1 with code 0 and Runs at position 2 with code 1; Beta
// gets none. The scene list therefore reads "Alpha|A|2" and "Beta|B|0", which many assertions
// below depend on. The goals "goal A" and "goal B" tell which scene the form shows.
Library fillLibrary()
{
    // Members start at 0; a failed insert leaves that 0 in place, and the tests' later checks then
    // fail on it.
    Library l;
    // Book, place "p. 1", goal "goal A"; the other optional columns stay empty.
    l.alpha = addScene(QStringLiteral("Alpha"), QStringLiteral("A"), 1, QStringLiteral("p. 1"),
                       QStringLiteral("goal A"));
    // A movie scene, so the two scenes also differ in their source kind.
    l.beta = addScene(QStringLiteral("Beta"), QStringLiteral("B"), 2, QStringLiteral("p. 2"), QStringLiteral("goal B"));
    // Feints' outcome "turns" shows in the trope list's third column.
    l.feints = addTrope(l.alpha, 1, QStringLiteral("Feints"), QStringLiteral("turns"), 0);
    // Runs' outcome "caught" shows the same way; its code 1 is the second Yes-No-N/A choice.
    l.runs = addTrope(l.alpha, 2, QStringLiteral("Runs"), QStringLiteral("caught"), 1);
    return l;
}

// The ways the writer leaves what the forms show. The close cross and the
// platform's close keys reach the window alike, as the window system's
// request to close.
void takeWayOut(ctTropes* p, const Library& l, const QString& way)
{
    // Closing through the QWindow goes the way of the window system's close request, which a
    // window's close cross also takes.
    if (way == QLatin1String("close cross"))
        p->window()->windowHandle()->close();
    else if (way == QLatin1String("closed by the program"))
        p->window()->close();
    else if (way == QLatin1String("Quit"))
        MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();
    else if (way == QLatin1String("another scene"))
        QVERIFY(clickRow(p->lbScenes, l.beta));
    else if (way == QLatin1String("scene deselected"))
        QVERIFY(clickRow(p->lbScenes, l.alpha, Qt::ControlModifier));
    else if (way == QLatin1String("search"))
        search(p, QStringLiteral("Beta"));
    else if (way == QLatin1String("another trope"))
        QVERIFY(clickRow(p->lbTropes, l.runs));
    else if (way == QLatin1String("trope deselected"))
        QVERIFY(clickRow(p->lbTropes, l.feints, Qt::ControlModifier));
    else
        QFAIL(qPrintable(QStringLiteral("no way out named ") + way));
}

// True for the three ways out whose end, when not cancelled, is a closed window; the other ways
// keep the window open and load something else.
bool closes(const QString& way)
{
    return way == QLatin1String("close cross") || way == QLatin1String("closed by the program") ||
           way == QLatin1String("Quit");
}

// Reads one column of one row as text. Table and column are formatted into the SQL because only
// values can be bound. The name arguments are const char*, so call sites can pass plain literals.
QString storedText(const char* table, const char* column, qint64 id)
{
    // The two names are joined with arg() in one call, column first, then table, matching %1 and
    // %2.
    return db()
        .selectValue(QStringLiteral("SELECT %1 FROM %2 WHERE id=?").arg(QLatin1String(column), QLatin1String(table)),
                     {id})
        .toString();
}

} // namespace

// A QtTest test class: each private slot is one test, run in declaration order with init() before
// and cleanup() after it. A slot with the suffix _data supplies the rows its namesake runs once
// per row.
class TestTropes : public QObject {
    Q_OBJECT
private slots:
    // Builds a fresh environment and database for every test, so no test sees another's rows.
    void init();
    // Tears down what init built.
    void cleanup();

    // Checks the panel's opening state and how its parts stretch with the window.
    void opensInTheNoSceneState();
    void searchListsScenesAndCounts_data();
    void searchListsScenesAndCounts();
    void searchClearsTheShownScene();
    void sceneAddUpdateAndDelete();
    void sceneMissingFieldsStoreNothing();
    void sceneGoneElsewhereLeavesNoFormBehind();
    void failedSceneStoreKeepsInput();
    void tropeAddUpdateAndDelete();
    void tropeAddWithoutSceneSaysWhy();
    void loadingATropeWritesNothing();
    void featuresStoreOnlyTheFeatures();
    void failedTropeStoreKeepsInput();
    void tropeGoneElsewhere();
    void dragStoresPositionsAtTheDrop();
    void failedRenumberingChangesNothing();
    void linkDialogAndWebLinksOnly();
    void countsAndTheEnlargeLabelShowWhole();
    void helpKeysAndTabWarning();
    void pageOfAScene_data();
    void pageOfAScene();
    void pageOutcomeTexts();

    // The scene-with-tropes file.
    void exportFileMatchesGolden();
    void exportOfASceneGoneElsewhere();
    void roundTripIntoOverlappingDatabase();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void largeSceneComesOverExactly();
    void importStoppedAtAnyReportChangesNothing();
    void cancelInTheProgressWindow_data();
    void cancelInTheProgressWindow();
    void longPagePrintsEveryTrope();

    // The forms' edits not yet stored.
    void everyWayOutAsksAboutEdits_data();
    void everyWayOutAsksAboutEdits();
    void anotherSceneAsksAboutBothForms_data();
    void anotherSceneAsksAboutBothForms();
    void newSceneAndTropeSavedTogether();
    void saveWithAFieldMissingKeepsTheWayClosed_data();
    void saveWithAFieldMissingKeepsTheWayClosed();
    void noQuestionWithoutEdits();
    void sceneUpdateAsksAboutTheTropeForm_data();
    void sceneUpdateAsksAboutTheTropeForm();
    void newTropeTypedBeforeItsSceneStays();
    void tropeStoresKeepTheSceneForm();
    void dropAsksAboutTropeEdits_data();
    void dropAsksAboutTropeEdits();
    void importLeavesTheNewSceneForm();
    void placeHintFollowsTheSourceShown_data();
    void placeHintFollowsTheSourceShown();
    void waysBackToANewSceneAreTold_data();
    void waysBackToANewSceneAreTold();
    void longPageIsMadeUnderTheProgressWindow();
    void newTropeFeaturesAreEdits_data();
    void newTropeFeaturesAreEdits();

private:
    // The start window that holds the menu bar, for Quit; kept open by a refused quit.
    std::unique_ptr<TestEnv> env;
    // Opens the Tropes window, and the start window when asked, and closes whatever it opened.
    ToolWindowFixture window;
};

// Each test starts from a new TestEnv; the QVERIFY stops the test when its start fails. The tools
// are registered before any panel is opened through the fixture.
void TestTropes::init()
{
    // The earlier environment was reset in cleanup, so nothing carries over.
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    registerAllTools();
}

// The windows are closed while env still exists: closing can raise the save questions, and those
// are answered through env->modal. Only then is the environment dropped.
void TestTropes::cleanup()
{
    window.closeAll();
    env.reset();
}

// The panel opens with nothing selected, so every caption and button is in its new-scene state.
void TestTropes::opensInTheNoSceneState()
{
    // Zeta is stored first and gets one trope; Alpha second, without tropes.
    const qint64 a = addScene(QStringLiteral("Zeta"), QStringLiteral("Book Z"), 1, QStringLiteral("ch. 1"));
    const qint64 b = addScene(QStringLiteral("Alpha"), QStringLiteral("Film A"), 2, QStringLiteral("0:10"));
    addTrope(a, 1, QStringLiteral("t"), QStringLiteral("o"), 0);
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QCOMPARE(window.window()->windowTitle(), QStringLiteral("Vellumory: Tropes"));
    // The list is ordered by caption, not by insertion, and the last column counts tropes: Alpha
    // 0, Zeta 1.
    QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|Film A|0", "Zeta|Book Z|1"}));
    QVERIFY(p->lbScenes->selectedItems().isEmpty());
    QCOMPARE(p->id(), 0);
    const PanelState s = stateOf(p);
    QCOMPARE(s.group, QStringLiteral("New scene"));
    QCOMPARE(s.action, QStringLiteral("Add!"));
    QCOMPARE(s.import, QStringLiteral("Import"));
    QCOMPARE(s.groupTrope, QStringLiteral("New trope"));
    QVERIFY(!s.deleteOn && !s.printOn && !s.deleteTropeOn);
    // Radio index 0 is the book choice; the outcome group starts with no choice at -1.
    QCOMPARE(p->Sources_id->SelectedIndex(), 0);
    QCOMPARE(p->outcomeybna->SelectedIndex(), -1);
    // The book choice sets the place label and its hint; a movie changes both, as the next tests
    // show.
    QCOMPARE(p->lblPlaceSource->text(), QStringLiteral("Place in book"));
    QCOMPARE(p->place->placeholderText(), QStringLiteral("Chapter, page from - to"));
    // The scene tab, index 0, is the first shown.
    QCOMPARE(p->tpSceneTropes->currentIndex(), 0);
    // The explanation opens on what the tool is for, the no-scene state's key.
    QCOMPARE(window.window()->ctHTML1->fld(), QStringLiteral("TropesDef"));
    // b is only needed to give the list a second row.
    Q_UNUSED(b);

    // Made taller, the window grows the panel, the scene box, the notes and
    // the trope list; the buttons at the bottom move down with it.
    const auto inPanel = [p](QWidget* w) { return QRect(w->mapTo(p, QPoint(0, 0)), w->size()); };
    // Positions and sizes from before the resize.
    const QRect notes = inPanel(p->annotations), add = inPanel(p->btnAction), print = inPanel(p->btnPrint);
    const int listHeight = p->lbTropes->height();
    // The window is made taller; processEvents lets the layouts settle before anything is
    // measured.
    window.window()->resize(1280, 820);
    QCoreApplication::processEvents();
    // The expected growth of 100 for each stretching part matches the panel growing to this
    // height.
    QCOMPARE(p->height(), 780);
    // The notes and the list take the height to whole lines and rows.
    QVERIFY(qAbs(inPanel(p->annotations).height() - (notes.height() + 100)) < WholeLines::lineHeight(p->annotations));
    QCOMPARE(inPanel(p->annotations).top(), notes.top());
    // The buttons below the stretching parts move down by the full 100.
    QCOMPARE(inPanel(p->btnAction).top(), add.top() + 100);
    QCOMPARE(inPanel(p->btnPrint).top(), print.top() + 100);
    // The trope list snaps to whole rows the same way, within one row height.
    QVERIFY(qAbs(p->lbTropes->height() - (listHeight + 100)) < WholeLines::rowHeight(p->lbTropes));
    // The width is checked too, so the height change cannot have come with a width change.
    QCOMPARE(p->width(), 764);
}

// Each row gives a search text and the scene rows it must list. The count column shows how many
// tropes the match covers: a match in the scene's own fields counts all of its tropes, a match
// only in tropes counts just those.
void TestTropes::searchListsScenesAndCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("listed");

    // The three scenes as they show with all of their tropes counted: the ambush has 3, the ball 2
    // and the chase 0.
    const QString a3 = QStringLiteral("Ambush at the ford|The River|3");
    const QString b2 = QStringLiteral("Ball at court|Glass Shoe|2");
    const QString c0 = QStringLiteral("Chase on the roof|Rooftops|0");
    // An empty search lists everything, in caption order.
    QTest::newRow("empty lists every scene by caption") << QString() << QStringList{a3, b2, c0};
    QTest::newRow("caption") << "ford" << QStringList{a3};
    // "prince" is in the ball's goal, so both of its tropes count.
    QTest::newRow("goal counts every trope") << "prince" << QStringList{b2};
    QTest::newRow("tactic") << "patience" << QStringList{a3};
    QTest::newRow("annotations") << "moonlight" << QStringList{c0};
    // "guard" is only in one of the ball's two tropes, so its count drops to 1.
    QTest::newRow("only a trope counts that trope") << "guard" << QStringList{"Ball at court|Glass Shoe|1"};
    // "reeds" is in two of the ambush's three tropes.
    QTest::newRow("two of three tropes") << "reeds" << QStringList{"Ambush at the ford|The River|2"};
    // The underscore matches any one letter, so "r_ver" finds "river" in the ambush's goal.
    QTest::newRow("underscore matches one character") << "r_ver" << QStringList{a3};
    // The percent sign matches any run of letters, so "50%faster" finds "50 percent faster" in the
    // chase's goal.
    QTest::newRow("percent matches a run") << "50%faster" << QStringList{c0};
    // Two blanks are not trimmed away; no field holds two blanks in a row, so nothing is listed.
    QTest::newRow("blanks are search text") << "  " << QStringList{};
    // "Glass" is only in the ball's source, a column the search leaves out.
    QTest::newRow("source is not searched") << "Glass" << QStringList{};
    QTest::newRow("nothing found") << "zebra" << QStringList{};
}

// Builds the three scenes and five tropes the rows expect, runs the search and compares the listed
// rows.
void TestTropes::searchListsScenesAndCounts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    // The chase is stored first, so insertion order differs from caption order.
    const qint64 c = addScene(QStringLiteral("Chase on the roof"), QStringLiteral("Rooftops"), 2,
                              QStringLiteral("1:02"), QStringLiteral("escape 50 percent faster"), QStringLiteral("run"),
                              QStringLiteral("by moonlight"));
    const qint64 a = addScene(QStringLiteral("Ambush at the ford"), QStringLiteral("The River"), 1,
                              QStringLiteral("ch. 3"), QStringLiteral("cross the river"), QStringLiteral("patience"));
    const qint64 b = addScene(QStringLiteral("Ball at court"), QStringLiteral("Glass Shoe"), 1, QStringLiteral("ch. 9"),
                              QStringLiteral("win the prince"), QStringLiteral("charm"));
    // Only "Hides in the reeds" and "Swims under reeds" hold "reeds", which gives the count 2 of
    // 3.
    addTrope(a, 1, QStringLiteral("Feints left"), QStringLiteral("o"), 0);
    addTrope(a, 2, QStringLiteral("Hides in the reeds"), QStringLiteral("o"), 1);
    addTrope(a, 3, QStringLiteral("Swims under reeds"), QStringLiteral("o"), 2);
    // Only this one of the ball's two tropes holds "guard".
    addTrope(b, 1, QStringLiteral("Flatters the guard"), QStringLiteral("o"), 0);
    addTrope(b, 2, QStringLiteral("Dances"), QStringLiteral("o"), 0);
    Q_UNUSED(c);
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    search(p, text);
    QStringList shown = rows(p->lbScenes);
    // A search lists in the database's order of groups: compare as a set.
    if (!text.isEmpty())
        shown.sort();
    QCOMPARE(shown, listed);
    // A search never loads a scene: the id stays 0.
    QCOMPARE(p->id(), 0);
}

// A search with a scene shown goes back to the new-scene state, even when the shown scene matches.
void TestTropes::searchClearsTheShownScene()
{
    const qint64 a = addScene(QStringLiteral("Ambush"), QStringLiteral("River"), 1, QStringLiteral("ch. 3"));
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    // Loading the scene fills its caption.
    QVERIFY(clickRow(p->lbScenes, a));
    QCOMPARE(p->scene->text(), QStringLiteral("Ambush"));
    // "Amb" still matches the loaded scene, yet the form is emptied and its row left unselected.
    search(p, QStringLiteral("Amb"));
    QCOMPARE(p->id(), 0);
    QCOMPARE(p->scene->text(), QString());
    QCOMPARE(rows(p->lbScenes), QStringList({"Ambush|River|0"}));
    QVERIFY(p->lbScenes->selectedItems().isEmpty());
    // The explanation goes back to the no-scene key.
    QCOMPARE(window.window()->ctHTML1->fld(), QStringLiteral("TropesDef"));
}

// One scene followed from adding to deleting, with a second scene and trope that must be left
// alone.
void TestTropes::sceneAddUpdateAndDelete()
{
    const qint64 other = addScene(QStringLiteral("Other"), QStringLiteral("Elsewhere"), 1, QStringLiteral("p. 1"));
    const qint64 otherTrope = addTrope(other, 1, QStringLiteral("keeps"), QStringLiteral("o"), 0);
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);

    // Add: a movie scene with its link, while a search hides it.
    search(p, QStringLiteral("Oth"));
    type(p->scene, QStringLiteral("The duel"));
    // Radio button 1 is the movie choice, which the row below stores as Sources_id 2, and it
    // changes the place label and hint at once.
    click(p->Sources_id->button(1));
    QCOMPARE(p->lblPlaceSource->text(), QStringLiteral("Place in movie"));
    QCOMPARE(p->place->placeholderText(), QStringLiteral("Time in movie from - to"));
    type(p->source, QStringLiteral("Swords"));
    type(p->place, QStringLiteral("1:10 - 1:20"));
    // Answers the link dialog: types the link into its field and presses its action button,
    // returning Accepted as the modal runner expects.
    env->modal.dialogHandlers << [](QDialog* d) {
        auto* dialog = qobject_cast<dlgGenTxtFld*>(d);
        type(dialog->txtInput, QStringLiteral("https://example.org/duel"));
        click(dialog->btnAction);
        return int(QDialog::Accepted);
    };
    click(p->btnLink);
    type(p->goal, QStringLiteral("win"));
    type(p->tactic, QStringLiteral("feint"));
    // Annotations with a line end and quotes must be stored as typed.
    type(p->annotations, QStringLiteral("first line\nsecond 'line'"));
    // With id 0 the action button adds.
    click(p->btnAction);
    // Ids grow, so the new scene is the highest one, above Other's.
    const qint64 added = count(QStringLiteral("SELECT MAX(id) FROM TropeScenes"));
    QVERIFY(added > other);
    const QVariantMap row = db().selectRow(QStringLiteral("SELECT * FROM TropeScenes WHERE id=?"), {added});
    QCOMPARE(row.value("scene").toString(), QStringLiteral("The duel"));
    QCOMPARE(row.value("source").toString(), QStringLiteral("Swords"));
    // Button 1 stored as 2: the stored code is the radio index plus one.
    QCOMPARE(row.value("Sources_id").toInt(), 2);
    QCOMPARE(row.value("place").toString(), QStringLiteral("1:10 - 1:20"));
    QCOMPARE(row.value("link").toString(), QStringLiteral("https://example.org/duel"));
    QCOMPARE(row.value("goal").toString(), QStringLiteral("win"));
    QCOMPARE(row.value("tactic").toString(), QStringLiteral("feint"));
    QCOMPARE(row.value("annotations").toString(), QStringLiteral("first line\nsecond 'line'"));
    // The new scene is listed (the search gave way), selected and shown as
    // stored: pressed again, the button updates it and stores no second one.
    QCOMPARE(p->sfSearch->text(), QString());
    // The search field was cleared, so both scenes are listed again.
    QCOMPARE(rows(p->lbScenes), QStringList({"Other|Elsewhere|1", "The duel|Swords|0"}));
    QCOMPARE(selectedTag(p->lbScenes), added);
    QCOMPARE(p->id(), added);
    QCOMPARE(p->gbScene->title(), QStringLiteral("The duel"));
    QCOMPARE(stateOf(p).action, QStringLiteral("Update!"));
    QCOMPARE(stateOf(p).import, QStringLiteral("Export"));
    // The button now reads Update!; a second press updates the same row, leaving 2 scenes in all,
    // and returns the form to a new scene.
    click(p->btnAction);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeScenes")), 2);
    QCOMPARE(p->id(), 0);

    // Load: the form, its captions and the source kind. What was typed in
    // the new-scene form is asked about first, and let go of here.
    retype(p->scene, QStringLiteral("typed over"));
    env->modal.answers << DialogButton::Alternate;
    QVERIFY(clickRow(p->lbScenes, added));
    // Asked exactly once before the scene was loaded.
    QCOMPARE(env->modal.messages().count(kAskScene), 1);
    QCOMPARE(p->id(), added);
    QCOMPARE(p->scene->text(), QStringLiteral("The duel"));
    QCOMPARE(p->gbScene->title(), QStringLiteral("The duel"));
    // Sources_id 2 shows as radio index 1.
    QCOMPARE(p->Sources_id->SelectedIndex(), 1);
    QCOMPARE(p->lblLink->URL, QStringLiteral("https://example.org/duel"));
    QCOMPARE(p->annotations->toPlainText(), QStringLiteral("first line\nsecond 'line'"));
    PanelState s = stateOf(p);
    QCOMPARE(s.action, QStringLiteral("Update!"));
    QCOMPARE(s.import, QStringLiteral("Export"));
    // Delete and Print come on with a scene; Delete trope stays off while no trope is loaded.
    QVERIFY(s.deleteOn && s.printOn && !s.deleteTropeOn);

    // Update: stored, and the form goes back to a new scene.
    retype(p->scene, QStringLiteral("The last duel"));
    // Button 0 switches back to a book, stored as 1 below.
    click(p->Sources_id->button(0));
    // Return in the scene form presses "Update!".
    QVERIFY(activate(window.window()));
    p->tactic->setFocus();
    // Return in a scene field presses the action button, which here updates.
    QTest::keyClick(p->tactic, Qt::Key_Return);
    QCOMPARE(db().selectValue(QStringLiteral("SELECT scene FROM TropeScenes WHERE id=?"), {added}).toString(),
             QStringLiteral("The last duel"));
    QCOMPARE(db().selectValue(QStringLiteral("SELECT Sources_id FROM TropeScenes WHERE id=?"), {added}).toInt(), 1);
    QCOMPARE(p->id(), 0);
    QCOMPARE(p->scene->text(), QString());
    // Back to a new scene, the label follows the default book choice again.
    QCOMPARE(p->lblPlaceSource->text(), QStringLiteral("Place in book"));
    QCOMPARE(stateOf(p).action, QStringLiteral("Add!"));
    QVERIFY(p->lbScenes->selectedItems().isEmpty());

    // Delete: Cancel keeps the scene; Delete takes its tropes along, and no
    // other scene's.
    addTrope(added, 1, QStringLiteral("a"), QStringLiteral("o"), 0);
    addTrope(added, 2, QStringLiteral("b"), QStringLiteral("o"), 1);
    // The empty search relists the scenes before the row is clicked.
    search(p, QString());
    QVERIFY(clickRow(p->lbScenes, added));
    // Cancel in the delete question keeps both the row and the loaded scene.
    env->modal.answers << DialogButton::Cancel;
    click(p->btnDelete);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeScenes WHERE id=?"), {added}), 1);
    QCOMPARE(p->id(), added);
    // Action is the button captioned Delete, as the checks below show.
    env->modal.answers << DialogButton::Action;
    click(p->btnDelete);
    QCOMPARE(env->modal.dialogSpecs.last().message,
             QStringLiteral("Do you really want to delete this scene with tropes?"));
    QCOMPARE(env->modal.dialogSpecs.last().explanation, QStringLiteral("Deletion cannot be undone"));
    QCOMPARE(env->modal.dialogSpecs.last().actionCaption, QStringLiteral("Delete"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeScenes WHERE id=?"), {added}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes WHERE TropeScenes_id=?"), {added}), 0);
    // The other scene's trope stays.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes WHERE id=?"), {otherTrope}), 1);
    // The connection's enforcement stays as it was.
    QCOMPARE(count(QStringLiteral("PRAGMA foreign_keys")), 0);
    QCOMPARE(p->id(), 0);
    QCOMPARE(rows(p->lbScenes), QStringList({"Other|Elsewhere|1"}));
    QCOMPARE(window.window()->ctHTML1->fld(), QStringLiteral("TropesDef"));
}

// Each of the three required fields is left empty in turn while the other two hold a single blank.
void TestTropes::sceneMissingFieldsStoreNothing()
{
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    const QList<QLineEdit*> required{p->scene, p->source, p->place};
    // The outer loop picks the field left empty; the inner one fills or empties all three.
    for (QLineEdit* missing : required) {
        for (QLineEdit* f : required)
            retype(f, f == missing ? QString() : QStringLiteral(" "));
        // Action dismisses the message the check raises.
        env->modal.answers << DialogButton::Action;
        click(p->btnAction);
        QCOMPARE(env->modal.dialogSpecs.last().message, QStringLiteral("Please enter necessary fields!"));
        QCOMPARE(env->modal.dialogSpecs.last().explanation,
                 QStringLiteral("Scene caption, Source and Place are obligatory."));
    }
    // None of the three tries stored a scene.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeScenes")), 0);
    // Blanks pass.
    retype(p->place, QStringLiteral(" "));
    click(p->btnAction);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeScenes")), 1);
}

// A scene deleted or unreadable behind the panel's back must leave an empty new-scene form, not
// the last scene's data under another id.
void TestTropes::sceneGoneElsewhereLeavesNoFormBehind()
{
    const qint64 a = addScene(QStringLiteral("Alpha"), QStringLiteral("A"), 1, QStringLiteral("p. 1"),
                              QStringLiteral("goal A"));
    const qint64 b = addScene(QStringLiteral("Beta"), QStringLiteral("B"), 2, QStringLiteral("p. 2"));
    addTrope(a, 1, QStringLiteral("trope of A"), QStringLiteral("o"), 0);
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, a));
    // Alpha is loaded, its goal visible.
    QCOMPARE(p->goal->text(), QStringLiteral("goal A"));

    // Another window deleted Beta; choosing its stale row shows no Alpha under Beta's id.
    QVERIFY(db().exec(QStringLiteral("DELETE FROM TropeScenes WHERE id=?"), {b}));
    // expectBoxes(1) expects exactly one message box from the click.
    env->modal.expectBoxes(1);
    QVERIFY(clickRow(p->lbScenes, b));
    // The list is relisted, so Beta's stale row is gone.
    QCOMPARE(env->modal.messages(), QStringList({"The scene no longer exists."}));
    QCOMPARE(p->id(), 0);
    QCOMPARE(p->goal->text(), QString());
    QCOMPARE(p->lbTropes->topLevelItemCount(), 0);
    QCOMPARE(stateOf(p).action, QStringLiteral("Add!"));
    QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|A|1"}));

    // A scene that cannot be read leaves no earlier form behind either.
    const qint64 c = addScene(QStringLiteral("Gamma"), QStringLiteral("C"), 1, QStringLiteral("p. 3"));
    search(p, QString());
    QVERIFY(clickRow(p->lbScenes, a));
    // With the table renamed, reading Gamma fails with the database's own error text.
    QVERIFY(db().exec(QStringLiteral("ALTER TABLE TropeScenes RENAME TO TropeScenesAway")));
    env->modal.clear();
    env->modal.expectBoxes(1);
    QVERIFY(clickRow(p->lbScenes, c));
    // The table is renamed back at once, so the later steps and cleanup find it.
    QVERIFY(db().exec(QStringLiteral("ALTER TABLE TropeScenesAway RENAME TO TropeScenes")));
    QCOMPARE(env->modal.messages(), QStringList({"Error: no such table: TropeScenes"}));
    QCOMPARE(p->id(), 0);
    QCOMPARE(p->goal->text(), QString());
    QCOMPARE(p->lbTropes->topLevelItemCount(), 0);
    QVERIFY(p->lbScenes->selectedItems().isEmpty());
    QCOMPARE(stateOf(p).action, QStringLiteral("Add!"));

    // An update that matches no row says so and stores nothing.
    QVERIFY(clickRow(p->lbScenes, a));
    // Alpha is deleted after it was loaded, then its form is edited.
    QVERIFY(db().exec(QStringLiteral("DELETE FROM TropeScenes WHERE id=?"), {a}));
    retype(p->goal, QStringLiteral("changed"));
    env->modal.clear();
    env->modal.expectBoxes(1);
    // The update matches no row: the message, nothing stored, and back to a new scene.
    click(p->btnAction);
    QCOMPARE(env->modal.messages(), QStringList({"The scene no longer exists."}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeScenes WHERE goal='changed'")), 0);
    QCOMPARE(p->id(), 0);
    QCOMPARE(stateOf(p).action, QStringLiteral("Add!"));
    // Only Gamma is still listed.
    QCOMPARE(rows(p->lbScenes), QStringList({"Gamma|C|0"}));
}

// A store the database refuses must leave the form as typed and the panel in its mode.
void TestTropes::failedSceneStoreKeepsInput()
{
    const qint64 a = addScene(QStringLiteral("Alpha"), QStringLiteral("A"), 1, QStringLiteral("p. 1"));
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, a));
    // The TEMP trigger makes every UPDATE on scenes fail with the text 'refused', which the panel
    // shows after "DB Error: ".
    QVERIFY(db().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON TropeScenes BEGIN "
                                     "SELECT RAISE(ABORT, 'refused'); END")));
    retype(p->goal, QStringLiteral("my new goal"));
    env->modal.expectBoxes(1);
    click(p->btnAction);
    QCOMPARE(env->modal.messages(), QStringList({"DB Error: refused"}));
    QCOMPARE(p->goal->text(), QStringLiteral("my new goal"));
    // Still the loaded scene, still Update!.
    QCOMPARE(p->id(), a);
    QCOMPARE(p->btnAction->text(), QStringLiteral("Update!"));

    // And a failed add keeps the new scene's input too.
    QVERIFY(db().exec(QStringLiteral("CREATE TEMP TRIGGER refuseAdd BEFORE INSERT ON TropeScenes BEGIN "
                                     "SELECT RAISE(ABORT, 'no room'); END")));
    env->modal.clear();
    // Clearing the selection raises the question about the changed goal; Alternate discards it, so
    // the form is new.
    env->modal.answers << DialogButton::Alternate;
    p->lbScenes->clearSelection();
    QCOMPARE(p->id(), 0);
    type(p->scene, QStringLiteral("New"));
    type(p->source, QStringLiteral("S"));
    type(p->place, QStringLiteral("P"));
    env->modal.clear();
    env->modal.expectBoxes(1);
    click(p->btnAction);
    QCOMPARE(env->modal.messages(), QStringList({"DB Error: no room"}));
    QCOMPARE(p->scene->text(), QStringLiteral("New"));
    // Only Alpha: the refused add stored nothing.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeScenes")), 1);
}

// The trope form from its required fields through add, update and delete, with the positions each
// step leaves.
void TestTropes::tropeAddUpdateAndDelete()
{
    const qint64 a = addScene(QStringLiteral("Alpha"), QStringLiteral("A"), 1, QStringLiteral("p. 1"));
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, a));
    // Tab 1 is the tropes tab; with a scene shown no warning is raised.
    showPage(p->tpSceneTropes, 1);
    QCOMPARE(env->modal.records.size(), 0);

    // Each of the three required parts missing: the message, nothing stored.
    const auto fill = [&](const QString& t, const QString& outcome, int choice) {
        retype(p->trope, t);
        retype(p->ctOutcome->ta, outcome);
        p->outcomeybna->setSelectedIndex(-1);
        if (choice >= 0)
            click(p->outcomeybna->button(choice));
    };
    // Empty caption, then empty outcome, then no choice: each press brings the required-fields
    // message, dismissed by Action.
    fill(QString(), QStringLiteral("o"), 0);
    env->modal.answers << DialogButton::Action;
    click(p->btnActionTrope);
    fill(QStringLiteral("t"), QString(), 0);
    env->modal.answers << DialogButton::Action;
    click(p->btnActionTrope);
    fill(QStringLiteral("t"), QStringLiteral("o"), -1);
    env->modal.answers << DialogButton::Action;
    click(p->btnActionTrope);
    QCOMPARE(env->modal.dialogSpecs.size(), 3);
    for (const MessageDialogSpec& spec : std::as_const(env->modal.dialogSpecs)) {
        QCOMPARE(spec.message, QStringLiteral("Please enter necessary fields!"));
        QCOMPARE(spec.explanation, QStringLiteral("Micro strategy, Outcome and Yes-No-N/A is obligatory."));
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes")), 0);
    // The form kept its input.
    QCOMPARE(p->trope->text(), QStringLiteral("t"));

    // Add two: positions 1 and 2, the count follows, the form is new again.
    fill(QStringLiteral("Feints left"), QStringLiteral("the guard turns"), 0);
    type(p->devfrom, QStringLiteral("safe"));
    type(p->devto, QStringLiteral("danger"));
    showPage(p->tpTrope, 1);
    type(p->ctFeatures->ta, QStringLiteral("misdirection"));
    click(p->btnActionTrope);
    // The form is a new trope's again: nothing of the one just added is
    // loaded, the first tab shows and the focus waits in Micro strategy.
    const qint64 first = count(QStringLiteral("SELECT id FROM TropeTropes WHERE nr=1"));
    QVERIFY(first > 0);
    // The state after every store: id 0, new-trope captions, all six fields empty (-1 for the
    // radio group), the first tab and the focus on the caption.
    const auto newTropeForm = [&] {
        QCOMPARE(p->idTrope(), 0);
        QCOMPARE(stateOf(p).actionTrope, QStringLiteral("Add!"));
        QCOMPARE(stateOf(p).groupTrope, QStringLiteral("New trope"));
        QVERIFY(!stateOf(p).deleteTropeOn);
        QCOMPARE(RecordEdits::valuesOf(
                     {p->trope, p->ctOutcome->ta, p->outcomeybna, p->devfrom, p->devto, p->ctFeatures->ta}),
                 QVariantList({QString(), QString(), -1, QString(), QString(), QString()}));
        QCOMPARE(p->tpTrope->currentIndex(), 0);
        QCOMPARE(p->window()->focusWidget(), p->trope);
    };
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes")), 1);
    newTropeForm();
    // The next trope, its essential features typed first: they belong to it,
    // not to the trope just added.
    showPage(p->tpTrope, 1);
    type(p->ctFeatures->ta, QStringLiteral("speed"));
    showPage(p->tpTrope, 0);
    fill(QStringLiteral("Runs"), QStringLiteral("caught"), 2);
    // Return in the trope form presses its "Add!".
    QVERIFY(activate(window.window()));
    p->trope->setFocus();
    // Return in the caption field presses Add!, which stores Runs at position 2.
    QTest::keyClick(p->trope, Qt::Key_Return);
    QCOMPARE(storedOrder(a), QStringList({"1 Feints left", "2 Runs"}));
    const QVariantMap stored = db().selectRow(QStringLiteral("SELECT * FROM TropeTropes WHERE id=?"), {first});
    QCOMPARE(stored.value("outcome").toString(), QStringLiteral("the guard turns"));
    QCOMPARE(stored.value("outcomeybna").toInt(), 0);
    QCOMPARE(stored.value("devfrom").toString(), QStringLiteral("safe"));
    QCOMPARE(stored.value("devto").toString(), QStringLiteral("danger"));
    QCOMPARE(stored.value("features").toString(), QStringLiteral("misdirection"));
    QCOMPARE(stored.value("TropeScenes_id").toLongLong(), a);
    // Runs kept the features typed before its other fields.
    const QVariantMap runs = db().selectRow(QStringLiteral("SELECT * FROM TropeTropes WHERE TropeScenes_id=? AND nr=2"),
                                            {a});
    QCOMPARE(runs.value("outcome").toString(), QStringLiteral("caught"));
    QCOMPARE(runs.value("outcomeybna").toInt(), 2);
    QCOMPARE(runs.value("features").toString(), QStringLiteral("speed"));
    // The scene list's count follows at once.
    QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|A|2"}));
    QCOMPARE(rows(p->lbTropes), QStringList({"1|Feints left|the guard turns", "2|Runs|caught"}));
    QCOMPARE(p->id(), a);
    newTropeForm();
    // A second press cannot store it twice: the form is empty.
    env->modal.clear();
    env->modal.answers << DialogButton::Action;
    // Another Return with the form empty raises the required-fields message and stores nothing
    // twice.
    QTest::keyClick(p->trope, Qt::Key_Return);
    QCOMPARE(env->modal.messages(), QStringList({"Please enter necessary fields!"}));
    QCOMPARE(storedOrder(a), QStringList({"1 Feints left", "2 Runs"}));

    // Load and update: the position stays.
    QVERIFY(clickRow(p->lbTropes, first));
    QCOMPARE(p->idTrope(), first);
    QCOMPARE(p->gbTrope->title(), QStringLiteral("Feints left"));
    QCOMPARE(p->ctOutcome->ta->toPlainText(), QStringLiteral("the guard turns"));
    QCOMPARE(p->outcomeybna->SelectedIndex(), 0);
    QCOMPARE(p->btnActionTrope->text(), QStringLiteral("Update!"));
    QVERIFY(p->btnDeleteTrope->isEnabled());
    retype(p->trope, QStringLiteral("Feints right"));
    click(p->outcomeybna->button(1));
    click(p->btnActionTrope);
    // Updating keeps the position 1; the form then goes back to a new trope.
    QCOMPARE(storedOrder(a), QStringList({"1 Feints right", "2 Runs"}));
    QCOMPARE(db().selectValue(QStringLiteral("SELECT outcomeybna FROM TropeTropes WHERE id=?"), {first}).toInt(), 1);
    QCOMPARE(p->idTrope(), 0);
    QCOMPARE(p->btnActionTrope->text(), QStringLiteral("Add!"));

    // Delete: Cancel changes nothing; Delete leaves a gap, and the next trope
    // still goes after the last one.
    QVERIFY(clickRow(p->lbTropes, first));
    env->modal.clear();
    env->modal.answers << DialogButton::Cancel;
    // Cancel keeps both the row and the loaded trope.
    click(p->btnDeleteTrope);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes")), 2);
    QCOMPARE(p->idTrope(), first);
    env->modal.answers << DialogButton::Action;
    click(p->btnDeleteTrope);
    QCOMPARE(env->modal.dialogSpecs.last().message,
             QStringLiteral("Do you really want to delete this trope with its essential features?"));
    // Only Runs is left, still at position 2: the gap stays.
    QCOMPARE(storedOrder(a), QStringList({"2 Runs"}));
    QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|A|1"}));
    QCOMPARE(p->idTrope(), 0);
    fill(QStringLiteral("Hides"), QStringLiteral("unseen"), 2);
    // The new trope takes position 3, one past the highest position 2, not the count 1 plus one.
    click(p->btnActionTrope);
    QCOMPARE(storedOrder(a), QStringList({"2 Runs", "3 Hides"}));
}

// Trope work with no scene is warned about on the tab, and its add is refused with the same words
// while the typed input stays.
void TestTropes::tropeAddWithoutSceneSaysWhy()
{
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    env->modal.expectBoxes(1);
    // Showing the tropes tab with no scene raises the warning once.
    showPage(p->tpSceneTropes, 1);
    QCOMPARE(env->modal.dialogSpecs.last().message, QStringLiteral("Please add or select a scene first."));
    QCOMPARE(env->modal.dialogSpecs.last().explanation, QStringLiteral("Entered data for tropes will not be saved."));
    type(p->trope, QStringLiteral("Hides"));
    type(p->ctOutcome->ta, QStringLiteral("unseen"));
    click(p->outcomeybna->button(2));
    env->modal.clear();
    env->modal.expectBoxes(1);
    // The add is refused with the warning and stores nothing.
    click(p->btnActionTrope);
    QCOMPARE(env->modal.messages(), QStringList({"Please add or select a scene first."}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes")), 0);
    QCOMPARE(p->trope->text(), QStringLiteral("Hides"));
    QCOMPARE(p->ctOutcome->ta->toPlainText(), QStringLiteral("unseen"));
    QCOMPARE(p->outcomeybna->SelectedIndex(), 2);
}

// Outcome codes the form has no button for must show as no choice, and loading such a trope must
// not write it back.
void TestTropes::loadingATropeWritesNothing()
{
    const qint64 a = addScene(QStringLiteral("Alpha"), QStringLiteral("A"), 1, QStringLiteral("p. 1"));
    // Codes the form cannot show: none at all, and one from elsewhere.
    const qint64 none = addTrope(a, 1, QStringLiteral("no choice"), QStringLiteral("o"), -1, QString(), QString(),
                                 QStringLiteral("features one"));
    const qint64 odd = addTrope(a, 2, QStringLiteral("odd code"), QStringLiteral("o"), 7, QStringLiteral("x"),
                                QStringLiteral("y"), QStringLiteral("features two"));
    const qint64 null = addTrope(a, 3, QStringLiteral("null code"), QStringLiteral("o"), QVariant());
    const QString before = rowText(QStringLiteral("TropeTropes"), none) + rowText(QStringLiteral("TropeTropes"), odd) +
                           rowText(QStringLiteral("TropeTropes"), null);
    // total_changes() counts the rows the connection has changed, so any write while loading would
    // raise it.
    const int changesBefore = int(count(QStringLiteral("SELECT total_changes()")));
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, a));
    showPage(p->tpSceneTropes, 1);
    // Each one loads with no choice; ending on the first trope again shows that loading replaces
    // the features too.
    for (const qint64 t : {none, odd, null, none}) {
        QVERIFY(clickRow(p->lbTropes, t));
        QCOMPARE(p->idTrope(), t);
        QCOMPARE(p->outcomeybna->SelectedIndex(), -1);
    }
    // The last one loaded is the first trope, so its features show.
    QCOMPARE(p->ctFeatures->ta->toPlainText(), QStringLiteral("features one"));
    QCOMPARE(rowText(QStringLiteral("TropeTropes"), none) + rowText(QStringLiteral("TropeTropes"), odd) +
                 rowText(QStringLiteral("TropeTropes"), null),
             before);
    QCOMPARE(int(count(QStringLiteral("SELECT total_changes()"))), changesBefore);
}

// The features field stores on its own as it is typed for a loaded trope, and only the features
// column.
void TestTropes::featuresStoreOnlyTheFeatures()
{
    const qint64 a = addScene(QStringLiteral("Alpha"), QStringLiteral("A"), 1, QStringLiteral("p. 1"));
    const qint64 t = addTrope(a, 1, QStringLiteral("Feints"), QStringLiteral("turns"), 0);
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    // Typed in new-trope mode: nothing is stored.
    QVERIFY(clickRow(p->lbScenes, a));
    showPage(p->tpSceneTropes, 1);
    showPage(p->tpTrope, 1);
    // For a new trope typing the features writes nothing.
    type(p->ctFeatures->ta, QStringLiteral("loose"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes WHERE features<>''")), 0);

    // They are the new trope's, asked about when another trope is chosen.
    env->modal.answers << answerNamed(QStringLiteral("Discard"));
    QVERIFY(clickRow(p->lbTropes, t));
    QCOMPARE(env->modal.messages(), QStringList{kAskTrope});
    env->modal.clear();
    // The caption is emptied in the form only; typing the features below must not store it.
    retype(p->trope, QString()); // not stored by typing the features
    showPage(p->tpTrope, 1);
    // The cursor goes to the end, so the typed text follows what the field already holds.
    p->ctFeatures->ta->moveCursor(QTextCursor::End);
    type(p->ctFeatures->ta, QStringLiteral("lean\nand mean"));
    const QVariantMap row = db().selectRow(QStringLiteral("SELECT * FROM TropeTropes WHERE id=?"), {t});
    // The whole multi-line text is stored, while caption and position are untouched.
    QCOMPARE(row.value("features").toString(), QStringLiteral("lean\nand mean"));
    QCOMPARE(row.value("trope").toString(), QStringLiteral("Feints"));
    QCOMPARE(row.value("nr").toInt(), 1);

    // The enlarged-text dialog's text comes back and is stored.
    env->modal.dialogHandlers << [](QDialog* d) {
        auto* dialog = qobject_cast<dlgTextareaEnlarged*>(d);
        dialog->taEnlarged->setPlainText(QStringLiteral("from the big box"));
        dialog->close();
        return int(QDialog::Rejected);
    };
    // A click on the features field's enlarge label opens the dialog.
    QTest::mouseClick(p->ctFeatures->ctLblAction1->lblAction, Qt::LeftButton);
    QCOMPARE(db().selectValue(QStringLiteral("SELECT features FROM TropeTropes WHERE id=?"), {t}).toString(),
             QStringLiteral("from the big box"));
}

// Refused updates, of the form or of the features alone, and a refused add, each keep what was
// typed.
void TestTropes::failedTropeStoreKeepsInput()
{
    const qint64 a = addScene(QStringLiteral("Alpha"), QStringLiteral("A"), 1, QStringLiteral("p. 1"));
    const qint64 t = addTrope(a, 1, QStringLiteral("Feints"), QStringLiteral("turns"), 0);
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, a));
    showPage(p->tpSceneTropes, 1);
    QVERIFY(clickRow(p->lbTropes, t));
    // Every UPDATE on tropes now fails with 'refused'.
    QVERIFY(db().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON TropeTropes BEGIN "
                                     "SELECT RAISE(ABORT, 'refused'); END")));
    retype(p->trope, QStringLiteral("Feints twice"));
    env->modal.expectBoxes(1);
    click(p->btnActionTrope);
    QCOMPARE(env->modal.messages(), QStringList({"DB Error: refused"}));
    QCOMPARE(p->trope->text(), QStringLiteral("Feints twice"));
    QCOMPARE(p->idTrope(), t);
    QCOMPARE(p->btnActionTrope->text(), QStringLiteral("Update!"));
    // The list row still shows the stored caption in column 1.
    QCOMPARE(rowOf(p->lbTropes, t)->text(1), QStringLiteral("Feints"));

    // A failed features save leaves the form as typed.
    env->modal.clear();
    env->modal.expectBoxes(1);
    showPage(p->tpTrope, 1);
    // One typed letter tries to store the features, fails, raises one box and stays in the field.
    type(p->ctFeatures->ta, QStringLiteral("x"));
    QCOMPARE(env->modal.messages(), QStringList({"DB Error: refused"}));
    QCOMPARE(p->ctFeatures->ta->toPlainText(), QStringLiteral("x"));
    QCOMPARE(p->trope->text(), QStringLiteral("Feints twice"));

    // A failed add keeps the new trope's input.
    QVERIFY(db().exec(QStringLiteral("DROP TRIGGER refuse")));
    QVERIFY(db().exec(QStringLiteral("CREATE TEMP TRIGGER refuseAdd BEFORE INSERT ON TropeTropes BEGIN "
                                     "SELECT RAISE(ABORT, 'no room'); END")));
    env->modal.clear();
    // Clearing the selection asks about the changed caption; Alternate discards, so the form is a
    // new trope's.
    env->modal.answers << DialogButton::Alternate;
    p->lbTropes->clearSelection();
    QCOMPARE(p->idTrope(), 0);
    showPage(p->tpTrope, 0);
    type(p->trope, QStringLiteral("Runs"));
    type(p->ctOutcome->ta, QStringLiteral("caught"));
    click(p->outcomeybna->button(1));
    env->modal.clear();
    env->modal.expectBoxes(1);
    click(p->btnActionTrope);
    QCOMPARE(env->modal.messages(), QStringList({"DB Error: no room"}));
    QCOMPARE(p->trope->text(), QStringLiteral("Runs"));
    QCOMPARE(p->outcomeybna->SelectedIndex(), 1);
    // Still only the first trope.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes")), 1);
}

// A trope and then its scene deleted behind the panel's back.
void TestTropes::tropeGoneElsewhere()
{
    const qint64 a = addScene(QStringLiteral("Alpha"), QStringLiteral("A"), 1, QStringLiteral("p. 1"));
    const qint64 t = addTrope(a, 1, QStringLiteral("Feints"), QStringLiteral("turns"), 0);
    const qint64 u = addTrope(a, 2, QStringLiteral("Runs"), QStringLiteral("caught"), 1);
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, a));
    showPage(p->tpSceneTropes, 1);
    QVERIFY(clickRow(p->lbTropes, t));
    QVERIFY(db().exec(QStringLiteral("DELETE FROM TropeTropes WHERE id=?"), {t}));
    env->modal.expectBoxes(1);
    // Updating the deleted trope says so, stores nothing and relists the tropes and the counts.
    click(p->btnActionTrope);
    QCOMPARE(env->modal.messages(), QStringList({"The trope no longer exists."}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes")), 1);
    QCOMPARE(p->idTrope(), 0);
    QCOMPARE(rows(p->lbTropes), QStringList({"2|Runs|caught"}));
    QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|A|1"}));

    // The scene went too: a new trope is refused with a word, not orphaned.
    QVERIFY(db().exec(QStringLiteral("DELETE FROM TropeScenes WHERE id=?"), {a}));
    // u only gives the list a second row.
    Q_UNUSED(u);
    type(p->trope, QStringLiteral("Hides"));
    type(p->ctOutcome->ta, QStringLiteral("unseen"));
    click(p->outcomeybna->button(2));
    env->modal.clear();
    env->modal.expectBoxes(1);
    click(p->btnActionTrope);
    QCOMPARE(env->modal.messages(), QStringList({"The scene no longer exists."}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes WHERE trope='Hides'")), 0);
    QCOMPARE(p->id(), 0);
}

// A drop on the trope list stores the new order at once as positions 1 to n, and only for this
// scene.
void TestTropes::dragStoresPositionsAtTheDrop()
{
    const qint64 a = addScene(QStringLiteral("Alpha"), QStringLiteral("A"), 1, QStringLiteral("p. 1"));
    const qint64 b = addScene(QStringLiteral("Beta"), QStringLiteral("B"), 1, QStringLiteral("p. 2"));
    QList<qint64> ids;
    // Positions 10, 20, 30 and 40: the drop must rewrite them, not keep them.
    for (int i = 1; i <= 4; ++i)
        ids << addTrope(a, i * 10, QStringLiteral("T%1").arg(i), QStringLiteral("o"), 0);
    // A trope of another scene, whose position must not change.
    const qint64 foreign = addTrope(b, 1, QStringLiteral("other"), QStringLiteral("o"), 0);
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    // Tall enough to show every trope row.
    window.window()->resize(1280, 1000);
    QVERIFY(clickRow(p->lbScenes, a));
    showPage(p->tpSceneTropes, 1);
    // The third row is loaded as the one being dragged.
    QVERIFY(clickRow(p->lbTropes, ids[2]));
    QCOMPARE(p->idTrope(), ids[2]);
    p->lbTropes->scrollToTop();

    // The third row dropped on the upper half of the first: it goes to the top.
    const QRect top = p->lbTropes->visualItemRect(p->lbTropes->topLevelItem(0));
    QMimeData mime;
    // Two pixels below the first row's top lies in its upper half, which puts the dragged row
    // before it.
    QDropEvent drop(QPointF(top.center().x(), top.top() + 2), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    deliverDrop(p->lbTropes, &drop);

    // Stored at once, as positions 1 to 4.
    QCOMPARE(storedOrder(a), QStringList({"1 T3", "2 T1", "3 T2", "4 T4"}));
    QCOMPARE(rows(p->lbTropes), QStringList({"1|T3|o", "2|T1|o", "3|T2|o", "4|T4|o"}));
    QCOMPARE(db().selectValue(QStringLiteral("SELECT nr FROM TropeTropes WHERE id=?"), {foreign}).toInt(), 1);
    // -1 once the order is stored.
    QCOMPARE(p->DragPosition, -1);
    // The dragged trope's row is highlighted again; the form is a new trope.
    QCOMPARE(selectedTag(p->lbTropes), ids[2]);
    QCOMPARE(p->idTrope(), 0);
    QCOMPARE(p->btnActionTrope->text(), QStringLiteral("Add!"));

    // A drop below the last row puts it at the end.
    QVERIFY(clickRow(p->lbTropes, ids[0]));
    const QRect last = p->lbTropes->visualItemRect(p->lbTropes->topLevelItem(3));
    // Fifteen pixels below the last row lies past every row, which puts the dragged row at the
    // end: T3, T2, T4, T1.
    QDropEvent toEnd(QPointF(last.center().x(), last.bottom() + 15), Qt::MoveAction, &mime, Qt::LeftButton,
                     Qt::NoModifier);
    deliverDrop(p->lbTropes, &toEnd);
    QCOMPARE(storedOrder(a), QStringList({"1 T3", "2 T2", "3 T4", "4 T1"}));
    QCOMPARE(p->lbTropes->topLevelItemCount(), 4);
}

// When one position's update fails, none of the new order is stored, and it is stored on the next
// selection.
void TestTropes::failedRenumberingChangesNothing()
{
    const qint64 a = addScene(QStringLiteral("Alpha"), QStringLiteral("A"), 1, QStringLiteral("p. 1"));
    QList<qint64> ids;
    for (int i = 1; i <= 3; ++i)
        ids << addTrope(a, i, QStringLiteral("T%1").arg(i), QStringLiteral("o"), 0);
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, a));
    showPage(p->tpSceneTropes, 1);
    QVERIFY(clickRow(p->lbTropes, ids[2]));
    // The second row's update fails: nothing of the order is stored.
    QVERIFY(db().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF nr ON TropeTropes WHEN new.id=%1 "
                                     "BEGIN SELECT RAISE(ABORT, 'locked'); END")
                          .arg(ids[0])));
    env->modal.expectBoxes(1);
    // moveRow stands for the drop; it succeeds in the list while the store fails.
    QVERIFY(p->lbTropes->moveRow(2, 0));
    QCOMPARE(env->modal.messages(), QStringList({"DB Error: locked"}));
    // The old order is kept whole, T3 included.
    QCOMPARE(storedOrder(a), QStringList({"1 T1", "2 T2", "3 T3"}));
    // A position is still pending.
    QVERIFY(p->DragPosition >= 0);

    // The next selection in the list tries again.
    QVERIFY(db().exec(QStringLiteral("DROP TRIGGER refuse")));
    // With the trigger gone, choosing a row stores the pending order and clears it.
    QVERIFY(clickRow(p->lbTropes, ids[1]));
    QCOMPARE(storedOrder(a), QStringList({"1 T3", "2 T1", "3 T2"}));
    QCOMPARE(p->DragPosition, -1);
}

// The link dialog's text is taken however it closes, and the link label opens only web links.
void TestTropes::linkDialogAndWebLinksOnly()
{
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QString seen;
    // Closed with the cross: the edited text is taken all the same.
    env->modal.dialogHandlers << [&](QDialog* d) {
        auto* dialog = qobject_cast<dlgGenTxtFld*>(d);
        seen = dialog->windowTitle() + QLatin1Char('|') + dialog->lblCaption->text();
        dialog->txtInput->setText(QStringLiteral("javascript:alert(1)"));
        QTest::mouseClick(dialog->lblClose, Qt::LeftButton);
        return dialog->result();
    };
    click(p->btnLink);
    QCOMPARE(seen, QStringLiteral("Enter information|Enter link to source:"));
    // The text was taken even though the dialog closed with its cross.
    QCOMPARE(p->lblLink->URL, QStringLiteral("javascript:alert(1)"));
    QTest::mouseClick(p->lblLink, Qt::LeftButton);
    // Clicking a non-web link opens nothing.
    QVERIFY(env->modal.openedUrls.isEmpty());

    // The second dialog opens with the text taken last time, and a web link is put in its place.
    env->modal.dialogHandlers << [&](QDialog* d) {
        auto* dialog = qobject_cast<dlgGenTxtFld*>(d);
        seen = dialog->txtInput->text();
        retype(dialog->txtInput, QStringLiteral("https://example.org/book"));
        click(dialog->btnAction);
        return dialog->result();
    };
    click(p->btnLink);
    QCOMPARE(seen, QStringLiteral("javascript:alert(1)"));
    QTest::mouseClick(p->lblLink, Qt::LeftButton);
    // A web link opens, once.
    QCOMPARE(env->modal.openedUrls, QList<QUrl>({QUrl(QStringLiteral("https://example.org/book"))}));
    // Nothing stored until "Add!".
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeScenes")), 0);
}

// Counts show in full, and the outcome field's enlarge label clears the scroll bar.
void TestTropes::countsAndTheEnlargeLabelShowWhole()
{
    // A scene of 200,000 tropes: the list shows the six digits of its count.
    const qint64 siege = addScene(QStringLiteral("Siege"), QStringLiteral("Long book"), 1, QStringLiteral("all"));
    // One recursive statement stores 200,000 tropes at positions 1 to 200000 without a round trip
    // per row.
    VLM_CHECK(db().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                       "200000) INSERT INTO TropeTropes (TropeScenes_id, nr, trope, outcome, "
                                       "outcomeybna) SELECT ?, i, 'move', 'o', 0 FROM n"),
                        {siege}));
    const qint64 ambush = addScene(QStringLiteral("Ambush"), QStringLiteral("River"), 1, QStringLiteral("ch. 3"));
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QCOMPARE(rows(p->lbScenes), QStringList({"Ambush|River|0", "Siege|Long book|200000"}));
    QStringList drawn;
    // The texts painted in the viewport, so an elided count would fail even though the item holds
    // it.
    for (const fx::DrawnText& t : fx::drawnTexts(p->lbScenes->viewport()))
        drawn << t.text;
    QVERIFY2(drawn.contains(QStringLiteral("200000")), qPrintable(drawn.join(QLatin1Char(','))));

    // The outcome's "..." lies left of the scroll bar, whose arrows stay free.
    QVERIFY(clickRow(p->lbScenes, ambush));
    showPage(p->tpSceneTropes, 1);
    // Three lines are more than the field shows, so its vertical scroll bar appears.
    p->ctOutcome->ta->setPlainText(QStringLiteral("First\nSecond\nThird"));
    QCoreApplication::processEvents();
    const QPlainTextEdit* outcome = p->ctOutcome->ta;
    const QScrollBar* bar = outcome->verticalScrollBar();
    QVERIFY(bar->isVisible());
    const QRect label = p->ctOutcome->ctLblAction1->geometry();
    const QRect arrows(bar->mapTo(outcome, QPoint(0, 0)), bar->size());
    // The label must not cover the scroll bar's arrows; the message gives its geometry when it
    // does.
    QVERIFY2(
        !label.intersects(arrows),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(label.x()).arg(label.y()).arg(label.width()).arg(label.height())));
    QVERIFY(outcome->viewport()->geometry().contains(label));
    const QLabel* dots = p->ctOutcome->ctLblAction1->lblAction;
    // The label is at least as wide as its text needs, so the dots are not cut.
    QVERIFY(dots->sizeHint().width() <= dots->width());
}

// Which explanation key each step sends to the help pane.
void TestTropes::helpKeysAndTabWarning()
{
    const qint64 a = addScene(QStringLiteral("Alpha"), QStringLiteral("A"), 1, QStringLiteral("p. 1"));
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    ctHTML* html = window.window()->ctHTML1;
    // Records the keys the panel emits through GetHelp.
    QSignalSpy keys(p, &ctTropes::GetHelp);

    // "Tropes" without a scene: the warning, then the key.
    env->modal.expectBoxes(1);
    // Without a scene the tab warns, and then its key is shown.
    showPage(p->tpSceneTropes, 1);
    QCOMPARE(env->modal.messages(), QStringList({"Please add or select a scene first."}));
    QCOMPARE(html->fld(), QStringLiteral("TropesData"));
    showPage(p->tpSceneTropes, 0);
    // Each tab has its own key.
    QCOMPARE(html->fld(), QStringLiteral("TropesSceneData"));

    // With a scene: no warning.
    QVERIFY(clickRow(p->lbScenes, a));
    env->modal.clear();
    showPage(p->tpSceneTropes, 1);
    QCOMPARE(env->modal.records.size(), 0);
    QCOMPARE(html->fld(), QStringLiteral("TropesData"));

    // Deselecting sends the cleared panel's key; the close cross empties it.
    p->lbScenes->clearSelection();
    QCOMPARE(html->fld(), QStringLiteral("TropesDef"));
    // The help pane's close cross empties both the panel's key and the pane's.
    QTest::mouseClick(html->lblClose, Qt::LeftButton);
    QCOMPARE(p->fld(), QString());
    QCOMPARE(html->fld(), QString());

    // The pointer over the scene caption.
    showPage(p->tpSceneTropes, 0);
    // The pointer entering the caption field sends the scene data key again.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(p->scene, &enter);
    QCOMPARE(html->fld(), QStringLiteral("TropesSceneData"));
    // A negative id behaves like 0.
    keys.clear();
    // A negative id is treated like 0: the no-scene key and Add!.
    p->setId(-3);
    QCOMPARE(keys.last().first().toString(), QStringLiteral("TropesDef"));
    QCOMPARE(p->btnAction->text(), QStringLiteral("Add!"));
}

// One row with every part filled, one with the fewest, each with its golden page.
void TestTropes::pageOfAScene_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("fixture");
    QTest::newRow("movie with link and tropes") << true << QStringLiteral("tropes_page.html");
    QTest::newRow("book without link or tropes") << false << QStringLiteral("tropes_page_plain.html");
}

// The printed page of a scene, compared with its golden file.
void TestTropes::pageOfAScene()
{
    QFETCH(bool, full);
    QFETCH(QString, fixture);
    qint64 s = 0;
    if (full) {
        // Markup signs in source and trope, and a CRLF in the notes, test the page's escaping.
        s = addScene(QStringLiteral("The duel"), QStringLiteral("Swords & <Shields>"), 2, QStringLiteral("1:10 - 1:20"),
                     QStringLiteral("win"), QStringLiteral("feint"), QStringLiteral("first line\r\nsecond line"),
                     QStringLiteral("https://example.org/duel"));
        // Added out of position order, so the page must sort by position; code 5 prints as "[No
        // data]".
        addTrope(s, 2, QStringLiteral("Runs"), QStringLiteral("caught\nat once"), 5);
        addTrope(s, 1, QStringLiteral("Feints <left>"), QStringLiteral("the guard turns"), 0, QStringLiteral("safe"),
                 QStringLiteral("danger"), QStringLiteral("misdirection\nand timing"));
        addTrope(s, 3, QStringLiteral("Yields"), QStringLiteral("spared"), 2);
    } else {
        s = addScene(QStringLiteral("Quiet"), QStringLiteral("A book"), 1, QStringLiteral("ch. 2"));
    }
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, s));
    // Collects the title and page of each print.
    fx::Printed printed;
    click(p->btnPrint);
    // Return on the scene list prints too.
    QVERIFY(activate(window.window()));
    p->lbScenes->setFocus();
    // Return on the scene list prints the same page.
    QTest::keyClick(p->lbScenes, Qt::Key_Return);
    QCOMPARE(printed.titles, QStringList({"Print Tropes", "Print Tropes"}));
    QCOMPARE(printed.pages.at(1), printed.pages.at(0));
    // The page must equal the golden file, given the current style block and credit footer for its
    // two named marks.
    VLM_COMPARE_GOLDEN(
        printed.pages.at(0), QStringLiteral(VLM_FIXTURES "/") + fixture,
        {{QStringLiteral("@css"), Pages::StyleBlock()}, {QStringLiteral("@copyright"), Pages::CreditFooter()}});

    // The scene part is the form as shown; the tropes are the stored ones.
    retype(p->goal, QStringLiteral("unsaved goal"));
    click(p->btnPrint);
    QVERIFY(printed.pages.last().contains(QStringLiteral("Goal of the protagonist: unsaved goal")));
}

// Codes 0 to 2 have texts; any other number, NULL or text gives "[No data]".
void TestTropes::pageOutcomeTexts()
{
    QCOMPARE(TropesPage::OutcomeText(0), QStringLiteral("Yes, but"));
    QCOMPARE(TropesPage::OutcomeText(1), QStringLiteral("No, and"));
    QCOMPARE(TropesPage::OutcomeText(2), QStringLiteral("N/A"));
    for (const QVariant& code : {QVariant(-1), QVariant(3), QVariant(), QVariant(QStringLiteral("x"))})
        QCOMPARE(TropesPage::OutcomeText(code), QStringLiteral("[No data]"));
}

// ---- The scene-with-tropes file ----------------------------------------------

namespace {

// The fixture scene with keys of its own: scene 7, its tropes out of order,
// texts with quotes, line ends, markup and letters beyond ASCII.
constexpr qint64 kFixtureScene = 7;
// Scene 7 with a movie source, a NULL goal and texts with quotes, a line end and a non-ASCII dash;
// scene 8 with only its required fields. Tropes 3 and 5 are 7's, at positions 2 and 1, so id order
// and position order differ; trope 4 is 8's and must stay out of an export of 7.
bool fillFixture(Database& d)
{
    // The apostrophes are doubled, SQL's way of writing one inside a quoted text.
    return d.exec(QStringLiteral("INSERT INTO TropeScenes (id, scene, source, Sources_id, place, link, goal, tactic, "
                                 "annotations) VALUES (7, 'Act 1: The duel: part two', 'Swords & \"Shields\"', 2, "
                                 "'1:10 - 1:20', 'https://example.org/duel', NULL, 'It''s a feint', "
                                 "'first line\nsecond – line')")) &&
           d.exec(QStringLiteral("INSERT INTO TropeScenes (id, scene, source, place) VALUES (8, 'Other', 'x', 'y')")) &&
           d.exec(QStringLiteral("INSERT INTO TropeTropes (id, TropeScenes_id, nr, trope, outcome, outcomeybna, "
                                 "devfrom, devto, features) VALUES "
                                 "(3, 7, 2, 'Runs', 'caught', 1, NULL, '', 'fast\nand low'), "
                                 "(4, 8, 1, 'not this one', 'o', 0, '', '', ''), "
                                 "(5, 7, 1, 'Feints <left>', 'the guard''s turn', 0, 'safe', 'danger', 'Grüße')"));
}

// Rows that were in the database before an import: scenes 1 to 8, whose
// keys include the file's scene key, and tropes under them.
bool fillOverlapping(Database& d)
{
    // Stops at the first failed insert.
    for (int i = 1; i <= 8; ++i) {
        if (!d.exec(QStringLiteral("INSERT INTO TropeScenes (id, scene, source, place) VALUES (?, ?, 'B', 'p')"),
                    {i, QStringLiteral("B scene %1").arg(i)}))
            return false;
        if (!d.exec(QStringLiteral("INSERT INTO TropeTropes (id, TropeScenes_id, nr, trope, outcome, outcomeybna) "
                                   "VALUES (?, ?, 1, ?, 'o', 0)"),
                    {i, 9 - i, QStringLiteral("B trope %1").arg(i)}))
            return false;
    }
    return true;
}

// Every row of both tables, for showing that older rows stay as they were.
QList<QVariantList> allRows(Database& d, qint64 sceneBound, qint64 tropeBound)
{
    QList<QVariantList> out;
    for (const auto& [table, bound] :
         {std::pair{QStringLiteral("TropeScenes"), sceneBound}, std::pair{QStringLiteral("TropeTropes"), tropeBound}}) {
        const QueryResult r = d.select(QStringLiteral("SELECT * FROM %1 WHERE id<=? ORDER BY id").arg(table), {bound});
        out << QVariantList{table, r.ok, r.size()};
        out << r.rows;
    }
    return out;
}

// A scene's tropes without their keys and link, in position order.
QList<QVariantList> tropesOf(Database& d, qint64 sceneId)
{
    return d
        .select(QStringLiteral("SELECT nr, trope, outcome, outcomeybna, devfrom, devto, features FROM TropeTropes "
                               "WHERE TropeScenes_id=? ORDER BY nr"),
                {sceneId})
        .rows;
}

// rows.value(0) gives an empty list when the scene is missing.
QVariantList sceneOf(Database& d, qint64 sceneId)
{
    return d
        .select(QStringLiteral("SELECT scene, source, Sources_id, place, link, goal, tactic, annotations FROM "
                               "TropeScenes WHERE id=?"),
                {sceneId})
        .rows.value(0);
}

} // namespace

// The exported file equals the golden file, and its proposed name and messages follow the caption
// and the clock.
void TestTropes::exportFileMatchesGolden()
{
    QVERIFY(fillFixture(db()));
    // The default locale is kept, set to US English for the export's date and restored right
    // after.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A fixed clock makes the proposed name repeatable.
    env->modal.clock = QDateTime(QDate(2023, 3, 2), QTime(9, 5, 3));
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("scene.js"));
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, kFixtureScene));
    QCOMPARE(p->btnImport->text(), QStringLiteral("Export"));
    // Cancelled: nothing written, nothing said.
    click(p->btnImport);
    QCOMPARE(env->modal.ofKind(QStringLiteral("save")).size(), 1);
    QVERIFY(!QFileInfo::exists(path));

    env->modal.clear();
    env->modal.fileAnswers << path;
    env->modal.expectBoxes(1);
    click(p->btnImport);
    QLocale::setDefault(before);
    // The first colon of the caption becomes a blank; what a file name
    // cannot hold (the second colon, the date's slashes) becomes "-".
    const QString proposed = QFileInfo(env->modal.ofKind(QStringLiteral("save")).value(0).explanation).fileName();
    // Traced: the first colon in "Act 1: The duel: part two" becomes a blank beside the existing
    // one, the second becomes "-", and 9:05:03 is written 9-5-3.
    QCOMPARE(proposed, QStringLiteral("Vellumory Tropes 'Act 1  The duel- part two' Mar 2, 2023 9-5-3.js"));
    QCOMPARE(env->modal.dialogSpecs.last().message, QStringLiteral("Success: Scene with tropes was exported"));
    // The message keeps the second colon: only the file name is changed.
    QCOMPARE(env->modal.dialogSpecs.last().explanation,
             QStringLiteral("'Act 1  The duel: part two' has been exported."));
    const QByteArray bytes = readFile(path);
    VLM_COMPARE_GOLDEN(QString::fromUtf8(bytes), QStringLiteral(VLM_FIXTURES "/tropes_exchange.js"));
    // One compact line; the scripts are the exporter's INSERT form.
    QCOMPARE(bytes.count('\n'), 1);
    QVERIFY(bytes.endsWith('\n'));
    const QJsonObject file = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(file.keys(), QStringList({"TropeScenes", "TropeTropes"}));
    // The export changed nothing.
    QCOMPARE(p->id(), kFixtureScene);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeScenes")), 2);
}

// Exporting a scene deleted elsewhere says so, opens no save dialog and writes no file.
void TestTropes::exportOfASceneGoneElsewhere()
{
    const qint64 a = addScene(QStringLiteral("Alpha"), QStringLiteral("A"), 1, QStringLiteral("p. 1"));
    QTemporaryDir out;
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, a));
    QVERIFY(db().exec(QStringLiteral("DELETE FROM TropeScenes WHERE id=?"), {a}));
    env->modal.fileAnswers << out.filePath(QStringLiteral("gone.js"));
    env->modal.expectBoxes(1);
    click(p->btnImport);
    QCOMPARE(env->modal.messages(), QStringList({"The scene no longer exists."}));
    QCOMPARE(env->modal.ofKind(QStringLiteral("save")).size(), 0);
    QVERIFY(QDir(out.path()).isEmpty());
    QCOMPARE(p->id(), 0);
    // The list is relisted, now empty, and the button reads Import.
    QCOMPARE(p->lbScenes->topLevelItemCount(), 0);
    QCOMPARE(p->btnImport->text(), QStringLiteral("Import"));
}

// A scene exported from one database comes into another whose keys overlap the file's as new rows,
// twice, while no older row changes.
void TestTropes::roundTripIntoOverlappingDatabase()
{
    // The exporting database: a copy of the fresh one with the fixture.
    QTemporaryDir tmp;
    const QString sourcePath = tmp.filePath(QStringLiteral("source.db"));
    Database source;
    // The exporting database is a copy of the test's database file, with the fixture added.
    QVERIFY(fx::openCopyOfMain(sourcePath, source));
    QVERIFY(fillFixture(source));
    QString error;
    const QByteArray file = TropesExchange::BuildSceneExchange(source, kFixtureScene, &error);
    QVERIFY2(!file.isEmpty(), qPrintable(error));
    const QString path = tmp.filePath(QStringLiteral("scene.js"));
    QVERIFY(writeFile(path, file));

    // The importing database holds scene 7 and tropes that name it.
    QVERIFY(fillOverlapping(db()));
    // Rows 1 to 8 as they were before the imports.
    const QList<QVariantList> before = allRows(db(), 8, 8);
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QCOMPARE(p->btnImport->text(), QStringLiteral("Import"));
    // Two answers for two imports of the same file.
    env->modal.fileAnswers << path << path;
    click(p->btnImport);
    click(p->btnImport);
    // No message after an import; the list is reloaded with the new scenes.
    QCOMPARE(env->modal.ofKind(QStringLiteral("open")).size(), 2);
    QCOMPARE(env->modal.messages(), QStringList());
    // 8 older scenes plus two imports make 10 rows; the imported caption sorts first.
    QCOMPARE(p->lbScenes->topLevelItemCount(), 10);
    QCOMPARE(rows(p->lbScenes).first(), QStringLiteral("Act 1: The duel: part two|Swords & \"Shields\"|2"));
    QCOMPARE(p->id(), 0);

    // The imports got new keys above 8, not the file's 7.
    const QueryResult added = db().select(QStringLiteral("SELECT id FROM TropeScenes WHERE id>8 ORDER BY id"));
    QCOMPARE(added.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const qint64 id = added.integer(i, QStringLiteral("id"));
        QCOMPARE(sceneOf(db(), id), sceneOf(source, kFixtureScene));
        // Each imported copy equals the source, both tropes in order.
        QCOMPARE(tropesOf(db(), id), tropesOf(source, kFixtureScene));
    }
    QCOMPARE(tropesOf(db(), added.integer(0, "id")).size(), 2);
    // Older rows stay as they were: scene 7 here keeps only its own trope.
    QCOMPARE(allRows(db(), 8, 8), before);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes WHERE TropeScenes_id=7")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes WHERE id>8 AND TropeScenes_id<=8")), 0);

    // A scene without tropes comes over alone.
    QVERIFY(source.exec(QStringLiteral("DELETE FROM TropeTropes WHERE TropeScenes_id=8")));
    const QByteArray bare = TropesExchange::BuildSceneExchange(source, 8, &error);
    // The tropes member is then an empty text.
    QCOMPARE(QJsonDocument::fromJson(bare).object().value("TropeTropes").toString(), QString());
    const TropesExchange::ImportResult r = TropesExchange::ImportSceneExchange(db(), bare);
    // The direct import succeeds with no tropes.
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.tropes, 0);
    QCOMPARE(sceneOf(db(), r.sceneId), sceneOf(source, 8));
}

// Files the import must refuse: each row names the file and the beginnings of the texts shown, in
// order.
void TestTropes::refusedFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("file");   // empty: the open dialog is cancelled
    QTest::addColumn<QStringList>("shown"); // beginnings of the texts shown, in order

    const QByteArray good = readFile(QStringLiteral(VLM_FIXTURES "/tropes_exchange.js"));
    QVERIFY(!good.isEmpty());
    const QString format = QStringLiteral("Ooops - the format of the input file is not correct!");
    // A refused member shows a database error, then a caution naming the table it came from.
    const auto corrupt = [](bool scene, const QString& reason) {
        return QStringList{"DB Error: " + reason,
                           QStringLiteral("Error while importing | Import for table '%1' seems to be corrupt.")
                               .arg(scene ? "TropeScenes" : "TropTropes")};
    };
    // The two scripts of the good file, so a row can change one of them.
    const QString sceneScript = QJsonDocument::fromJson(good).object().value("TropeScenes").toString();
    const QString tropeScript = QJsonDocument::fromJson(good).object().value("TropeTropes").toString();

    QTest::newRow("cancelled") << QByteArray() << QStringList{};
    // Half of the file is not valid JSON.
    QTest::newRow("not JSON") << good.left(good.size() / 2) << QStringList{format};
    QTest::newRow("blank file") << QByteArray(" \n") << QStringList{format};
    QTest::newRow("an array") << QByteArray("[\"TropeScenes\", \"TropeTropes\"]\n") << QStringList{format};
    // A member that is a number, not a text.
    QTest::newRow("member not text") << withMember(good, "TropeTropes", 3) << QStringList{format};
    // The writer picked some other file: nothing comes in, and a box says so.
    const QStringList notInput{QStringLiteral("Ooops - this seems not to be the correct input!")};
    // Rows whose names begin "lacks" remove a member and show the wrong-input message; the test
    // below ties the reload to those names.
    QTest::newRow("lacks TropeTropes") << withMember(good, "TropeTropes", QJsonValue::Undefined) << notInput;
    QTest::newRow("lacks TropeScenes") << withMember(good, "TropeScenes", QJsonValue::Undefined) << notInput;
    QTest::newRow("lacks both (an idea file)")
        << readFile(QStringLiteral(VLM_FIXTURES "/idea_exchange.js")) << notInput;
    // The scene member must hold exactly one scene.
    QTest::newRow("no scene row") << withMember(good, "TropeScenes", "") << corrupt(true, "the member holds no scene");
    QTest::newRow("two scene rows") << withMember(good, "TropeScenes", sceneScript.repeated(2))
                                    << corrupt(true, "the member holds 2 scenes, not one");
    QTest::newRow("another statement kind")
        << withMember(good, "TropeTropes", tropeScript + "DELETE FROM \"TropeScenes\";\n")
        << corrupt(false, "INSERT script refused at line 4: a statement must begin with");
    // A statement that is not an INSERT is refused at its line.
    QTest::newRow("a DROP in the scene") << withMember(good, "TropeScenes", "DROP TABLE \"TropeTropes\";\n")
                                         << corrupt(true, "INSERT script refused at line 1");
    // An INSERT for another table inside the tropes member.
    QTest::newRow("another table")
        << withMember(good, "TropeTropes", "INSERT INTO \"TropeScenes\" (\"id\", \"scene\") VALUES (NULL, 'x');\n")
        << corrupt(false, "INSERT script refused at line 1: the statement is for table \"TropeScenes\", not "
                          "\"TropeTropes\"");
    QTest::newRow("the dictionary") << withMember(
                                           good, "TropeScenes",
                                           "INSERT INTO \"Dictionary\" (\"id\", \"fldName\") VALUES (NULL, 'x');\n")
                                    << corrupt(true, "INSERT script refused at line 1");
    // The database's own error for an unknown column is passed on.
    QTest::newRow("unknown column in a trope")
        << withMember(good, "TropeTropes",
                      tropeScript + "INSERT INTO \"TropeTropes\" (\"id\", \"nosuch\") VALUES (NULL, 1);\n")
        << corrupt(false, "table TropeTropes has no column named nosuch");
    QTest::newRow("unknown column in the scene")
        << withMember(good, "TropeScenes", "INSERT INTO \"TropeScenes\" (\"id\", \"nosuch\") VALUES (NULL, 1);\n")
        << corrupt(true, "table TropeScenes has no column named nosuch");
    // Keys must be NULL, so the database gives each row a new one.
    QTest::newRow("an explicit id") << withMember(good, "TropeTropes",
                                                  "INSERT INTO \"TropeTropes\" (\"id\", \"trope\") VALUES (1, 'y');\n")
                                    << corrupt(false,
                                               "INSERT script refused at line 1: the column \"id\" must be NULL");
    // A whole number beyond 64 bits is refused instead of being rounded.
    QTest::newRow("whole number beyond 64 bits")
        << withMember(good, "TropeTropes",
                      tropeScript +
                          "INSERT INTO \"TropeTropes\" (\"id\", \"nr\") VALUES (NULL, 99999999999999999999999999);\n")
        << corrupt(false,
                   "INSERT script refused at line 4: the whole number 99999999999999999999999999 does not fit 64 bits");
    // The line below only works if the good file holds this text.
    QVERIFY(good.contains("'Runs'"));
    // An unpaired surrogate escape inside a text is refused.
    QTest::newRow("unpaired surrogate escape")
        << QByteArray(good).replace("'Runs'", "'Runs\\udfff'")
        << corrupt(false, "INSERT script refused at line 2: the script contains the unpaired surrogate \\udfff");
}

// Each refused file leaves the database file byte for byte as it was, and shows the expected
// texts.
void TestTropes::refusedFilesChangeNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, shown);
    QVERIFY(fillOverlapping(db()));
    const QString dbFile = Globals::db->path();
    // A hash of the database file from before the import.
    const QByteArray before = fileHash(dbFile);
    QTemporaryDir tmp;
    // An empty file column means the open dialog gets no answer and is cancelled.
    if (!file.isEmpty()) {
        const QString path = tmp.filePath(QStringLiteral("refused.js"));
        QVERIFY(writeFile(path, file));
        env->modal.fileAnswers << path;
    }
    env->modal.expectBoxes(int(shown.size()));

    // The import entry without a parent window; its result tells whether the list must be
    // reloaded.
    const bool reload = TropesExchange::ImportScene(nullptr);

    QStringList seen;
    // Plain boxes give their message; caution boxes their message and explanation joined by " | ".
    for (const ModalRecord& r : std::as_const(env->modal.records))
        if (r.kind == QLatin1String("plain"))
            seen << r.message;
        else if (r.kind == QLatin1String("caution"))
            seen << r.message + " | " + r.explanation;
    QCOMPARE(seen.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i)
        QVERIFY2(seen[i].startsWith(shown[i]), qPrintable(seen[i]));
    // Only a file that lacks a member asks for the list to be reloaded.
    QCOMPARE(reload, QByteArray(QTest::currentDataTag()).startsWith("lacks"));
    // No transaction is left open.
    QVERIFY(!Globals::db->inTransaction());
    QCOMPARE(fileHash(dbFile), before);
}

// Thousands of tropes with texts built to upset a statement reader come over unchanged, however
// the file spells them.
void TestTropes::largeSceneComesOverExactly()
{
    // Thousands of tropes whose texts look like the ends of statements,
    // quotes, escapes and letters beyond ASCII, one of them longer than the
    // pieces the file is read in: each comes over as it was, whether the
    // file is the exporter's or spells every such character as an escape.
    QTemporaryDir tmp;
    const QString sourcePath = tmp.filePath(QStringLiteral("source.db"));
    Database source;
    QVERIFY(fx::openCopyOfMain(sourcePath, source));
    QVERIFY(fillFixture(source));
    // Texts like a statement's end, quotes and backslashes, control characters, non-ASCII letters
    // with a line separator, doubled apostrophes and an empty text.
    const QStringList hostile{QStringLiteral("');\nINSERT INTO \"TropeTropes\" (\"id\") VALUES (NULL);\n"),
                              QStringLiteral("it's \"quoted\" \\ back\\slash / slash"),
                              QStringLiteral("crlf\r\nand tab\t, form feed\f"),
                              QStringLiteral("Grüße – 日本 🎭\u2028"),
                              QStringLiteral("''"),
                              QString()};
    // One prepared statement reused for every row: bind, step, reset.
    Statement insert(source, QStringLiteral("INSERT INTO TropeTropes (TropeScenes_id, nr, trope, outcome, "
                                            "outcomeybna, devfrom, devto, features) VALUES (9, ?, ?, ?, ?, ?, ?, ?)"));
    QVERIFY(source.exec(QStringLiteral("INSERT INTO TropeScenes (id, scene) VALUES (9, 'Long')")));
    const int tropes = 3000;
    for (int i = 0; i < tropes; ++i) {
        // Trope 1500's features repeat a statement's end 4000 times, a text longer than the pieces
        // the file is read in.
        const QString features = i == 1500 ? QStringLiteral("line ');\n").repeated(4000) : hostile[i % 6];
        // Position i + 1; the texts rotate through the six, the outcome code cycles 0 to 2 and
        // devto stays NULL.
        QVERIFY(insert.bind({i + 1, hostile[i % 6] + QString::number(i), hostile[(i + 1) % 6], i % 3,
                             hostile[(i + 2) % 6], QVariant(), features}));
        insert.next();
        QVERIFY2(insert.ok(), qPrintable(insert.error()));
        insert.reset();
    }
    QString error;
    const QByteArray file = TropesExchange::BuildSceneExchange(source, 9, &error);
    // More than 200,000 bytes shows that every trope was exported.
    QVERIFY2(file.size() > 200000, qPrintable(error));
    const QString tropeScript = QJsonDocument::fromJson(file).object().value("TropeTropes").toString();

    QByteArray escaped = "{";
    const QJsonObject members = QJsonDocument::fromJson(file).object();
    for (auto it = members.begin(); it != members.end(); ++it) {
        escaped += (it == members.begin() ? "\"" : ",\"") + it.key().toUtf8() + "\":\"";
        // A character beyond 16 bits reaches this loop as two surrogates, each escaped, and JSON
        // reads the pair back as one.
        for (const QChar c : it.value().toString()) {
            if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != QLatin1Char('"') && c != QLatin1Char('\\') &&
                c != QLatin1Char('/') && c != QLatin1Char('\''))
                escaped += char(c.unicode());
            else
                escaped += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
        }
        escaped += '"';
    }
    escaped += "}";
    // Both spellings hold the same members.
    QCOMPARE(QJsonDocument::fromJson(escaped).object(), members);

    // Both the exporter's file and the escaped one must give the same 3000 tropes.
    for (const QByteArray& spelling : {file, escaped}) {
        const TropesExchange::ImportResult r = TropesExchange::ImportSceneExchange(db(), spelling);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.tropes, tropes);
        QCOMPARE(tropesOf(db(), r.sceneId), tropesOf(source, 9));
    }

    // A statement refused deep in the script is named by its line, line ends
    // inside the texts counted.
    const QString dbFile = Globals::db->path();
    // The hash again, from before the refused import.
    const QByteArray before = fileHash(dbFile);
    const TropesExchange::ImportResult r = TropesExchange::ImportSceneExchange(
        db(), withMember(file, "TropeTropes", tropeScript + "INSERT INTO \"TropeTropes\" (\"id\") VALUES (7);\n"));
    QCOMPARE(r.status, TropesExchange::ImportResult::Status::TableFailed);
    // Its line is one past the script's line ends, those inside texts counted.
    QCOMPARE(r.error, QStringLiteral("INSERT script refused at line %1: the column \"id\" must be NULL")
                          .arg(tropeScript.count(QLatin1Char('\n')) + 1));
    QCOMPARE(fileHash(dbFile), before);
}

// An import stopped at any of its progress reports changes nothing; stopAt counts up until an
// import is never stopped.
void TestTropes::importStoppedAtAnyReportChangesNothing()
{
    // Told to stop at its first report, its second, and so on: every import
    // that stops changes no byte of the database, until one that is never
    // told to stop goes through.
    QVERIFY(fillOverlapping(db()));
    const QByteArray file = readFile(QStringLiteral(VLM_FIXTURES "/tropes_exchange.js"));
    const QString dbFile = Globals::db->path();
    const QByteArray before = fileHash(dbFile);
    for (int stopAt = 1;; ++stopAt) {
        // Stops the import at report number stopAt and records every value reported.
        fx::StoppingProgress stopping(stopAt);
        const QList<int>& steps = stopping.reported;
        const TropesExchange::ImportResult r = TropesExchange::ImportSceneExchange(db(), file, &stopping.progress);
        QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));
        // Success comes when stopAt is past the last report: all of them were made, the last one
        // the full step count.
        if (r.ok()) {
            QCOMPARE(steps.size(), stopAt - 1);
            QCOMPARE(steps.last(), WorkProgress::kSteps);
            QCOMPARE(r.tropes, 2);
            // One report at the start, one before each trope, one at the end at least.
            QVERIFY(stopAt > 4);
            break;
        }
        // A stopped import reports Cancelled after exactly stopAt reports, gives no scene and
        // leaves no transaction and no byte changed.
        QCOMPARE(r.status, TropesExchange::ImportResult::Status::Cancelled);
        QCOMPARE(steps.size(), stopAt);
        QCOMPARE(r.sceneId, 0);
        QVERIFY(!Globals::db->inTransaction());
        QCOMPARE(fileHash(dbFile), before);
    }
}

// The progress value at which Cancel is pressed: before reading, at the first trope, and after the
// last before the commit.
void TestTropes::cancelInTheProgressWindow_data()
{
    QTest::addColumn<int>("cancelAt"); // the progress value at which Cancel is pressed
    QTest::newRow("before the file is read") << 0;
    QTest::newRow("at the first trope") << 1;
    QTest::newRow("after the last trope, before the commit") << WorkProgress::kSteps;
}

// Cancel in the import's progress window leaves database, list and button as they were; the same
// file then comes in without a cancel.
void TestTropes::cancelInTheProgressWindow()
{
    QFETCH(int, cancelAt);
    QVERIFY(fillOverlapping(db()));
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("scene.js"));
    QVERIFY(writeFile(path, readFile(QStringLiteral(VLM_FIXTURES "/tropes_exchange.js"))));
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    const QStringList listed = rows(p->lbScenes);
    const QString dbFile = Globals::db->path();
    const QByteArray before = fileHash(dbFile);
    env->modal.fileAnswers << path;
    // The progress window's Cancel is pressed once it reaches this value.
    env->modal.cancelProgressAt = cancelAt;

    click(p->btnImport);

    const QList<ModalRecord> windows = env->modal.ofKind(QStringLiteral("progress"));
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows[0].message, QStringLiteral("Importing the scene with its tropes …"));
    // The import reached at least the value where Cancel was pressed.
    QVERIFY(env->modal.progressValues.last() >= cancelAt);
    // Nothing said, nothing new, the file as it was, the list as it was.
    QCOMPARE(env->modal.messages(), QStringList());
    QVERIFY(!Globals::db->inTransaction());
    QCOMPARE(fileHash(dbFile), before);
    QCOMPARE(rows(p->lbScenes), listed);
    QCOMPARE(p->btnImport->text(), QStringLiteral("Import"));

    // Not cancelled, the same file comes in.
    env->modal.clear();
    env->modal.fileAnswers << path;
    click(p->btnImport);
    QCOMPARE(env->modal.progressValues.last(), WorkProgress::kSteps);
    // Not cancelled, the progress reaches the full count and one scene is added.
    QCOMPARE(p->lbScenes->topLevelItemCount(), listed.size() + 1);
}

// A long page is prepared and printed under progress windows, and the PDF holds every trope's
// heading in position order.
void TestTropes::longPagePrintsEveryTrope()
{
    // A scene with hundreds of tropes: its page is prepared under the
    // progress window, printed under another, and the file holds every trope
    // in its order.
    const qint64 s = addScene(QStringLiteral("The long saga"), QStringLiteral("Saga"), 1, QStringLiteral("all"));
    const int tropes = 300;
    // 300 tropes stored in one transaction.
    QVERIFY(db().begin());
    for (int i = 1; i <= tropes; ++i)
        QVERIFY(addTrope(s, i, QStringLiteral("Caption of trope %1").arg(i),
                         QStringLiteral("what comes of trope %1, told in a few more words").arg(i), i % 3,
                         QStringLiteral("calm"), QStringLiteral("storm"),
                         QStringLiteral("features of trope %1\nover two lines").arg(i)));
    QVERIFY(db().commit());
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, s));
    QTemporaryDir out;
    // The print goes to this PDF file.
    env->modal.printToPdf = out.filePath(QStringLiteral("tropes.pdf"));

    click(p->btnPrint);
    PrintPreviewWindow* preview = nullptr;
    // The preview is found among the visible top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<PrintPreviewWindow*>(w); candidate && candidate->isVisible())
            preview = candidate;
    QVERIFY(preview);
    // The page is at least as long as the length from which the long-page path applies.
    QVERIFY(preview->ctPrint1->html().size() >= ctPrint::kLongPage);
    // Button1 prints from the preview.
    preview->Button1->click();
    const QList<ModalRecord> windows = env->modal.ofKind(QStringLiteral("progress"));
    preview->close();
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows[0].message, QStringLiteral("Preparing the preview …"));
    QCOMPARE(windows[1].message, QStringLiteral("Preparing the pages …"));
    QCOMPARE(env->modal.printOutcome, int(PagedPrint::Outcome::Printed));

    // Reading the PDF needs pdftotext; without it the rest is skipped.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess text;
    text.start(pdftotext, {env->modal.printToPdf, QStringLiteral("-")});
    QVERIFY2(fx::waitForEnd(text), qPrintable(fx::childReport(text)));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    qsizetype at = -1;
    // Each heading must come after the one before, so the order is checked along with the
    // presence.
    for (int i = 1; i <= tropes; ++i) {
        const QString heading = QStringLiteral("Trope %1: Caption of trope %1\n").arg(i);
        const qsizetype found = printed.indexOf(heading);
        QVERIFY2(found > at, qPrintable(heading));
        at = found;
    }
}

// ---- The forms' edits not yet stored ------------------------------------------

void TestTropes::everyWayOutAsksAboutEdits_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("answer");
    const QStringList shared{
        QStringLiteral("close cross"),   QStringLiteral("closed by the program"), QStringLiteral("Quit"),
        QStringLiteral("another scene"), QStringLiteral("scene deselected"),      QStringLiteral("search")};
    const QStringList tropeOnly{QStringLiteral("another trope"), QStringLiteral("trope deselected")};
    for (const QString& form : {QStringLiteral("scene"), QStringLiteral("trope")})
        for (const QString& way : form == QLatin1String("scene") ? shared : shared + tropeOnly)
            for (const QString& answer : {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")})
                QTest::addRow("%s form, %s, %s", qPrintable(form), qPrintable(way), qPrintable(answer))
                    << form << way << answer;
}

// Every way out of an edited form asks once, stores only on Save and goes on only when not
// cancelled.
void TestTropes::everyWayOutAsksAboutEdits()
{
    QFETCH(QString, form);
    QFETCH(QString, way);
    QFETCH(QString, answer);
    const Library l = fillLibrary();
    const bool sceneForm = form == QLatin1String("scene");
    const bool closing = closes(way);
    const bool leaves = answer != QLatin1String("Cancel");
    const bool saved = answer == QLatin1String("Save");
    // Quit needs the start window that holds the menu bar.
    QPointer<wStart> start = way == QLatin1String("Quit") ? window.openStart() : nullptr;
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QPointer<QWidget> tropesWindow = p->window();
    QVERIFY(clickRow(p->lbScenes, l.alpha));
    // The scene form is edited in its goal, the trope form in a loaded trope's caption.
    if (sceneForm) {
        retype(p->goal, QStringLiteral("new goal"));
    } else {
        showPage(p->tpSceneTropes, 1);
        QVERIFY(clickRow(p->lbTropes, l.feints));
        retype(p->trope, QStringLiteral("Feints twice"));
    }
    QVERIFY(env->modal.messages().isEmpty());
    // The answer for the save question.
    env->modal.answers << answerNamed(answer);

    takeWayOut(p, l, way);
    QCoreApplication::processEvents(); // the lists catch up with what was stored

    // Asked once, whatever the answer; the other form held nothing to ask about.
    const QString question = sceneForm ? kAskScene : kAskTrope;
    // Asked once; the other form held no edit.
    QCOMPARE(env->modal.messages(), QStringList{question});
    const MessageDialogSpec spec = env->modal.dialogSpecs.value(0);
    // The question's buttons: Save, Discard and a visible Cancel.
    QCOMPARE(spec.actionCaption, QStringLiteral("Save"));
    QCOMPARE(spec.alternateCaption, QStringLiteral("Discard"));
    QVERIFY(spec.cancelVisible);
    // The explanation lists the fields of the form asked about.
    QCOMPARE(spec.explanation, sceneForm ? QStringLiteral("Scene caption, Source, Place, Link, Goal, Tactic or "
                                                          "Annotations changed and are not stored yet.")
                                         : QStringLiteral("Micro strategy, Outcome, Yes-No-N/A or Value shift "
                                                          "changed and are not stored yet."));
    // Stored only on Save, and nothing else with it.
    QCOMPARE(storedText("TropeScenes", "goal", l.alpha),
             sceneForm && saved ? QStringLiteral("new goal") : QStringLiteral("goal A"));
    QCOMPARE(storedText("TropeTropes", "trope", l.feints),
             !sceneForm && saved ? QStringLiteral("Feints twice") : QStringLiteral("Feints"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeScenes")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes")), 2);
    // Quit counts only when not cancelled.
    QCOMPARE(env->modal.quitCount, way == QLatin1String("Quit") && leaves ? 1 : 0);

    // Cancel keeps window, forms, lists and selections as they were.
    if (!leaves) {
        // Cancel: the window, the forms and the lists stay as they were, the
        // list's selection on what the forms show.
        QVERIFY(tropesWindow && tropesWindow->isVisible());
        if (start)
            QVERIFY(start->isVisible());
        QCOMPARE(p->id(), l.alpha);
        QCOMPARE(selectedTag(p->lbScenes), l.alpha);
        QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|A|2", "Beta|B|0"}));
        QCOMPARE(p->btnAction->text(), QStringLiteral("Update!"));
        QCOMPARE(p->goal->text(), sceneForm ? QStringLiteral("new goal") : QStringLiteral("goal A"));
        QCOMPARE(p->idTrope(), sceneForm ? 0 : l.feints);
        QCOMPARE(selectedTag(p->lbTropes), sceneForm ? 0 : l.feints);
        QCOMPARE(p->trope->text(), sceneForm ? QString() : QStringLiteral("Feints twice"));
        QCOMPARE(p->sceneEdits()->edited(), sceneForm);
        QCOMPARE(p->tropeEdits()->edited(), !sceneForm);
        return;
    }
    // The window closed, so nothing more can be read from it.
    if (closing) {
        QVERIFY(!tropesWindow || !tropesWindow->isVisible());
        return;
    }
    // The way out went on: the forms show where it led, with nothing left to ask about.
    QVERIFY(tropesWindow && tropesWindow->isVisible());
    QVERIFY(!p->sceneEdits()->edited());
    QVERIFY(!p->tropeEdits()->edited());
    // Beta is loaded, with the trope form empty.
    if (way == QLatin1String("another scene")) {
        QCOMPARE(p->id(), l.beta);
        QCOMPARE(selectedTag(p->lbScenes), l.beta);
        QCOMPARE(p->scene->text(), QStringLiteral("Beta"));
        QCOMPARE(p->goal->text(), QStringLiteral("goal B"));
        QCOMPARE(p->idTrope(), 0);
        QCOMPARE(p->trope->text(), QString());
        QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|A|2", "Beta|B|0"}));
    } else if (way == QLatin1String("scene deselected") || way == QLatin1String("search")) {
        QCOMPARE(p->id(), 0);
        QVERIFY(p->lbScenes->selectedItems().isEmpty());
        QCOMPARE(p->btnAction->text(), QStringLiteral("Add!"));
        QCOMPARE(p->goal->text(), QString());
        QCOMPARE(p->trope->text(), QString());
        QCOMPARE(rows(p->lbScenes),
                 way == QLatin1String("search") ? QStringList({"Beta|B|0"}) : QStringList({"Alpha|A|2", "Beta|B|0"}));
    } else {
        // Another trope, or none: the scene stays.
        const bool another = way == QLatin1String("another trope");
        QCOMPARE(p->id(), l.alpha);
        QCOMPARE(p->idTrope(), another ? l.runs : 0);
        QCOMPARE(selectedTag(p->lbTropes), another ? l.runs : 0);
        QCOMPARE(p->trope->text(), another ? QStringLiteral("Runs") : QString());
        QCOMPARE(p->btnActionTrope->text(), another ? QStringLiteral("Update!") : QStringLiteral("Add!"));
        QCOMPARE(rows(p->lbTropes), QStringList({saved ? "1|Feints twice|turns" : "1|Feints|turns", "2|Runs|caught"}));
    }
}

// Moving to another scene, or closing, with both forms edited: five answer pairs for each of two
// ways. An empty trope answer means the trope form is never asked.
void TestTropes::anotherSceneAsksAboutBothForms_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("sceneAnswer");
    QTest::addColumn<QString>("tropeAnswer"); // empty: not asked
    for (const char* way : {"another scene", "close cross"}) {
        const QString w = QString::fromLatin1(way);
        QTest::addRow("%s, both saved", way) << w << "Save"
                                             << "Save";
        QTest::addRow("%s, both discarded", way) << w << "Discard"
                                                 << "Discard";
        QTest::addRow("%s, scene saved, trope kept", way) << w << "Save"
                                                          << "Cancel";
        QTest::addRow("%s, scene discarded, trope kept", way) << w << "Discard"
                                                              << "Cancel";
        QTest::addRow("%s, scene kept", way) << w << "Cancel" << QString();
    }
}

// The scene form is asked first, then the trope form that belongs to it, each once.
void TestTropes::anotherSceneAsksAboutBothForms()
{
    QFETCH(QString, way);
    QFETCH(QString, sceneAnswer);
    QFETCH(QString, tropeAnswer);
    const Library l = fillLibrary();
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QPointer<QWidget> tropesWindow = p->window();
    QVERIFY(clickRow(p->lbScenes, l.alpha));
    retype(p->goal, QStringLiteral("new goal"));
    showPage(p->tpSceneTropes, 1);
    QVERIFY(clickRow(p->lbTropes, l.feints));
    retype(p->trope, QStringLiteral("Feints twice"));
    // The second answer is queued only when the trope form should be asked.
    env->modal.answers << answerNamed(sceneAnswer);
    if (!tropeAnswer.isEmpty())
        env->modal.answers << answerNamed(tropeAnswer);

    takeWayOut(p, l, way);
    QCoreApplication::processEvents();

    // The scene first, then the trope that belongs to it, each once.
    const QStringList asked = tropeAnswer.isEmpty() ? QStringList{kAskScene} : QStringList({kAskScene, kAskTrope});
    QCOMPARE(env->modal.messages(), asked);
    QCOMPARE(storedText("TropeScenes", "goal", l.alpha),
             sceneAnswer == QLatin1String("Save") ? QStringLiteral("new goal") : QStringLiteral("goal A"));
    QCOMPARE(storedText("TropeTropes", "trope", l.feints),
             tropeAnswer == QLatin1String("Save") ? QStringLiteral("Feints twice") : QStringLiteral("Feints"));
    // Neither cancelled: the way goes on.
    if (sceneAnswer != QLatin1String("Cancel") && tropeAnswer != QLatin1String("Cancel")) {
        if (closes(way)) {
            QVERIFY(!tropesWindow || !tropesWindow->isVisible());
            return;
        }
        QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|A|2", "Beta|B|0"}));
        QCOMPARE(p->id(), l.beta);
        QCOMPARE(selectedTag(p->lbScenes), l.beta);
        QCOMPARE(p->goal->text(), QStringLiteral("goal B"));
        QCOMPARE(p->idTrope(), 0);
        QVERIFY(!p->sceneEdits()->edited() && !p->tropeEdits()->edited());
        return;
    }
    // Kept: the scene shown as saved or typed (a Discard followed by a
    // Cancel has done nothing); the trope as typed.
    QVERIFY(tropesWindow && tropesWindow->isVisible());
    QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|A|2", "Beta|B|0"}));
    QCOMPARE(p->id(), l.alpha);
    QCOMPARE(selectedTag(p->lbScenes), l.alpha);
    QCOMPARE(p->btnAction->text(), QStringLiteral("Update!"));
    QCOMPARE(p->goal->text(), QStringLiteral("new goal"));
    QCOMPARE(p->sceneEdits()->edited(), sceneAnswer != QLatin1String("Save"));
    QCOMPARE(p->idTrope(), l.feints);
    QCOMPARE(selectedTag(p->lbTropes), l.feints);
    QCOMPARE(p->trope->text(), QStringLiteral("Feints twice"));
    QVERIFY(p->tropeEdits()->edited());
}

// A new scene and a new trope typed for it are saved together when the writer chooses another
// scene.
void TestTropes::newSceneAndTropeSavedTogether()
{
    const Library l = fillLibrary();
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    // Showing the tropes tab with no scene raises one warning.
    env->modal.expectBoxes(1);
    showPage(p->tpSceneTropes, 1);
    type(p->trope, QStringLiteral("Hides"));
    type(p->ctOutcome->ta, QStringLiteral("unseen"));
    click(p->outcomeybna->button(2));
    showPage(p->tpSceneTropes, 0);
    type(p->scene, QStringLiteral("Gamma"));
    type(p->source, QStringLiteral("G"));
    type(p->place, QStringLiteral("p. 3"));
    env->modal.clear();
    // Save for both questions.
    env->modal.answers << DialogButton::Action << DialogButton::Action;

    // Saved as the writer chooses a scene: the new scene, then its trope.
    QVERIFY(clickRow(p->lbScenes, l.beta));
    QCoreApplication::processEvents();

    QCOMPARE(env->modal.messages(), QStringList({kAskScene, kAskTrope}));
    const qint64 gamma = count(QStringLiteral("SELECT id FROM TropeScenes WHERE scene='Gamma'"));
    QVERIFY(gamma > l.beta);
    // The trope is stored under the new scene, at position 1.
    QCOMPARE(storedOrder(gamma), QStringList({"1 Hides"}));
    QCOMPARE(p->id(), l.beta);
    QCOMPARE(selectedTag(p->lbScenes), l.beta);
    QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|A|2", "Beta|B|0", "Gamma|G|1"}));
    QVERIFY(!p->sceneEdits()->edited() && !p->tropeEdits()->edited());
}

// Five ways for each form, plus choosing another trope: 11 rows.
void TestTropes::saveWithAFieldMissingKeepsTheWayClosed_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("way");
    for (const char* way : {"close cross", "Quit", "another scene", "scene deselected", "search"})
        for (const char* form : {"scene", "trope"})
            QTest::addRow("%s form, %s", form, way) << QString::fromLatin1(form) << QString::fromLatin1(way);
    QTest::addRow("trope form, another trope") << QStringLiteral("trope") << QStringLiteral("another trope");
}

// Save with a required field emptied shows that form's message and stops the way out.
void TestTropes::saveWithAFieldMissingKeepsTheWayClosed()
{
    QFETCH(QString, form);
    QFETCH(QString, way);
    const Library l = fillLibrary();
    const bool sceneForm = form == QLatin1String("scene");
    QPointer<wStart> start = way == QLatin1String("Quit") ? window.openStart() : nullptr;
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QPointer<QWidget> tropesWindow = p->window();
    QVERIFY(clickRow(p->lbScenes, l.alpha));
    if (sceneForm) {
        retype(p->goal, QStringLiteral("new goal"));
        // The scene form loses its place, the trope form its outcome.
        retype(p->place, QString());
    } else {
        showPage(p->tpSceneTropes, 1);
        QVERIFY(clickRow(p->lbTropes, l.feints));
        retype(p->trope, QStringLiteral("Feints twice"));
        retype(p->ctOutcome->ta, QString());
    }
    // Action answers Save; the required-fields box is the one more expected.
    env->modal.answers << DialogButton::Action;
    env->modal.expectBoxes(1);

    takeWayOut(p, l, way);
    QCoreApplication::processEvents();

    // The form's own message, and the way out stops there.
    QCOMPARE(env->modal.messages(),
             QStringList({sceneForm ? kAskScene : kAskTrope, QStringLiteral("Please enter necessary fields!")}));
    QCOMPARE(env->modal.dialogSpecs.value(1).explanation,
             sceneForm ? QStringLiteral("Scene caption, Source and Place are obligatory.")
                       : QStringLiteral("Micro strategy, Outcome and Yes-No-N/A is obligatory."));
    // No quit, and both windows still open.
    QCOMPARE(env->modal.quitCount, 0);
    QVERIFY(tropesWindow && tropesWindow->isVisible());
    if (start)
        QVERIFY(start->isVisible());
    QCOMPARE(storedText("TropeScenes", "goal", l.alpha), QStringLiteral("goal A"));
    QCOMPARE(storedText("TropeTropes", "trope", l.feints), QStringLiteral("Feints"));
    QCOMPARE(p->id(), l.alpha);
    QCOMPARE(selectedTag(p->lbScenes), l.alpha);
    QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|A|2", "Beta|B|0"}));
    if (sceneForm) {
        QCOMPARE(p->goal->text(), QStringLiteral("new goal"));
        QCOMPARE(p->place->text(), QString());
    } else {
        QCOMPARE(p->idTrope(), l.feints);
        QCOMPARE(selectedTag(p->lbTropes), l.feints);
        QCOMPARE(p->trope->text(), QStringLiteral("Feints twice"));
        QCOMPARE(p->ctOutcome->ta->toPlainText(), QString());
    }
    // The edited form stays edited; the other does not.
    QVERIFY(p->sceneEdits()->edited() == sceneForm && p->tropeEdits()->edited() == !sceneForm);
}

// No question while the forms show what is stored, after each kind of store and after typing back.
void TestTropes::noQuestionWithoutEdits()
{
    const Library l = fillLibrary();
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QPointer<QWidget> tropesWindow = p->window();

    // After Add! the form keeps the scene just added: no edit.
    type(p->scene, QStringLiteral("Gamma"));
    type(p->source, QStringLiteral("G"));
    type(p->place, QStringLiteral("p. 3"));
    click(p->Sources_id->button(1));
    click(p->btnAction);
    const qint64 gamma = p->id();
    QVERIFY(gamma > l.beta);
    QCOMPARE(p->scene->text(), QStringLiteral("Gamma"));
    QVERIFY(!p->sceneEdits()->edited());
    QVERIFY(clickRow(p->lbScenes, l.alpha));
    QCOMPARE(p->goal->text(), QStringLiteral("goal A"));

    // Typed and typed back: what the form shows is stored.
    retype(p->goal, QStringLiteral("other"));
    retype(p->goal, QStringLiteral("goal A"));
    QVERIFY(clickRow(p->lbScenes, gamma));
    QVERIFY(clickRow(p->lbScenes, l.alpha));

    // After Update! the form is a new scene's again.
    retype(p->goal, QStringLiteral("goal A2"));
    click(p->btnAction);
    QCOMPARE(storedText("TropeScenes", "goal", l.alpha), QStringLiteral("goal A2"));
    QCOMPARE(p->id(), 0);
    QVERIFY(clickRow(p->lbScenes, l.alpha));

    // The trope form: Add! and Update! both leave an empty form, no edit.
    showPage(p->tpSceneTropes, 1);
    type(p->trope, QStringLiteral("Hides"));
    type(p->ctOutcome->ta, QStringLiteral("unseen"));
    click(p->outcomeybna->button(2));
    // Add! and Update! both leave an empty trope form.
    click(p->btnActionTrope);
    const qint64 hides = count(QStringLiteral("SELECT MAX(id) FROM TropeTropes"));
    QVERIFY(hides > l.runs);
    QCOMPARE(storedText("TropeTropes", "trope", hides), QStringLiteral("Hides"));
    QCOMPARE(p->idTrope(), 0);
    QCOMPARE(p->trope->text(), QString());
    QVERIFY(!p->tropeEdits()->edited());
    QVERIFY(clickRow(p->lbTropes, l.feints));
    retype(p->trope, QStringLiteral("Feints left"));
    click(p->btnActionTrope);
    QCOMPARE(storedText("TropeTropes", "trope", l.feints), QStringLiteral("Feints left"));
    QCOMPARE(p->idTrope(), 0);
    QVERIFY(clickRow(p->lbTropes, l.runs));

    // The features store themselves as typed: no edit of the trope form.
    showPage(p->tpTrope, 1);
    // The features store as they are typed: no edit of the trope form.
    type(p->ctFeatures->ta, QStringLiteral("quick"));
    QCOMPARE(storedText("TropeTropes", "features", l.runs), QStringLiteral("quick"));
    QVERIFY(clickRow(p->lbTropes, hides));
    search(p, QStringLiteral("Beta"));
    QVERIFY(clickRow(p->lbScenes, l.beta));
    // No box was raised anywhere above.
    QVERIFY(env->modal.records.isEmpty());

    // An edit now is asked about as the window closes.
    showPage(p->tpSceneTropes, 0);
    // A real edit, asked about when the window closes; Discard leaves Beta's tactic empty.
    retype(p->tactic, QStringLiteral("patience"));
    env->modal.answers << DialogButton::Alternate;
    p->window()->windowHandle()->close();
    QCOMPARE(env->modal.messages(), QStringList{kAskScene});
    QVERIFY(!tropesWindow || !tropesWindow->isVisible());
    QCOMPARE(storedText("TropeScenes", "tactic", l.beta), QString());
}

// Save, Discard or Cancel for the trope form's question.
void TestTropes::sceneUpdateAsksAboutTheTropeForm_data()
{
    QTest::addColumn<QString>("answer");
    for (const char* answer : {"Save", "Discard", "Cancel"})
        QTest::newRow(answer) << QString::fromLatin1(answer);
}

// Update! stores the scene, then asks only about the trope form before clearing both forms.
void TestTropes::sceneUpdateAsksAboutTheTropeForm()
{
    QFETCH(QString, answer);
    const Library l = fillLibrary();
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, l.alpha));
    showPage(p->tpSceneTropes, 1);
    QVERIFY(clickRow(p->lbTropes, l.feints));
    retype(p->trope, QStringLiteral("Feints twice"));
    showPage(p->tpSceneTropes, 0);
    retype(p->goal, QStringLiteral("goal A2"));
    env->modal.answers << answerNamed(answer);

    // Update! stores the scene, then would show a new scene's form without
    // the trope form's edits.
    click(p->btnAction);
    QCoreApplication::processEvents();

    QCOMPARE(env->modal.messages(), QStringList{kAskTrope});
    QCOMPARE(storedText("TropeScenes", "goal", l.alpha), QStringLiteral("goal A2"));
    QCOMPARE(storedText("TropeTropes", "trope", l.feints),
             answer == QLatin1String("Save") ? QStringLiteral("Feints twice") : QStringLiteral("Feints"));
    QVERIFY(!p->sceneEdits()->edited());
    // Cancel keeps the stored scene shown and the trope form's edit.
    if (answer == QLatin1String("Cancel")) {
        // The scene stays shown, stored; the trope form keeps its edits.
        QCOMPARE(p->id(), l.alpha);
        QCOMPARE(selectedTag(p->lbScenes), l.alpha);
        QCOMPARE(p->btnAction->text(), QStringLiteral("Update!"));
        QCOMPARE(p->goal->text(), QStringLiteral("goal A2"));
        QCOMPARE(p->idTrope(), l.feints);
        QCOMPARE(p->trope->text(), QStringLiteral("Feints twice"));
        QVERIFY(p->tropeEdits()->edited());
    } else {
        QCOMPARE(p->id(), 0);
        QVERIFY(p->lbScenes->selectedItems().isEmpty());
        QCOMPARE(p->goal->text(), QString());
        QCOMPARE(p->trope->text(), QString());
        QVERIFY(!p->tropeEdits()->edited());
    }
}

// A new trope typed before its scene exists stays through the scene's Add! and is then stored
// under it.
void TestTropes::newTropeTypedBeforeItsSceneStays()
{
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    env->modal.expectBoxes(1);
    showPage(p->tpSceneTropes, 1);
    QCOMPARE(env->modal.messages(), QStringList({"Please add or select a scene first."}));
    type(p->trope, QStringLiteral("Hides"));
    type(p->ctOutcome->ta, QStringLiteral("unseen"));
    click(p->outcomeybna->button(2));
    showPage(p->tpSceneTropes, 0);
    type(p->scene, QStringLiteral("Gamma"));
    type(p->source, QStringLiteral("G"));
    type(p->place, QStringLiteral("p. 3"));

    // Adding the scene keeps the trope typed for it, still to be stored.
    click(p->btnAction);
    const qint64 gamma = p->id();
    QVERIFY(gamma > 0);
    QCOMPARE(p->trope->text(), QStringLiteral("Hides"));
    QCOMPARE(p->ctOutcome->ta->toPlainText(), QStringLiteral("unseen"));
    QCOMPARE(p->outcomeybna->SelectedIndex(), 2);
    QCOMPARE(p->btnActionTrope->text(), QStringLiteral("Add!"));
    QVERIFY(!p->sceneEdits()->edited());
    QVERIFY(p->tropeEdits()->edited());
    showPage(p->tpSceneTropes, 1);
    click(p->btnActionTrope);
    QCOMPARE(storedOrder(gamma), QStringList({"1 Hides"}));
    QCOMPARE(rows(p->lbScenes), QStringList({"Gamma|G|1"}));
    // The tab warning at the start was the only box.
    QCOMPARE(env->modal.messages().size(), 1);
}

// Trope stores keep what is typed into the scene form, while the scene's count follows.
void TestTropes::tropeStoresKeepTheSceneForm()
{
    const Library l = fillLibrary();
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QPointer<QWidget> tropesWindow = p->window();
    QVERIFY(clickRow(p->lbScenes, l.alpha));
    retype(p->goal, QStringLiteral("new goal"));

    // A trope added, updated and deleted: the scene's count follows, and the
    // scene form keeps what was typed into it.
    showPage(p->tpSceneTropes, 1);
    type(p->trope, QStringLiteral("Hides"));
    type(p->ctOutcome->ta, QStringLiteral("unseen"));
    click(p->outcomeybna->button(2));
    click(p->btnActionTrope);
    QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|A|3", "Beta|B|0"}));
    QCOMPARE(p->goal->text(), QStringLiteral("new goal"));
    // The highest trope id is the one just added.
    QVERIFY(clickRow(p->lbTropes, count(QStringLiteral("SELECT MAX(id) FROM TropeTropes"))));
    retype(p->trope, QStringLiteral("Hides well"));
    click(p->btnActionTrope);
    QCOMPARE(p->goal->text(), QStringLiteral("new goal"));
    QVERIFY(clickRow(p->lbTropes, l.runs));
    env->modal.answers << DialogButton::Action;
    click(p->btnDeleteTrope);
    QCOMPARE(rows(p->lbScenes), QStringList({"Alpha|A|2", "Beta|B|0"}));
    QCOMPARE(p->goal->text(), QStringLiteral("new goal"));
    QCOMPARE(selectedTag(p->lbScenes), l.alpha);
    QVERIFY(p->sceneEdits()->edited());

    // The close asks about the scene form once; Save stores the goal.
    env->modal.answers << DialogButton::Action;
    p->window()->windowHandle()->close();
    QCOMPARE(env->modal.messages().count(kAskScene), 1);
    QCOMPARE(storedText("TropeScenes", "goal", l.alpha), QStringLiteral("new goal"));
    QVERIFY(!tropesWindow || !tropesWindow->isVisible());
}

// Save, Discard or Cancel for the question a drop raises.
void TestTropes::dropAsksAboutTropeEdits_data()
{
    QTest::addColumn<QString>("answer");
    for (const char* answer : {"Save", "Discard", "Cancel"})
        QTest::newRow(answer) << QString::fromLatin1(answer);
}

// A drop with an edited trope asks first; Cancel takes the drop back, other answers store it and
// empty the trope form.
void TestTropes::dropAsksAboutTropeEdits()
{
    QFETCH(QString, answer);
    const Library l = fillLibrary();
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, l.alpha));
    showPage(p->tpSceneTropes, 1);
    QVERIFY(clickRow(p->lbTropes, l.runs));
    retype(p->trope, QStringLiteral("Runs away"));
    env->modal.answers << answerNamed(answer);

    // The order stored at the drop ends with no trope in the form.
    QVERIFY(p->lbTropes->moveRow(1, 0));

    QCOMPARE(env->modal.messages(), QStringList{kAskTrope});
    QCOMPARE(p->DragPosition, -1);
    if (answer == QLatin1String("Cancel")) {
        // The drop is taken back; the form keeps its edits.
        QCOMPARE(storedOrder(l.alpha), QStringList({"1 Feints", "2 Runs"}));
        QCOMPARE(rows(p->lbTropes), QStringList({"1|Feints|turns", "2|Runs|caught"}));
        QCOMPARE(p->idTrope(), l.runs);
        QCOMPARE(selectedTag(p->lbTropes), l.runs);
        QCOMPARE(p->trope->text(), QStringLiteral("Runs away"));
        QVERIFY(p->tropeEdits()->edited());
        return;
    }
    // Runs' caption as stored: the edit after Save, the old one after Discard.
    const QString runs = answer == QLatin1String("Save") ? QStringLiteral("Runs away") : QStringLiteral("Runs");
    QCOMPARE(storedOrder(l.alpha), QStringList({"1 " + runs, "2 Feints"}));
    QCOMPARE(rows(p->lbTropes), QStringList({"1|" + runs + "|caught", "2|Feints|turns"}));
    QCOMPARE(p->idTrope(), 0);
    QCOMPARE(p->trope->text(), QString());
    QVERIFY(!p->tropeEdits()->edited());
}

// An import keeps the new-scene form as typed and does not ask; the typed fields stay an edit.
void TestTropes::importLeavesTheNewSceneForm()
{
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QPointer<QWidget> tropesWindow = p->window();
    type(p->scene, QStringLiteral("Gamma"));
    type(p->goal, QStringLiteral("to get home"));

    // The import lists the new scene and leaves the form as typed: nothing asked.
    env->modal.fileAnswers << QStringLiteral(VLM_FIXTURES "/tropes_exchange.js");
    click(p->btnImport);
    QCOMPARE(env->modal.messages(), QStringList());
    QCOMPARE(p->lbScenes->topLevelItemCount(), 1);
    QCOMPARE(p->id(), 0);
    QCOMPARE(p->scene->text(), QStringLiteral("Gamma"));
    QCOMPARE(p->goal->text(), QStringLiteral("to get home"));
    QCOMPARE(p->btnAction->text(), QStringLiteral("Add!"));

    // What was typed is still an edit: choosing the imported scene asks.
    env->modal.answers << DialogButton::Cancel;
    // The imported scene is the first row; Cancel keeps the typed form and selects nothing.
    QVERIFY(clickRow(p->lbScenes, p->lbScenes->topLevelItem(0)->data(0, Qt::UserRole).toLongLong()));
    QCOMPARE(env->modal.messages(), QStringList{kAskScene});
    QCOMPARE(p->id(), 0);
    QVERIFY(p->lbScenes->selectedItems().isEmpty());
    QCOMPARE(p->scene->text(), QStringLiteral("Gamma"));
    env->modal.answers << DialogButton::Alternate;
    // Closing asks again; Alternate discards, so only the imported scene is stored.
    p->window()->windowHandle()->close();
    QCOMPARE(env->modal.messages(), QStringList({kAskScene, kAskScene}));
    QVERIFY(!tropesWindow || !tropesWindow->isVisible());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeScenes")), 1);
}

// Steps that load, import, choose or deselect, and the source whose label and hint show at the
// end.
void TestTropes::placeHintFollowsTheSourceShown_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("source"); // whose label and hint show at the end
    const QString book = QStringLiteral("book"), movie = QStringLiteral("movie");
    QTest::newRow("opened") << QStringList() << book;
    QTest::newRow("imported, form as opened") << QStringList{"import"} << book;
    QTest::newRow("movie chosen, then imported") << QStringList{"choose movie", "import"} << movie;
    QTest::newRow("movie scene loaded") << QStringList{"movie scene"} << movie;
    QTest::newRow("book scene after a movie scene") << QStringList{"movie scene", "book scene"} << book;
    QTest::newRow("book scene after an import") << QStringList{"import", "book scene"} << book;
    QTest::newRow("cleared after a movie scene") << QStringList{"movie scene", "deselect"} << book;
    QTest::newRow("cleared after a book scene") << QStringList{"book scene", "deselect"} << book;
}

// The place label and its hint follow the source choice shown, however the form got there.
void TestTropes::placeHintFollowsTheSourceShown()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, source);
    const qint64 bookScene = addScene(QStringLiteral("The letter"), QStringLiteral("Novel"), 1,
                                      QStringLiteral("ch. 3"));
    const qint64 movieScene = addScene(QStringLiteral("The chase"), QStringLiteral("Film"), 2, QStringLiteral("0:42"));
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    // Runs each step in order.
    for (const QString& step : steps) {
        if (step == QLatin1String("import")) {
            env->modal.fileAnswers << QStringLiteral(VLM_FIXTURES "/tropes_exchange.js");
            click(p->btnImport);
        } else if (step == QLatin1String("choose movie")) {
            click(p->Sources_id->button(1));
        } else if (step == QLatin1String("deselect")) {
            // A Ctrl-click on the shown scene deselects it.
            QVERIFY(clickRow(p->lbScenes, p->id(), Qt::ControlModifier));
            QCOMPARE(p->id(), 0);
        } else {
            const qint64 id = step == QLatin1String("book scene") ? bookScene : movieScene;
            QVERIFY(clickRow(p->lbScenes, id));
            QCOMPARE(p->id(), id);
        }
    }
    // The chosen caption, in lower case, names the source in the label.
    QCOMPARE(p->Sources_id->SelectedCaption().toLower(), source);
    QCOMPARE(p->lblPlaceSource->text(), QStringLiteral("Place in ") + source);
    QCOMPARE(p->place->placeholderText(), source == QLatin1String("book") ? QStringLiteral("Chapter, page from - to")
                                                                          : QStringLiteral("Time in movie from - to"));
}

// Each way back to a new scene and how the scene's explanation names it.
void TestTropes::waysBackToANewSceneAreTold_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("told"); // how the scene's explanation names it
    QTest::newRow("Update!") << QStringLiteral("Update!") << QStringLiteral("<b>Update!</b>");
    QTest::newRow("a search") << QStringLiteral("search") << QStringLiteral("search");
    QTest::newRow("Ctrl+click") << QStringLiteral("Ctrl+click")
                                << QStringLiteral("hold Ctrl and click the open scene in the list");
}

// With 40 scenes the list scrolls, so the explanation must name each way back to a new scene, and
// each must work.
void TestTropes::waysBackToANewSceneAreTold()
{
    // With the list full there is no empty row to click: the scene's
    // explanation tells the ways back to a new scene, and each works.
    QFETCH(QString, way);
    QFETCH(QString, told);
    // The 40 scenes are stored in one transaction.
    QVERIFY(db().begin());
    qint64 shown = 0;
    for (int i = 1; i <= 40; ++i)
        shown = addScene(QStringLiteral("Scene %1").arg(i), QStringLiteral("Saga"), 1, QStringLiteral("p. %1").arg(i));
    QVERIFY(db().commit());
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, shown));
    // The scroll bar can move, so the list has no empty space to click.
    QVERIFY(p->lbScenes->verticalScrollBar()->maximum() > 0);
    // The explanation text is read from the Dictionary table by its key.
    const QString explanation = fx::value(QStringLiteral("SELECT content FROM Dictionary WHERE fldName=?"),
                                          {QStringLiteral("TropesSceneData")})
                                    .toString();
    QVERIFY2(explanation.contains(QStringLiteral("To start a new scene while one is open")), qPrintable(explanation));
    QVERIFY(explanation.contains(told));

    // Update!, a search, or a Ctrl-click on the shown scene.
    if (way == QLatin1String("Update!"))
        click(p->btnAction);
    else if (way == QLatin1String("search"))
        search(p, QStringLiteral("Scene 4"));
    else
        QVERIFY(clickRow(p->lbScenes, shown, Qt::ControlModifier));
    QCOMPARE(p->id(), 0);
    QCOMPARE(p->btnAction->text(), QStringLiteral("Add!"));
    QVERIFY(p->scene->text().isEmpty());
    QVERIFY(p->lbScenes->selectedItems().isEmpty());
}

// The page of 2000 tropes is made step by step under the preview's progress window; a Cancel
// closes the preview.
void TestTropes::longPageIsMadeUnderTheProgressWindow()
{
    // The page of a scene with many tropes is made under the preview's
    // progress window, a few tropes a step: Cancel while it is made closes
    // the preview, and the page is never read.
    const qint64 s = addScene(QStringLiteral("The long saga"), QStringLiteral("Saga"), 1, QStringLiteral("all"));
    QVERIFY(db().begin());
    for (int i = 1; i <= 2000; ++i)
        QVERIFY(addTrope(s, i, QStringLiteral("Trope %1").arg(i), QStringLiteral("what comes of it"), 0));
    QVERIFY(db().commit());
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QVERIFY(clickRow(p->lbScenes, s));
    int steps = 0;
    bool previewFirst = true;
    // Counts the progress calls and checks at each that the preview is already visible.
    env->modal.onProgress = [&](int) {
        ++steps;
        bool open = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            open = open || (qobject_cast<PrintPreviewWindow*>(w) && w->isVisible());
        previewFirst = previewFirst && open;
    };
    // Cancel is pressed at progress value 2.
    env->modal.cancelProgressAt = 2;
    click(p->btnPrint);
    QVERIFY(previewFirst);
    QCOMPARE(env->modal.ofKind(QStringLiteral("progress")).size(), 1);
    // Cancelled at the second step of the making: nothing more was made.
    QCOMPARE(env->modal.progressValues, (QList<int>{0, 1, 2}));
    QCOMPARE(steps, 3);
    // Windows scheduled for deletion are deleted before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<PrintPreviewWindow*>(w) || !w->isVisible());
}

// Defines main, which creates the application and runs every private slot of TestTropes.
QTEST_MAIN(TestTropes)
void TestTropes::newTropeFeaturesAreEdits_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("answer");
    for (const char* way : {"close cross", "Quit", "another scene", "scene deselected", "search"})
        for (const char* answer : {"Discard", "Cancel"})
            QTest::addRow("%s, %s", way, answer) << QString::fromLatin1(way) << QString::fromLatin1(answer);
}

// Features typed alone for a new trope are an edit, asked about on every way out and never stored.
void TestTropes::newTropeFeaturesAreEdits()
{
    QFETCH(QString, way);
    QFETCH(QString, answer);
    const Library l = fillLibrary();
    QPointer<wStart> start = way == QLatin1String("Quit") ? window.openStart() : nullptr;
    ctTropes* p = window.openPanel<wTropes, ctTropes>();
    QVERIFY(p);
    QPointer<QWidget> tropesWindow = p->window();
    QVERIFY(clickRow(p->lbScenes, l.alpha));
    // Only the features of a new trope.
    showPage(p->tpSceneTropes, 1);
    showPage(p->tpTrope, 1);
    type(p->ctFeatures->ta, QStringLiteral("misdirection"));
    // The features alone make the form edited.
    QVERIFY(p->tropeEdits()->edited());
    env->modal.answers << answerNamed(answer);

    takeWayOut(p, l, way);
    QCoreApplication::processEvents();

    QCOMPARE(env->modal.messages(), QStringList{kAskTrope});
    // The explanation now also names the features.
    QCOMPARE(env->modal.dialogSpecs.value(0).explanation,
             QStringLiteral("Micro strategy, Outcome, Yes-No-N/A, Value shift or Essential features changed and are "
                            "not stored yet."));
    // No trope gained features.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TropeTropes WHERE features<>''")), 0);
    if (answer == QLatin1String("Cancel")) {
        QVERIFY(tropesWindow && tropesWindow->isVisible());
        QCOMPARE(p->id(), l.alpha);
        QCOMPARE(selectedTag(p->lbScenes), l.alpha);
        QCOMPARE(p->ctFeatures->ta->toPlainText(), QStringLiteral("misdirection"));
        QVERIFY(p->tropeEdits()->edited());
        return;
    }
    if (closes(way)) {
        QVERIFY(!tropesWindow || !tropesWindow->isVisible());
        return;
    }
    // Let go of with the scene: nothing of it waits for the next trope, and
    // a trope added now under another scene stores only what it shows.
    QCOMPARE(p->ctFeatures->ta->toPlainText(), QString());
    QVERIFY(!p->tropeEdits()->edited());
    QVERIFY(clickRow(p->lbScenes, l.beta));
    showPage(p->tpSceneTropes, 1);
    type(p->trope, QStringLiteral("Waits"));
    type(p->ctOutcome->ta, QStringLiteral("late"));
    click(p->outcomeybna->button(2));
    click(p->btnActionTrope);
    QCOMPARE(db().selectValue(QStringLiteral("SELECT features FROM TropeTropes WHERE TropeScenes_id=?"), {l.beta})
                 .toString(),
             QString());
}

#include "test_tropes.moc"
