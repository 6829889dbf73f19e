// The Genre window driven through its widgets over a fresh database: the
// stored choice at opening, the Set buttons and when they can be pressed, the
// two content lists that narrow each other, the sub-genre dialog, the pages,
// the five leaf genre clover, other windows following a store, the Duration
// typed and not set on every way out, and the panel without a current
// project.

#include "buildsettings.h"
#include "choicegroup.h"
#include "clicklabel.h"
#include "ctchooseidea.h"
#include "ctfoolscap.h"
#include "ctgenre.h"
#include "cthtml.h"
#include "dlggenresub.h"
#include "genrepages.h"
#include "globals.h"
#include "goldenpage.h"
#include "htmlview.h"
#include "menubar.h"
#include "pages.h"
#include "recordedits.h"
#include "registertools.h"
#include "registry.h"
#include "toolfixture.h"
#include "vellumory.h"
#include "vlmtextarea.h"
#include "wayout.h"
#include "wfoolscap.h"
#include "wgenre.h"
#include "wholelines.h"
#include "wstart.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using fx::hover;
using fx::ideaRows;
using fx::pickRow;
using fx::Rows;
using fx::rowsOf;
using fx::rowTexts;
using fx::showPage;

namespace {

// Marker used in the data tables. In an expected genre or value list, {"*"} means the full
// unnarrowed list, which the test replaces with allGenres() or allValues(). In summarySubGenreLine
// it means the explanation part is not checked.
const QString kAll = QStringLiteral("*");

// Shorthand for one-cell queries whose result the tests compare as text, such as a genre's need or
// a stored time frame.
QString textOf(const QString& sql, const QVariantList& params = {})
{
    return fx::value(sql, params).toString();
}

// Every column of one Idea row.
QVariantMap ideaMap(qint64 id)
{
    // Whole-row snapshots let a test compare the row before and after a press. A difference in any
    // column, not just the genre columns, makes the comparison fail.
    return Globals::db->selectRow(QStringLiteral("SELECT * FROM Idea WHERE id=?"), {id});
}

// Writes one column at a time through fx::setCell, in the map's key order. Callers follow with
// fx::renewState() so that the shared state object rereads the changed row before a window opens.
void setIdea(qint64 id, const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        fx::setCell(QStringLiteral("Idea"), it.key(), id, it.value());
}

// The genre values in which two state objects differ.
QStringList stateDiff(const ProjectState& a, const ProjectState& b)
{
    // Returns the field names in the fixed order listed below, so an empty list means that every
    // listed field agrees. The list holds the current project, the genre ids and the texts derived
    // from them.
    QStringList out;
    // Each field is compared through a pointer to member. There is one lambda for the qint64
    // fields and one for the QString fields, because a single pointer-to-member type cannot cover
    // both.
    auto id = [&](const char* name, qint64 ProjectState::*m) {
        if (a.*m != b.*m)
            out << QLatin1String(name);
    };
    // Text fields hold captions, needs and values that the state object derives from the chosen
    // genre ids. A wrong derivation shows up here even when every id agrees.
    auto text = [&](const char* name, QString ProjectState::*m) {
        if (a.*m != b.*m)
            out << QLatin1String(name);
    };
    // The project id is included, so a state object still on an old project also counts as a
    // difference.
    id("CurrentProjectID", &ProjectState::CurrentProjectID);
    id("GenreIDExternal", &ProjectState::GenreIDExternal);
    id("GenreIDInternal", &ProjectState::GenreIDInternal);
    id("GenreIDXGlobal", &ProjectState::GenreIDXGlobal);
    id("GenreIDGlobal", &ProjectState::GenreIDGlobal);
    id("GenreIDSupportive", &ProjectState::GenreIDSupportive);
    id("GenreIDGlobalSub", &ProjectState::GenreIDGlobalSub);
    id("GenreTimeID", &ProjectState::GenreTimeID);
    id("GenreStructureID", &ProjectState::GenreStructureID);
    id("GenreStyleCategoryID", &ProjectState::GenreStyleCategoryID);
    id("GenreStyleMediumID", &ProjectState::GenreStyleMediumID);
    id("GenreRealityID", &ProjectState::GenreRealityID);
    text("GenreValueGlobal", &ProjectState::GenreValueGlobal);
    text("GenreCaptionGlobal", &ProjectState::GenreCaptionGlobal);
    text("GenreNeedGlobal", &ProjectState::GenreNeedGlobal);
    text("GenreCaptionSupportive", &ProjectState::GenreCaptionSupportive);
    text("GenreNeedSupportive", &ProjectState::GenreNeedSupportive);
    text("GenreValueSupportive", &ProjectState::GenreValueSupportive);
    text("GenreCaptionGlobalSub", &ProjectState::GenreCaptionGlobalSub);
    text("GenreTimeAvatar", &ProjectState::GenreTimeAvatar);
    // Names are appended in the order of the calls above. For example, a stale structure id and a
    // stale time frame give {"GenreStructureID", "GenreTimeAvatar"}.
    return out;
}

// What the state object holds against what a new one reads from the database.
QStringList stateAgainstDatabase()
{
    // A freshly constructed Vellumory is compared against the shared Globals::vlm. An empty result
    // means that whatever the window stored left the shared object as a rebuild from the row would
    // leave it.
    const Vellumory reread;
    return stateDiff(*Globals::vlm, reread);
}

// Reads only the top-level items, in their order on screen, and only column 0. The result can be
// compared with allGenres() or with a narrowed list from the data table.
QStringList genreTexts(const QTreeWidget* tree)
{
    // Empty when the tree has no rows, as it does without a current project.
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(0);
    return out;
}

// Returns the first selected row's text, or an empty QString when nothing is selected. An expected
// empty string therefore means no selection.
QString selectedText(const QListWidget* list)
{
    // Any further selected items are ignored; only the first one is reported.
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

// Same rule as selectedText, for the genre tree's column 0.
QString selectedGenre(const QTreeWidget* tree)
{
    // When nothing is selected the result is an empty QString.
    const QList<QTreeWidgetItem*> items = tree->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text(0);
}

// The core-value list with nothing narrowing it: each value once, in sorted order. Expected rows
// compare against this when the genre list does not drive.
QStringList allValues()
{
    QStringList out;
    // DISTINCT matters because several genres can share one value; "Life / Death" is held by three
    // genres in the narrowing data.
    for (const QVariantList& r : rowsOf(QStringLiteral("SELECT DISTINCT value FROM ContentGenre ORDER BY value")))
        out << r.first().toString();
    return out;
}

// The genre tree's full contents in id order, which is the order the tree is expected to show.
QStringList allGenres()
{
    QStringList out;
    // Unlike allValues, no DISTINCT is applied: every genre row gives one caption.
    for (const QVariantList& r : rowsOf(QStringLiteral("SELECT caption FROM ContentGenre ORDER BY id")))
        out << r.first().toString();
    return out;
}

// Clicks the row at its visual centre through the viewport, so selection and the list's own click
// handling run as they would for a real mouse click.
void clickRow(QListWidget* list, const QString& text, Qt::KeyboardModifiers mods = {})
{
    // An exact match is required. A missing row fails the check with the text in the message.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    // Scrolling first keeps the target rectangle inside the viewport. Without it, a row below the
    // fold would be clicked off-screen and select nothing.
    list->scrollToItem(found.first());
    // The modifiers let the tests Ctrl-click the selected row to clear the selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualItemRect(found.first()).center());
}

// Tree counterpart of clickRow: it finds the caption in column 0, scrolls to it and clicks its
// centre.
void clickGenre(QTreeWidget* tree, const QString& caption, Qt::KeyboardModifiers mods = {})
{
    // Exact match on column 0 only.
    const QList<QTreeWidgetItem*> found = tree->findItems(caption, Qt::MatchExactly, 0);
    QVERIFY2(!found.isEmpty(), qPrintable(caption));
    tree->scrollToItem(found.first());
    // A Ctrl-click on the selected genre deselects it; the narrowing tests use this.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, mods, tree->visualItemRect(found.first()).center());
}

// Presses the radio button at a zero-based index through fx::clickRadio, so the group reacts as to
// a user click. An index with no button fails the check.
void clickChoice(ChoiceGroup* group, int index)
{
    // Indices are zero-based, while stored codes start at 1: index 3 of the time group is stored
    // as GenreTimeID 4.
    QRadioButton* b = group->button(index);
    QVERIFY(b);
    fx::clickRadio(b);
}

// Goes to the time tab, focuses the Duration area and appends the text after what is already
// there. An empty text only focuses the area, so a following Return starts a new line after the
// stored text.
void typeTimeFrame(ctGenre* g, const QString& text)
{
    // Tab 1 holds the time genre; the area cannot take clicks while its tab is hidden.
    showPage(g->tpGenre, 1);
    QTest::mouseClick(g->taTimeAvatar->viewport(), Qt::LeftButton);
    // Moving to the end means the typed text follows the stored text, so "one winter" plus " and a
    // spring" reads "one winter and a spring".
    g->taTimeAvatar->moveCursor(QTextCursor::End);
    // keyClicks sends real key events, so the change counts as typed and is not set from code.
    QTest::keyClicks(g->taTimeAvatar, text);
}

// A dialog handler that picks a category and a sub-genre (empty: keep what
// the dialog chose) and closes with OK, or with the cross.
std::function<int(QDialog*)> pickSubGenre(const QString& category, const QString& sub, bool ok = true)
{
    // The handler ignores any dialog that is not a dlgGenreSub and returns 0 for it. Otherwise it
    // returns the dialog's result after the button or the cross has been used.
    return [category, sub, ok](QDialog* d) {
        auto* dlg = qobject_cast<dlgGenreSub*>(d);
        if (!dlg)
            return 0;
        // An empty category keeps whatever category the dialog preselected for the genre.
        if (!category.isEmpty())
            pickRow(dlg->popCategory, category);
        if (!sub.isEmpty())
            pickRow(dlg->popSubGenre, sub);
        // OK is btnAction. Without OK the handler presses lblClose, which the tests treat as the
        // close cross that takes nothing.
        if (ok)
            QTest::mouseClick(dlg->btnAction, Qt::LeftButton);
        else
            QTest::mousePress(dlg->lblClose, Qt::LeftButton);
        return dlg->result();
    };
}

// Widgets of a form that leave their parent or lie over one another; the
// groups and pages of the form are looked into as well.
QStringList layoutFaults(const QWidget* container)
{
    // Collects "X leaves Y" for a child not fully inside its parent and "A over B" for overlapping
    // siblings. An empty list means the form's layout is clean at its current size.
    QStringList faults;
    QList<const QWidget*> children;
    // Only direct, visible, non-window widget children are checked, so hidden controls and
    // separate dialogs never count.
    for (const QObject* o : container->children())
        if (auto* w = qobject_cast<const QWidget*>(o); w && !w->isWindow() && !w->isHidden())
            children << w;
    // Child geometries are in parent coordinates, so the parent's own area is the rectangle from
    // the origin with the parent's size.
    const QRect inside(QPoint(0, 0), container->size());
    for (int i = 0; i < children.size(); ++i) {
        const QWidget* a = children[i];
        // contains() requires the whole child rectangle inside; a child reaching one pixel past
        // the edge is a fault.
        if (!inside.contains(a->geometry()))
            faults << a->objectName() + QStringLiteral(" leaves ") + container->objectName();
        // Starting at i + 1 tests each pair once. A pair that only touches along an edge does not
        // count, since QRect::intersects needs a shared area.
        for (int j = i + 1; j < children.size(); ++j)
            if (a->geometry().intersects(children[j]->geometry()))
                faults << a->objectName() + QStringLiteral(" over ") + children[j]->objectName();
        // Only group boxes are entered. The caller passes the tab pages separately, because a tab
        // widget's pages are not its direct children.
        if (qobject_cast<const QGroupBox*>(a))
            faults << layoutFaults(a);
    }
    return faults;
}

} // namespace

// Each private slot is one test case. QtTest runs init before and cleanup after every case, so
// each case gets a fresh environment and two fresh ideas.
class TestGenre : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tileOpensWindowWithStoredChoice();
    void storedCodesOutOfRangeShowNoChoice();
    void setButtonsStoreAndConfirm_data();
    void setButtonsStoreAndConfirm();
    void setButtonEnabling_data();
    void setButtonEnabling();
    void narrowingSequences_data();
    void narrowingSequences();
    void subGenreDialog_data();
    void subGenreDialog();
    void subGenreIsStoredOnlyWithItsGenre();
    void storedSubGenreComesBackWithItsGenre();
    void failedOrUnmatchedStoreKeepsState();
    void stylePageStates_data();
    void stylePageStates();
    void contentPage();
    void summaryPageMatchesGolden();
    void summarySubGenreLine_data();
    void summarySubGenreLine();
    void otherWindowsFollowAndWriteOnlyTheirProject();
    void durationNotSetIsKeptAndAskedAbout_data();
    void durationNotSetIsKeptAndAskedAbout();
    void durationThatSetCannotStoreKeepsTheWindow_data();
    void durationThatSetCannotStoreKeepsTheWindow();
    void withoutProject();
    void helpKeysReachExplanationPanel_data();
    void helpKeysReachExplanationPanel();
    void tabsSetKeyAndPage();
    void returnPrintsButNotInTextAreas();
    void tabLeavesTextAreas_data();
    void tabLeavesTextAreas();

private:
    // Rebuilt in init for every case and reset in cleanup after all windows are closed.
    std::unique_ptr<TestEnv> env;
    // Opens the windows under test and closes them all again in cleanup.
    ToolWindowFixture windows;
    // Ids of the two ideas made in init. The tests expect alpha to be current after init and
    // switch to beta through the idea chooser.
    qint64 alpha = 0;
    qint64 beta = 0;
};

// Builds a fresh environment with a fixed clock, registers the tools, adds two ideas and reloads
// the shared state. Every case starts from this state.
void TestGenre::init()
{
    env = std::make_unique<TestEnv>();
    // A fixed clock keeps any date or time the code reads the same in every run.
    env->modal.clock = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    QVERIFY(env->start());
    // The tools must be registered before a window can be opened by its tile.
    registerAllTools();
    alpha = fx::addIdea(QStringLiteral("Alpha"), true, QStringLiteral("a lighthouse keeper finds a letter"));
    beta = fx::addIdea(QStringLiteral("Beta"), false, QStringLiteral("the river runs backwards"));
    // The shared state object is reread after the ideas exist, so a window opened next sees alpha
    // as the current project.
    fx::renewState();
}

// Undoes the global settings some cases make, closes the windows, then drops the environment. The
// windows close while the environment they were opened in still exists.
void TestGenre::cleanup()
{
    // The print handler is global, so a case that installs one must not leak it into the next.
    Registry::setPrintHandler({});
    // tabsSetKeyAndPage sets a system version text that switches the page to its delayed path; it
    // is cleared here for the next case.
    Pages::SetSystemVersionTextForTesting(QString());
    windows.closeAll();
    env.reset();
}

// ---------------------------------------------------------------------------

void TestGenre::tileOpensWindowWithStoredChoice()
{
    // GenreGlobal 1 makes the internal id the global genre. The window therefore opens with
    // "Status (Internal)", while the external id stays stored but is not shown as chosen.
    setIdea(alpha, {{"GenreIDExternal", 1},
                    {"GenreIDInternal", 13},
                    {"GenreGlobal", 1},
                    {"ContentGenreSub_id", 84},
                    {"GenreGlobalSub", "Pathos"},
                    {"GenreTimeID", 3},
                    {"GenreTimeAvatar", "two summers"},
                    {"GenreStructureID", 2},
                    {"GenreStyleCategoryID", 2},
                    {"GenreStyleMediumID", 4},
                    {"GenreRealityID", 4},
                    {"GenreRealityComment", "ghosts are real"}});
    // Rereads the state so the window sees the row just written.
    fx::renewState();
    const Rows before = ideaRows();
    // Write counting starts here, so whatever opening the window does is counted.
    const fx::Writes writes;

    wStart start;
    // Opening through the Start window's tile checks the path a writer takes, and not only direct
    // construction.
    const QPointer<wGenre> w = windows.openByTile<wGenre>(start, QStringLiteral("ImageViewer2"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Vellumory: Genre"));
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The explanation panel keeps its own line above the page.
    QCOMPARE(w->ctHTML1->lblExplanation->text(), QStringLiteral("For explanations move your mouse over the areas."));
    // The window's Genre panel; every later check goes through it.
    ctGenre* g = w->ctGenre1;
    QCOMPARE(g->projectId(), alpha);

    // The Content tab shows the stored global genre, chosen as by a first click.
    QCOMPARE(g->tpGenre->currentIndex(), 0);
    // The genre tree is not narrowed by a stored choice: it lists every genre, and the stored one
    // is selected.
    QCOMPARE(genreTexts(g->lbContentGenre), allGenres());
    QCOMPARE(selectedGenre(g->lbContentGenre), QStringLiteral("Status"));
    QCOMPARE(rowTexts(g->lbCoreValue), QStringList({"Success / Failure"}));
    QCOMPARE(selectedText(g->lbCoreValue), QStringLiteral("Success / Failure"));
    // "Genre" means the genre tree drives the lists, as after a click on that genre.
    QCOMPARE(g->SelectionLB(), QStringLiteral("Genre"));
    QCOMPARE(g->GenreGlobalSub->text(), QStringLiteral("Pathos"));
    // subGenreChosen reflects the stored ContentGenreSub_id, and the field shows the stored
    // GenreGlobalSub text.
    QCOMPARE(g->subGenreChosen(), 84);
    QVERIFY(g->GenreGlobalSub->isReadOnly());
    QVERIFY(g->btnContent->isEnabled());
    QVERIFY(g->btnSubGenre->isEnabled());
    QVERIFY(g->html->pageText().contains(QStringLiteral("<h2>Status (Internal)</h2>")));
    // The page on screen is exactly what HTMLCode builds, not an earlier page.
    QCOMPARE(g->html->pageText(), g->HTMLCode());
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("ContentGenre"));

    // The four other dimensions show their stored choice and can be set again.
    QCOMPARE(g->rgTime->SelectedIndex(), 2);
    QCOMPARE(g->taTimeAvatar->toPlainText(), QStringLiteral("two summers"));
    QCOMPARE(g->rgStructure->SelectedIndex(), 1);
    QCOMPARE(g->rgStyleCategory->SelectedIndex(), 1);
    QCOMPARE(selectedText(g->lbStyleMedium), QStringLiteral("Epistolary"));
    QCOMPARE(g->rgReality->SelectedIndex(), 3);
    for (QPushButton* b : {g->btnTime, g->btnStructure, g->btnStyle, g->btnReality})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    // The reality comment shows the stored text with no Set press.
    QCOMPARE(g->GenreRealityComment->Value(), QStringLiteral("ghosts are real"));

    // The time items read as the writer knows them.
    QStringList items;
    // Collects the caption of every time button in order, so wording or order changes show as one
    // comparison.
    for (int i = 0; i < g->rgTime->count(); ++i)
        items << g->rgTime->caption(i);
    QCOMPARE(items, QStringList({"Flash Fiction (Less than 1.000 words)", "Short Story (up to 7,500 words)",
                                 "Novelette (7,500 – 17,500 words)", "Novella (17,500 – 40,000 words)",
                                 "Novel (40,000 - 100,000 words)", "Epic Novel (> 100,000 words)"}));

    // Opening writes nothing.
    QCOMPARE(ideaRows(), before);
    QCOMPARE(writes.count(), 0u);

    // As the window first shows it, every control lies on the panel and on
    // its tab, and none lies over another.
    QCOMPARE(g->size(), QSize(744, 680));
    // Covers the panel and, page by page, each tab, since layoutFaults does not descend into the
    // tab widget's pages itself.
    QStringList faults = layoutFaults(g);
    for (int i = 0; i < g->tpGenre->count(); ++i)
        faults << layoutFaults(g->tpGenre->widget(i));
    QCOMPARE(faults, QStringList());
    // Growing the window lengthens the lists and the page; the sub-genre
    // button stays beside its field.
    const int coreHeight = g->lbCoreValue->height(), mediumHeight = g->lbStyleMedium->height();
    const int pageHeight = g->html->height();
    // Growing the window to 1280 x 900 is expected to make the panel 860 high.
    w->resize(1280, 900);
    // Lets the layout run before the sizes are read.
    QCoreApplication::processEvents();
    QCOMPARE(g->height(), 860);
    // The lists take the height to whole rows.
    QVERIFY(qAbs(g->lbCoreValue->height() - (coreHeight + 180)) < WholeLines::rowHeight(g->lbCoreValue));
    // The lists snap to whole rows, so their growth may fall short of 180 by less than one row
    // height. The page has no such rounding and grows by exactly 180.
    QVERIFY(qAbs(g->lbStyleMedium->height() - (mediumHeight + 180)) < WholeLines::rowHeight(g->lbStyleMedium));
    QCOMPARE(g->html->height(), pageHeight + 180);
    // The vertical centres of the sub-genre button and its field stay equal after the resize.
    QCOMPARE(g->btnSubGenre->y() + g->btnSubGenre->height() / 2,
             g->GenreGlobalSub->y() + g->GenreGlobalSub->height() / 2);
}

// Switching from an idea with valid codes to one with codes outside every group's range must clear
// each choice, not leave the previous idea's choice showing.
void TestGenre::storedCodesOutOfRangeShowNoChoice()
{
    // An imported idea may carry codes the tool never writes.
    setIdea(beta, {{"GenreTimeID", 9},
                   {"GenreTimeAvatar", "long"},
                   {"GenreStructureID", -1},
                   {"GenreStyleCategoryID", 3},
                   {"GenreStyleMediumID", 99},
                   {"GenreRealityID", 5},
                   {"GenreGlobal", 0},
                   {"GenreIDExternal", 77}});
    // Alpha holds valid codes, so the window first shows choices that the switch must clear.
    setIdea(alpha, {{"GenreTimeID", 2},
                    {"GenreTimeAvatar", "x"},
                    {"GenreStructureID", 1},
                    {"GenreStyleCategoryID", 1},
                    {"GenreStyleMediumID", 1},
                    {"GenreRealityID", 1},
                    {"GenreGlobal", 0},
                    {"GenreIDExternal", 2}});
    fx::renewState();
    // Opened directly rather than through a tile; alpha is current.
    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    QCOMPARE(selectedGenre(g->lbContentGenre), QStringLiteral("War"));
    const Rows before = ideaRows();

    // The one message box expected is the chooser's "Current project has been changed."
    env->modal.expectBoxes(1);
    pickRow(g->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Current project has been changed.")}));
    // Codes such as 9, -1, 3 and 5 match no button, and the groups show no selection at all.
    for (ChoiceGroup* rg : {g->rgTime, g->rgStructure, g->rgStyleCategory, g->rgReality})
        QCOMPARE(rg->SelectedIndex(), -1);
    QCOMPARE(selectedText(g->lbStyleMedium), QString());
    // The free text is shown as stored even though its time genre code is unusable.
    QCOMPARE(g->taTimeAvatar->toPlainText(), QStringLiteral("long"));
    // A global genre without a row selects nothing and shows the empty page.
    QCOMPARE(genreTexts(g->lbContentGenre), allGenres());
    // GenreGlobal 0 picks the external id 77, which matches no genre row. Nothing is selected, and
    // the values list is not narrowed.
    QCOMPARE(selectedGenre(g->lbContentGenre), QString());
    QCOMPARE(rowTexts(g->lbCoreValue), allValues());
    QCOMPARE(g->HTMLCode(), QString());
    QCOMPARE(g->html->pageText(), Pages::EmptyPage());
    // Nothing is chosen on any tab, so every Set button is off, including the sub-genre button.
    for (QPushButton* b : {g->btnContent, g->btnSubGenre, g->btnTime, g->btnStructure, g->btnStyle, g->btnReality})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // Loading another project writes nothing to the Idea rows.
    QCOMPARE(ideaRows(), before);
}

// ---------------------------------------------------------------------------
// The Set buttons

void TestGenre::setButtonsStoreAndConfirm_data()
{
    // Picks the branch of the switch below: 0 time, 1 structure, 2 style, 3 reality, 4 external
    // genre, 5 internal genre.
    QTest::addColumn<int>("action");
    // The confirmation text expected from the single plain message box.
    QTest::addColumn<QString>("message");
    // The columns the press must change; every other column of the row must keep its value.
    QTest::addColumn<QVariantMap>("stored");

    // The Return typed in the Duration area stays in the stored text as a line break.
    QTest::newRow("time") << 0 << "Time Genre was updated to 'Novella'"
                          << QVariantMap{{"GenreTimeID", 4}, {"GenreTimeAvatar", "a year\nand a day"}};
    // Index 0 of the structure group stores id 1.
    QTest::newRow("structure") << 1 << "Structure Genre was updated to 'Archplot'"
                               << QVariantMap{{"GenreStructureID", 1}};
    // Category index 1 stores id 2, together with the id of the Epistolary row.
    QTest::newRow("style") << 2 << "Style Genre was updated to 'Comedy (Epistolary)'"
                           << QVariantMap{{"GenreStyleCategoryID", 2}, {"GenreStyleMediumID", 4}};
    // Index 3 of the reality group stores id 4.
    QTest::newRow("reality") << 3 << "Reality Genre was updated to 'Fantasy'" << QVariantMap{{"GenreRealityID", 4}};
    // A genre of one scope leaves the stored genre of the other scope.
    QTest::newRow("external genre") << 4 << "Global Content Genre was updated to 'Action'"
                                    << QVariantMap{{"GenreIDExternal", 1}, {"GenreGlobal", 0}};
    // An internal genre sets GenreGlobal 1, and the stored external id stays.
    QTest::newRow("internal genre") << 5 << "Global Content Genre was updated to 'Worldview'"
                                    << QVariantMap{{"GenreIDInternal", 14}, {"GenreGlobal", 1}};
}

// Chooses one dimension's value, presses its Set button and checks that exactly that idea's
// columns change and that the state object matches a rebuild afterwards.
void TestGenre::setButtonsStoreAndConfirm()
{
    QFETCH(int, action);
    QFETCH(QString, message);
    QFETCH(QVariantMap, stored);

    // Both scope columns hold a genre, so the rows can show that storing one scope keeps the
    // other.
    setIdea(alpha, {{"GenreIDExternal", 2}, {"GenreIDInternal", 13}, {"GenreGlobal", 1}});
    fx::renewState();
    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    const QVariantMap initial = ideaMap(alpha);
    // The expected row is the starting row with only the data row's columns replaced.
    QVariantMap expected = initial;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        expected[it.key()] = it.value();
    // Beta's row must come through untouched, since only the current project is written.
    const QVariantMap otherBefore = ideaMap(beta);

    QPushButton* set = nullptr;
    switch (action) {
    case 0:
        showPage(g->tpGenre, 1);
        // Index 3 stores GenreTimeID 4, named Novella in the message.
        clickChoice(g->rgTime, 3);
        // The stored Duration is empty, so the typed text becomes the whole Duration.
        typeTimeFrame(g, QStringLiteral("a year"));
        // Return in the text area adds a line break rather than printing;
        // returnPrintsButNotInTextAreas checks the same.
        QTest::keyClick(g->taTimeAvatar, Qt::Key_Return);
        QTest::keyClicks(g->taTimeAvatar, QStringLiteral("and a day"));
        set = g->btnTime;
        break;
    case 1:
        showPage(g->tpGenre, 2);
        clickChoice(g->rgStructure, 0);
        set = g->btnStructure;
        break;
    case 2:
        showPage(g->tpGenre, 3);
        // Both a category and a medium are needed before the style can be set.
        clickChoice(g->rgStyleCategory, 1);
        clickRow(g->lbStyleMedium, QStringLiteral("Epistolary"));
        set = g->btnStyle;
        break;
    case 3:
        showPage(g->tpGenre, 4);
        clickChoice(g->rgReality, 3);
        set = g->btnReality;
        break;
    case 4:
        // A genre click in the tree selects it, which enables btnContent.
        clickGenre(g->lbContentGenre, QStringLiteral("Action"));
        set = g->btnContent;
        break;
    case 5:
        clickGenre(g->lbContentGenre, QStringLiteral("Worldview"));
        set = g->btnContent;
        break;
    }
    // Each branch must have enabled its Set button before the press.
    QVERIFY(set->isEnabled());
    // Choosing alone stores nothing.
    QCOMPARE(ideaMap(alpha), initial);
    // Earlier messages are cleared so that only the press's own message is compared.
    env->modal.clear();
    env->modal.expectBoxes(1);
    QTest::mouseClick(set, Qt::LeftButton);
    QCOMPARE(env->modal.messages(), QStringList({message}));
    // The confirmation is one plain box.
    QCOMPARE(env->modal.ofKind(QStringLiteral("plain")).size(), 1);
    QCOMPARE(ideaMap(alpha), expected);
    QCOMPARE(ideaMap(beta), otherBefore);
    // The state object holds what a rebuild from the row would hold,
    // derived genre texts included.
    QCOMPARE(stateAgainstDatabase(), QStringList());
    // Pressing changes nothing on screen.
    QVERIFY(set->isEnabled());
}

// Each row sets some controls and expects the set of enabled Set buttons, written as letters in
// the fixed order T, S, Y, R.
void TestGenre::setButtonEnabling_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<int>("time");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<int>("structure");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<int>("reality");
    QTest::addColumn<QString>("enabled"); // T time, S structure, Y style, R reality

    // Nothing chosen: no Set button is on.
    QTest::newRow("nothing chosen") << true << -1 << "" << -1 << -1 << "" << -1 << "";
    QTest::newRow("time without text") << true << 2 << "" << -1 << -1 << "" << -1 << "";
    // Text without a time genre does not enable the time Set.
    QTest::newRow("text without time") << true << -1 << "x" << -1 << -1 << "" << -1 << "";
    // Two spaces count as a Duration, so time index 0 with "  " enables the time Set.
    QTest::newRow("time and blanks") << true << 0 << "  " << -1 << -1 << "" << -1 << "T";
    // Style needs both halves: a category alone or a medium alone enables nothing.
    QTest::newRow("category alone") << true << -1 << "" << -1 << 0 << "" << -1 << "";
    QTest::newRow("medium alone") << true << -1 << "" << -1 << -1 << "Oral" << -1 << "";
    QTest::newRow("category and medium") << true << -1 << "" << -1 << 1 << "Poetic" << -1 << "Y";
    // Structure and reality each enable their own Set with a single choice.
    QTest::newRow("structure, reality") << true << -1 << "" << 2 << -1 << "" << 0 << "SR";
    QTest::newRow("everything") << true << 5 << "ages" << 0 << 0 << "Literary" << 2 << "TSYR";
    // Every choice is made but no project is current, so no Set is enabled.
    QTest::newRow("everything, no project") << false << 5 << "ages" << 0 << 0 << "Literary" << 2 << "";
}

// Sets up the controls a data row names and reads back which Set buttons are enabled. It then
// checks the reality page and that emptying the Duration disables the time Set again.
void TestGenre::setButtonEnabling()
{
    QFETCH(bool, project);
    QFETCH(int, time);
    QFETCH(QString, timeText);
    QFETCH(int, structure);
    QFETCH(int, category);
    QFETCH(QString, medium);
    QFETCH(int, reality);
    QFETCH(QString, enabled);

    // Clearing the current project and rereading the state gives the no-project panel for the last
    // data row.
    if (!project) {
        Globals::vlm->dbUdateCurrentProject(0);
        fx::renewState();
    }
    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    // Each tab is shown before its controls are clicked, because widgets on a hidden page cannot
    // take mouse input.
    showPage(g->tpGenre, 1);
    if (time >= 0)
        clickChoice(g->rgTime, time);
    if (!timeText.isEmpty())
        typeTimeFrame(g, timeText);
    showPage(g->tpGenre, 2);
    if (structure >= 0)
        clickChoice(g->rgStructure, structure);
    showPage(g->tpGenre, 3);
    if (category >= 0)
        clickChoice(g->rgStyleCategory, category);
    if (!medium.isEmpty())
        clickRow(g->lbStyleMedium, medium);
    showPage(g->tpGenre, 4);
    if (reality >= 0)
        clickChoice(g->rgReality, reality);

    // The letters are appended in the order T, S, Y, R, matching the data column; "SR" means only
    // structure and reality.
    QString now;
    if (g->btnTime->isEnabled())
        now += 'T';
    if (g->btnStructure->isEnabled())
        now += 'S';
    if (g->btnStyle->isEnabled())
        now += 'Y';
    if (g->btnReality->isEnabled())
        now += 'R';
    QCOMPARE(now, enabled);
    // Choices show their pages, with or without a project.
    if (reality >= 0)
        QVERIFY(g->HTMLCode().contains(QStringLiteral("<h1 id=\"toc_2\">") + g->rgReality->caption(reality)));
    // Emptying the time frame takes the time genre's button away again.
    if (enabled.contains('T')) {
        // Selecting all text and pressing Backspace empties the area, and the time Set must switch
        // off.
        g->taTimeAvatar->selectAll();
        QTest::keyClick(g->taTimeAvatar, Qt::Key_Backspace);
        QVERIFY(!g->btnTime->isEnabled());
    }
}

// ---------------------------------------------------------------------------
// The two content lists

void TestGenre::narrowingSequences_data()
{
    // Each step is one user action, applied in order; "print" presses the print button.
    QTest::addColumn<QStringList>("steps"); // "v:" / "g:" click a row; "-v" / "-g" Ctrl-click the selected one
    // The SelectionLB value expected at the end: "Genre", "CoreValue", or empty when neither list
    // drives.
    QTest::addColumn<QString>("driving");
    QTest::addColumn<QStringList>("genres"); // {"*"}: all of them
    // The genre expected selected at the end; empty means none.
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("value");
    // With several genres left and none selected, no Set is possible.
    QTest::addColumn<bool>("content"); // btnContent
    QTest::addColumn<bool>("sub");     // btnSubGenre
    // The heading text expected in the page, such as "War (External)". Empty means the empty page.
    QTest::addColumn<QString>("page"); // the genre the page shows; empty: the empty page

    // Shorthand for an unnarrowed list in the rows below.
    const QStringList all{kAll};
    QTest::newRow("value held by one genre")
        << QStringList{"v:Honour / Dishonour"} << "CoreValue" << QStringList{"War"} << "War" << all
        << "Honour / Dishonour" << true << true << "War (External)";
    // A value shared by three genres narrows the tree to those three but selects none, so the page
    // is empty.
    QTest::newRow("value held by several")
        << QStringList{"v:Life / Death"} << "CoreValue" << QStringList{"Action", "Adventure", "Disaster"} << "" << all
        << "Life / Death" << false << false << "";
    // Picking one of the three remaining genres chooses it, and its page shows.
    QTest::newRow("then one of them") << QStringList{"v:Life / Death", "g:Adventure"} << "CoreValue"
                                      << QStringList{"Action", "Adventure", "Disaster"} << "Adventure" << all
                                      << "Life / Death" << true << true << "Adventure (External)";
    // A genre click narrows the values to that genre's value and selects it; the genre list keeps
    // all genres.
    QTest::newRow("genre first") << QStringList{"g:Horror"} << "Genre" << all << "Horror"
                                 << QStringList{"Life / Damnation"} << "Life / Damnation" << true << true
                                 << "Horror (External)";
    QTest::newRow("another genre") << QStringList{"g:Horror", "g:Love"} << "Genre" << all << "Love"
                                   << QStringList{"Love / Hate"} << "Love / Hate" << true << true << "Love (External)";
    // Clearing the value and picking the same value while the genre drives keeps the same genre
    // chosen.
    QTest::newRow("value while the genre drives")
        << QStringList{"g:Horror", "-v", "v:Life / Damnation"} << "Genre" << all << "Horror"
        << QStringList{"Life / Damnation"} << "Life / Damnation" << true << true << "Horror (External)";
    // Clearing the genre leaves the narrowed values and the last page, but both buttons go off.
    QTest::newRow("clearing the genre") << QStringList{"g:Horror", "-g"} << "Genre" << all << ""
                                        << QStringList{"Life / Damnation"} << "Life / Damnation" << false << false
                                        << "Horror (External)";
    // Picking the value that was picked before makes the lists start over: both full, nothing
    // selected, nothing driving.
    QTest::newRow("recorded value again") << QStringList{"v:Life / Death", "-v", "v:Life / Death"} << "" << all << ""
                                          << all << "" << false << false << "";
    // The same holds for picking the recorded genre again.
    QTest::newRow("recorded genre again")
        << QStringList{"g:Horror", "-g", "g:Horror"} << "" << all << "" << all << "" << false << false << "";
    // "print" presses the print button: with no genre stored it leaves
    // nothing driving the lists.
    QTest::newRow("value after printing")
        << QStringList{"print", "v:Life / Death"} << "CoreValue" << QStringList{"Action", "Adventure", "Disaster"} << ""
        << all << "Life / Death" << false << false << "";
}

// Replays a data row's steps on a fresh window, then checks which list drives, the rows of both
// lists, their selections, the two buttons and the page. Nothing may be written.
void TestGenre::narrowingSequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, driving);
    QFETCH(QStringList, genres);
    QFETCH(QString, genre);
    QFETCH(QStringList, values);
    QFETCH(QString, value);
    QFETCH(bool, content);
    QFETCH(bool, sub);
    QFETCH(QString, page);

    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    // Captures print output so that the "print" step needs no preview.
    const fx::Printed printed; // no preview opens
    const Rows before = ideaRows();
    const fx::Writes writes;
    // Step prefixes: "v:" and "g:" click a named row, and "-v" and "-g" Ctrl-click whatever is
    // selected in that list.
    for (const QString& step : steps) {
        if (step == "print")
            QTest::mouseClick(g->btnPrintFCL, Qt::LeftButton);
        else if (step.startsWith("v:"))
            clickRow(g->lbCoreValue, step.mid(2));
        else if (step.startsWith("g:"))
            clickGenre(g->lbContentGenre, step.mid(2));
        else if (step == "-v")
            clickRow(g->lbCoreValue, selectedText(g->lbCoreValue), Qt::ControlModifier);
        else if (step == "-g")
            clickGenre(g->lbContentGenre, selectedGenre(g->lbContentGenre), Qt::ControlModifier);
        // A cleared list never leaves the Set button to be pressed.
        if (step.startsWith('-'))
            QVERIFY(!g->btnContent->isEnabled());
    }
    QCOMPARE(g->SelectionLB(), driving);
    // kAll expands to the full list, so rows do not have to spell out every genre or value.
    QCOMPARE(genreTexts(g->lbContentGenre), genres == QStringList{kAll} ? allGenres() : genres);
    QCOMPARE(selectedGenre(g->lbContentGenre), genre);
    QCOMPARE(rowTexts(g->lbCoreValue), values == QStringList{kAll} ? allValues() : values);
    QCOMPARE(selectedText(g->lbCoreValue), value);
    QCOMPARE(g->btnContent->isEnabled(), content);
    QCOMPARE(g->btnSubGenre->isEnabled(), sub);
    // With no page expected, HTMLCode is empty and the view shows Pages::EmptyPage.
    if (page.isEmpty()) {
        QCOMPARE(g->HTMLCode(), QString());
        QCOMPARE(g->html->pageText(), Pages::EmptyPage());
    } else {
        QVERIFY(g->html->pageText().contains(QStringLiteral("<h2>") + page + QStringLiteral("</h2>")));
    }
    // Browsing genres writes nothing.
    QCOMPARE(ideaRows(), before);
    QCOMPARE(writes.count(), 0u);
}

// ---------------------------------------------------------------------------
// The sub-genre dialog

void TestGenre::subGenreDialog_data()
{
    // The genre id given to the dialog.
    QTest::addColumn<qint64>("genre");
    // The sub-genre id given as stored; 0 means none.
    QTest::addColumn<qint64>("stored");
    // An empty pick leaves the dialog's own preselection.
    QTest::addColumn<QString>("pickCategory");
    QTest::addColumn<QString>("pickSub");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("subs");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<bool>("subEnabled");
    // The label's full text after the picks; empty when no sub-genre is chosen.
    QTest::addColumn<QString>("explanation");

    // The placeholder is the first row of both combo boxes, and choosing it means no category or
    // sub-genre.
    const QString none = dlgGenreSub::placeholder();
    // A genre with one category gets it preselected, with the sub-genre combo enabled at its
    // placeholder.
    QTest::newRow("one category") << qint64(14) << qint64(0) << ""
                                  << "" << QStringList{none, "Worldview"} << "Worldview"
                                  << QStringList{none, "Education", "Maturation", "Disillusionment", "Revelation"}
                                  << none << true << "";
    // A stored sub-genre preselects its category and itself, and the explanation shows at once.
    QTest::newRow("stored sub-genre") << qint64(1) << qint64(6) << ""
                                      << "" << QStringList{none, "Kind of threat", "Scope of the rescue"}
                                      << "Scope of the rescue"
                                      << QStringList{none, "Escape", "Rescue", "Defence", "Doomsday"} << "Rescue"
                                      << true
                                      << "Scope of the rescue - Rescue (Saving a loved one): Someone close to the "
                                         "protagonist is in the antagonist's hands, and every decision is measured "
                                         "against that one life. Examples: Taken (2008); Commando (1985)";
    // Two categories and nothing stored: no category is preselected, and the sub-genre combo holds
    // only the placeholder and is disabled.
    QTest::newRow("nothing stored, two categories") << qint64(1) << qint64(0) << ""
                                                    << "" << QStringList{none, "Kind of threat", "Scope of the rescue"}
                                                    << none << QStringList{none} << none << false << "";
    QTest::newRow("a sub-genre without alias")
        << qint64(1) << qint64(0) << "Scope of the rescue"
        << "Escape" << QStringList{none, "Kind of threat", "Scope of the rescue"} << "Scope of the rescue"
        << QStringList{none, "Escape", "Rescue", "Defence", "Doomsday"} << "Escape" << true
        << "Scope of the rescue - Escape: The protagonist has to save their own life; the circle of those at risk is "
           "as small as it gets. Examples: The Fugitive (1993); Papillon (Henri Charrière, 1969)";
    // Picking the placeholder category drops the stored sub-genre from view and disables the
    // sub-genre combo.
    QTest::newRow("back to the placeholder")
        << qint64(1) << qint64(6) << none << "" << QStringList{none, "Kind of threat", "Scope of the rescue"} << none
        << QStringList{none} << none << false << "";
    // A stored sub-genre of another genre still preselects the category of the same name, but no
    // sub-genre.
    QTest::newRow("stored of another genre, same category")
        << qint64(9) << qint64(12) << ""
        << "" << QStringList{none, "Form", "Scale"} << "Scale" << QStringList{none, "Family", "Town", "Nation"} << none
        << true << "";
    // Genre 99, inserted by the test, has no sub-genres, so both combos hold only the placeholder.
    QTest::newRow("genre without sub-genres")
        << qint64(99) << qint64(0) << ""
        << "" << QStringList{none} << none << QStringList{none} << none << false << "";
    // A sub-genre without category can still be chosen; without explanation
    // the examples follow the name at once.
    QTest::newRow("no category, no explanation")
        << qint64(98) << qint64(200) << ""
        << "" << QStringList{none, "", "Named"} << "" << QStringList{none, "Loose"} << "Loose" << true
        << " - Loose: Examples: Ex";
}

// Drives the dialog alone, without the panel, over two genres added for the edge cases.
void TestGenre::subGenreDialog()
{
    QFETCH(qint64, genre);
    QFETCH(qint64, stored);
    QFETCH(QString, pickCategory);
    QFETCH(QString, pickSub);
    QFETCH(QStringList, categories);
    QFETCH(QString, category);
    QFETCH(QStringList, subs);
    QFETCH(QString, sub);
    QFETCH(bool, subEnabled);
    QFETCH(QString, explanation);

    // Genre 99 has no sub-genres and genre 98 has two. Their sub-genres follow.
    QVERIFY(Globals::db->exec("INSERT INTO ContentGenre (id, category, caption, value) VALUES "
                              "(99, 'External', 'Bare', 'v'), (98, 'External', 'Loose ends', 'w')"));
    // Sub-genre 200 has no category, alias or explanation, and 201 has all three, under category
    // "Named".
    QVERIFY(Globals::db->exec("INSERT INTO ContentGenreSub (id, ContentGenre_id, category, subgenre, alias, "
                              "explanation, example) VALUES (200, 98, NULL, 'Loose', '', '', 'Ex'), "
                              "(201, 98, 'Named', 'Other', 'al', 'e', 'x')"));

    dlgGenreSub dialog;
    // The genre is given before the stored sub-genre; the dialog's combos are filled for this
    // genre.
    dialog.idGenre = genre;
    dialog.setIdSubGenre(stored);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (!pickCategory.isEmpty())
        pickRow(dialog.popCategory, pickCategory);
    if (!pickSub.isEmpty())
        pickRow(dialog.popSubGenre, pickSub);
    QCOMPARE(rowTexts(dialog.popCategory), categories);
    QCOMPARE(dialog.popCategory->currentText(), category);
    QCOMPARE(rowTexts(dialog.popSubGenre), subs);
    QCOMPARE(dialog.popSubGenre->currentText(), sub);
    QCOMPARE(dialog.popSubGenre->isEnabled(), subEnabled);
    QCOMPARE(dialog.lblExplanation->text(), explanation);
    // The chosen id is 0 for the placeholder, otherwise the id of the row with that name. The
    // names used here are unique in the table.
    QCOMPARE(dialog.chosenSubGenre(),
             sub == dlgGenreSub::placeholder()
                 ? 0
                 : Globals::db->selectValue("SELECT id FROM ContentGenreSub WHERE subgenre=?", {sub}).toLongLong());
    // The dialog reads and writes nothing else.
    QCOMPARE(dialog.idSubGenre(), stored);
    QCOMPARE(dialog.action, 0);
}

// A sub-genre picked in the dialog only fills the field. It is stored only by the genre Set, and
// only together with the genre it was picked for.
void TestGenre::subGenreIsStoredOnlyWithItsGenre()
{
    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    // Action is chosen first, so the dialog opens for that genre.
    clickGenre(g->lbContentGenre, QStringLiteral("Action"));
    const Rows before = ideaRows();
    const fx::Writes writes;

    // The dialog's choice shows in the field; nothing is stored yet.
    env->modal.dialogHandlers << pickSubGenre(QStringLiteral("Scope of the rescue"), QStringLiteral("Rescue"));
    QTest::mouseClick(g->btnSubGenre, Qt::LeftButton);
    QCOMPARE(env->modal.ofKind(QStringLiteral("dialog")).size(), 1);
    QCOMPARE(g->GenreGlobalSub->text(), QStringLiteral("Rescue"));
    QCOMPARE(ideaRows(), before);
    // The state object still has no sub-genre.
    QCOMPARE(Globals::vlm->GenreIDGlobalSub, 0);

    // Set stores the genre with its sub-genre, and the state object with
    // everything derived from the genre.
    env->modal.expectBoxes(1);
    QTest::mouseClick(g->btnContent, Qt::LeftButton);
    // The sub-genre's id and name are stored together with the external genre id.
    QCOMPARE(ideaMap(alpha).value("ContentGenreSub_id").toLongLong(), 6);
    QCOMPARE(ideaMap(alpha).value("GenreGlobalSub").toString(), QStringLiteral("Rescue"));
    QCOMPARE(ideaMap(alpha).value("GenreIDExternal").toLongLong(), 1);
    QCOMPARE(stateAgainstDatabase(), QStringList());
    QCOMPARE(Globals::vlm->GenreCaptionGlobal, QStringLiteral("Action"));
    QCOMPARE(Globals::vlm->GenreNeedGlobal, textOf("SELECT need FROM ContentGenre WHERE id=1"));
    // The counter stays at zero here even after the Set press, and the existing comment credits
    // that to the field, which never writes.
    QCOMPARE(writes.count(), 0u); // the field itself never wrote

    // Looking at another genre empties the field and writes nothing; the
    // sub-genre of the first genre does not go with the second one.
    const Rows stored = ideaRows();
    // Another genre empties the sub-genre field.
    clickGenre(g->lbContentGenre, QStringLiteral("War"));
    QCOMPARE(g->GenreGlobalSub->text(), QString());
    QCOMPARE(ideaRows(), stored);
    env->modal.expectBoxes(1);
    QTest::mouseClick(g->btnContent, Qt::LeftButton);
    // Storing War keeps no sub-genre, because none was picked for it.
    QCOMPARE(ideaMap(alpha).value("GenreIDExternal").toLongLong(), 2);
    QCOMPARE(ideaMap(alpha).value("ContentGenreSub_id").toLongLong(), 0);
    QCOMPARE(ideaMap(alpha).value("GenreGlobalSub").toString(), QString());
    QCOMPARE(stateAgainstDatabase(), QStringList());

    // A sub-genre chosen for one genre and still shown when the value list
    // brings up another genre is not stored with that genre.
    env->modal.dialogHandlers << pickSubGenre(QStringLiteral("Scale"), QStringLiteral("Mission"));
    QTest::mouseClick(g->btnSubGenre, Qt::LeftButton);
    QCOMPARE(g->GenreGlobalSub->text(), QStringLiteral("Mission"));
    // Ctrl-click then a click on the recorded genre leaves nothing narrowed. The value list can
    // then pick a different genre while the field still shows Mission.
    clickGenre(g->lbContentGenre, QStringLiteral("War"), Qt::ControlModifier);
    clickGenre(g->lbContentGenre, QStringLiteral("War")); // the recorded genre again: nothing narrowed
    clickRow(g->lbCoreValue, QStringLiteral("Love / Hate"));
    // Love / Hate belongs to one genre, so the value list selects Love.
    QCOMPARE(selectedGenre(g->lbContentGenre), QStringLiteral("Love"));
    QCOMPARE(g->GenreGlobalSub->text(), QStringLiteral("Mission"));
    env->modal.expectBoxes(1);
    QTest::mouseClick(g->btnContent, Qt::LeftButton);
    // Love is stored, but Mission was picked for War and is not stored with Love; the field
    // empties.
    QCOMPARE(ideaMap(alpha).value("GenreIDExternal").toLongLong(), 7);
    QCOMPARE(ideaMap(alpha).value("ContentGenreSub_id").toLongLong(), 0);
    QCOMPARE(ideaMap(alpha).value("GenreGlobalSub").toString(), QString());
    QCOMPARE(g->GenreGlobalSub->text(), QString());

    // The placeholder row confirmed chooses no sub-genre.
    env->modal.dialogHandlers << pickSubGenre(QStringLiteral("Outcome"), QStringLiteral("Tragic love"));
    QTest::mouseClick(g->btnSubGenre, Qt::LeftButton);
    QCOMPARE(g->GenreGlobalSub->text(), QStringLiteral("Tragic love"));
    // The field tracks the chosen id for the sub-genre picked through the dialog.
    QCOMPARE(g->subGenreChosen(), 46);
    // Confirming the placeholder clears both the field and the chosen id.
    env->modal.dialogHandlers << pickSubGenre(QString(), dlgGenreSub::placeholder());
    QTest::mouseClick(g->btnSubGenre, Qt::LeftButton);
    QCOMPARE(g->GenreGlobalSub->text(), QString());
    QCOMPARE(g->subGenreChosen(), 0);

    // The close cross takes nothing.
    env->modal.dialogHandlers << pickSubGenre(QStringLiteral("Outcome"), QStringLiteral("Tragic love"))
                              << pickSubGenre(QStringLiteral("Stage of love"), QStringLiteral("Courtship"), false);
    QTest::mouseClick(g->btnSubGenre, Qt::LeftButton);
    QTest::mouseClick(g->btnSubGenre, Qt::LeftButton);
    QCOMPARE(g->GenreGlobalSub->text(), QStringLiteral("Tragic love"));

    // Printing puts the stored sub-genre back on screen and writes nothing.
    const Rows beforePrint = ideaRows();
    // Printing reloads the stored genre, whose stored sub-genre is none, so the field empties
    // again.
    fx::Printed printed;
    QTest::mouseClick(g->btnPrintFCL, Qt::LeftButton);
    QCOMPARE(printed.pages.size(), 1);
    QCOMPARE(g->GenreGlobalSub->text(), QString());
    QCOMPARE(g->subGenreChosen(), 0);
    // The lists come back to the stored genre Love and its single value.
    QCOMPARE(selectedGenre(g->lbContentGenre), QStringLiteral("Love"));
    QCOMPARE(rowTexts(g->lbCoreValue), QStringList({"Love / Hate"}));
    QCOMPARE(ideaRows(), beforePrint);
    QCOMPARE(writes.count(), 0u);
}

// Returning to the stored genre brings back its stored sub-genre, replacing a pick made for
// another genre, and a later unset pick for the stored genre survives a look elsewhere.
void TestGenre::storedSubGenreComesBackWithItsGenre()
{
    // Action is stored as the global genre with its sub-genre Rescue.
    setIdea(alpha,
            {{"GenreIDExternal", 1}, {"GenreGlobal", 0}, {"ContentGenreSub_id", 6}, {"GenreGlobalSub", "Rescue"}});
    fx::renewState();
    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    QCOMPARE(g->GenreGlobalSub->text(), QStringLiteral("Rescue"));
    const Rows stored = ideaRows();

    // Another genre, even with a sub-genre picked for it, and back to the
    // stored genre: its stored sub-genre shows again and Set keeps it.
    clickGenre(g->lbContentGenre, QStringLiteral("War"));
    QCOMPARE(g->GenreGlobalSub->text(), QString());
    env->modal.dialogHandlers << pickSubGenre(QStringLiteral("Scale"), QStringLiteral("Mission"));
    QTest::mouseClick(g->btnSubGenre, Qt::LeftButton);
    QCOMPARE(g->GenreGlobalSub->text(), QStringLiteral("Mission"));
    // Back on Action, the stored Rescue replaces the Mission picked for War.
    clickGenre(g->lbContentGenre, QStringLiteral("Action"));
    QCOMPARE(g->GenreGlobalSub->text(), QStringLiteral("Rescue"));
    QCOMPARE(g->subGenreChosen(), 6);
    env->modal.expectBoxes(1);
    QTest::mouseClick(g->btnContent, Qt::LeftButton);
    // Set with the stored choice rewrites identical values, so the row snapshot matches.
    QCOMPARE(ideaRows(), stored);
    QCOMPARE(stateAgainstDatabase(), QStringList());

    // A sub-genre picked for the stored genre and not yet set outlives a
    // look at another genre.
    env->modal.dialogHandlers << pickSubGenre(QStringLiteral("Scope of the rescue"), QStringLiteral("Escape"));
    QTest::mouseClick(g->btnSubGenre, Qt::LeftButton);
    clickGenre(g->lbContentGenre, QStringLiteral("War"));
    clickGenre(g->lbContentGenre, QStringLiteral("Action"));
    // The unset pick for Action is still shown after looking at War and coming back.
    QCOMPARE(g->GenreGlobalSub->text(), QStringLiteral("Escape"));
    env->modal.expectBoxes(1);
    QTest::mouseClick(g->btnContent, Qt::LeftButton);
    // Set stores Escape's id and name.
    QCOMPARE(ideaMap(alpha).value("ContentGenreSub_id").toLongLong(),
             Globals::db->selectValue("SELECT id FROM ContentGenreSub WHERE subgenre='Escape'").toLongLong());
    QCOMPARE(ideaMap(alpha).value("GenreGlobalSub").toString(), QStringLiteral("Escape"));
}

// Two failing stores: an UPDATE that errors, and one that matches no row because the project was
// deleted. Neither may change the state, and the second must release the project.
void TestGenre::failedOrUnmatchedStoreKeepsState()
{
    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    showPage(g->tpGenre, 2);
    clickChoice(g->rgStructure, 1);

    // A failed UPDATE: the message, no confirmation, the state unchanged.
    fx::blockUpdates(QStringLiteral("Idea"));
    env->modal.clear();
    env->modal.expectBoxes(1);
    QTest::mouseClick(g->btnStructure, Qt::LeftButton);
    // Unblocked at once, so the reads that follow work.
    fx::unblockUpdates(QStringLiteral("Idea"));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("DB Error: blocked")}));
    // After the failure the state object and the row both keep structure id 0.
    QCOMPARE(Globals::vlm->GenreStructureID, 0);
    QCOMPARE(ideaMap(alpha).value("GenreStructureID").toInt(), 0);

    // The project was deleted elsewhere: the UPDATE matches no row, which is
    // said as a failure; the panel lets go of the project.
    showPage(g->tpGenre, 0);
    // Horror is chosen on the Content tab so the genre Set is on.
    clickGenre(g->lbContentGenre, QStringLiteral("Horror"));
    QVERIFY(g->btnContent->isEnabled());
    // The row disappears under the open window, so the next UPDATE matches nothing.
    QVERIFY(Globals::db->exec("DELETE FROM Idea WHERE id=?", {alpha}));
    env->modal.clear();
    env->modal.expectBoxes(1);
    QTest::mouseClick(g->btnContent, Qt::LeftButton);
    QCOMPARE(env->modal.messages(),
             QStringList({QStringLiteral("DB Error: the project is no longer in the database")}));
    // The shared state and the panel both drop to project 0. The lists empty and the Set buttons
    // and text areas lock, as in withoutProject.
    QCOMPARE(Globals::vlm->CurrentProjectID, 0);
    QCOMPARE(g->projectId(), 0);
    QCOMPARE(g->lbContentGenre->topLevelItemCount(), 0);
    QCOMPARE(g->lbCoreValue->count(), 0);
    for (QPushButton* b : {g->btnContent, g->btnSubGenre, g->btnStructure})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(g->GenreRealityComment->isReadOnly());
    QVERIFY(g->taTimeAvatar->isReadOnly());
    // Beta was not written in alpha's place.
    QCOMPARE(ideaMap(beta).value("GenreIDExternal").toInt(), 0);
}

// ---------------------------------------------------------------------------
// Pages

void TestGenre::stylePageStates_data()
{
    // Zero-based category index, or -1 for none.
    QTest::addColumn<int>("category");
    // Medium row caption, or empty for none.
    QTest::addColumn<QString>("medium");

    QTest::newRow("neither") << -1 << "";
    QTest::newRow("category alone") << 0 << "";
    QTest::newRow("medium alone") << -1 << "Oral";
    QTest::newRow("both") << 1 << "Literary";
}

// Builds the expected style section from the database for each half that is chosen, using "[No
// data]" for a missing half, and compares it with the page.
void TestGenre::stylePageStates()
{
    QFETCH(int, category);
    QFETCH(QString, medium);

    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    showPage(g->tpGenre, 3);
    if (category >= 0)
        clickChoice(g->rgStyleCategory, category);
    if (!medium.isEmpty())
        clickRow(g->lbStyleMedium, medium);
    // With neither half chosen there is no style page at all, so the case ends early.
    if (category < 0 && medium.isEmpty()) {
        QCOMPARE(g->HTMLGenreStyle(), QString());
        return;
    }
    const QString noData = QStringLiteral("[No data]");
    // Each part defaults to "[No data]", so a half left unchosen shows that text in both its
    // heading and its paragraph.
    QString categoryPart = noData, description = noData, mediumPart = noData, content = noData;
    if (category >= 0) {
        categoryPart = g->rgStyleCategory->caption(category);
        // Category ids are the index plus one: index 0 reads row 1 and index 1 reads row 2.
        const Rows r = rowsOf("SELECT content, description FROM StyleGenreCategory WHERE id=?", {category + 1});
        // The category's content and description are joined by a newline before conversion to
        // HTML.
        description = Pages::TextToHtml(r[0][0].toString() + "\n" + r[0][1].toString());
    }
    if (!medium.isEmpty()) {
        mediumPart = medium;
        // The medium's content is looked up by the caption of the clicked row.
        content = textOf("SELECT content FROM StyleGenreMedium WHERE caption=?", {medium});
    }
    const QString page = g->HTMLCode();
    // The page starts with the fixed document head followed by the style block.
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n") +
                            Pages::StyleBlock()));
    // The failure message prints the whole page, so a mismatch can be seen.
    QVERIFY2(page.contains(QStringLiteral("<h1 id=\"toc_2\">Category: ") + categoryPart + "</h1>\n<p>" + description +
                           "</p>\n<h1>Medium: " + mediumPart + "</h1>\n<p>" + content + "</p>\n<hr>"),
             qPrintable(page));
    // The view shows the built page unchanged.
    QCOMPARE(g->html->pageText(), page);
}

void TestGenre::contentPage()
{
    // The window is opened for the setup it brings; the checks call GenrePages::Content directly.
    wGenre* w = windows.open<wGenre>();
    Q_UNUSED(w);
    const QString coreValue = Pages::TextToHtml(
        textOf("SELECT content FROM FourCoreFramework WHERE core='Core Value'"));

    // No genre: every part of the section reads "[No data]"; the source is
    // the overview of all genres.
    const QString none = GenrePages::Content(0);
    QCOMPARE(none.count(QStringLiteral("[No data]")), 10);
    QVERIFY(none.contains(QStringLiteral("<a href=\"") + GenrePages::OverviewAddress() + QStringLiteral("\">")));
    // No unreplaced placeholder, an "@" followed by a lower-case letter, may remain in the page.
    QVERIFY(!none.contains(QRegularExpression(QStringLiteral("@[a-z]"))));
    // The page carries the style block's end tag twice, as it always did.
    QVERIFY(none.contains(Pages::StyleBlock() + QStringLiteral("\n</style>\n</head>")));

    const QString action = GenrePages::Content(1);
    QVERIFY(action.contains(QStringLiteral("<h2>Action (External)</h2>")));
    // The framework's core-value text is followed by the genre's own value line.
    QVERIFY(action.contains(QStringLiteral("<p>") + coreValue +
                            QStringLiteral("<br><br>The core value for Action is: Life / Death</p>")));
    QVERIFY(action.contains(QStringLiteral("- An antagonist who is stronger, better armed or better placed than the "
                                           "protagonist<br>- Innocent people")));
    // The source link is the genre row's url.
    QVERIFY(action.contains(QStringLiteral("<a href=\"") + textOf("SELECT url FROM ContentGenre WHERE id=1") + "\">"));

    // A core the framework lacks reads "[No data]" before the genre's own entry.
    QVERIFY(Globals::db->exec("DELETE FROM FourCoreFramework WHERE core='Core Need'"));
    QVERIFY(GenrePages::Content(1).contains(QStringLiteral("<p>[No data]<br><br>The core need for Action is: ") +
                                            textOf("SELECT need FROM ContentGenre WHERE id=1") + "</p>"));

    // A failed read is reported and its parts read "[No data]".
    QVERIFY(Globals::db->exec("CREATE TEMP TABLE ContentGenre (x)"));
    env->modal.expectBoxes(1);
    const QString failed = GenrePages::Content(1);
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Error: no such column: id")}));
    // The failed read is reported once, and every part of the section reads "[No data]".
    QCOMPARE(failed.count(QStringLiteral("[No data]")), 10);
    // Dropped so the table is found again by later code in this case.
    QVERIFY(Globals::db->exec("DROP TABLE temp.ContentGenre"));
}

void TestGenre::summaryPageMatchesGolden()
{
    // The row holds a CRLF in whatif and a line break and markup in the reality comment, so the
    // golden page covers how both are turned into HTML.
    setIdea(alpha, {{"whatif", "a keeper finds a letter\r\nthat was never sent"},
                    {"GenreIDExternal", 12},
                    {"GenreIDInternal", 13},
                    {"GenreGlobal", 0},
                    {"ContentGenreSub_id", 76},
                    {"GenreGlobalSub", "Pandemic"},
                    {"GenreTimeID", 2},
                    {"GenreTimeAvatar", "a winter"},
                    {"GenreStructureID", 3},
                    {"GenreStyleCategoryID", 1},
                    {"GenreStyleMediumID", 6},
                    {"GenreRealityID", 2},
                    {"GenreRealityComment", "a true story\nmostly <i>true</i>"}});
    // Rereads the state after the row is written.
    fx::renewState();
    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    // A time frame typed but not stored is printed; a choice not stored is not.
    typeTimeFrame(g, QString());
    QTest::keyClick(g->taTimeAvatar, Qt::Key_Return);
    QTest::keyClicks(g->taTimeAvatar, QStringLiteral("and a spring"));
    showPage(g->tpGenre, 2);
    // The structure is clicked but not set, and the printed page must not show it.
    clickChoice(g->rgStructure, 0);
    showPage(g->tpGenre, 0);
    // Both content lists are cleared, so printing has to restore the stored genre by itself.
    clickRow(g->lbCoreValue, QStringLiteral("Life / Death"), Qt::ControlModifier);
    clickGenre(g->lbContentGenre, QStringLiteral("Disaster"), Qt::ControlModifier);
    const Rows before = ideaRows();
    const fx::Writes writes;

    fx::Printed printed;
    // Printing goes to the captured output instead of a preview.
    QTest::mouseClick(g->btnPrintFCL, Qt::LeftButton);
    QCOMPARE(printed.titles, QStringList({"Print Genre Five Leaf Clover"}));
    // Placeholders in the golden file are replaced by the current style block, credit footer and
    // host before the comparison.
    VLM_COMPARE_GOLDEN(printed.pages.at(0), QStringLiteral(VLM_FIXTURES "/genre_summary.html"),
                       {{QStringLiteral("@css"), Pages::StyleBlock()},
                        {QStringLiteral("@copyright"), Pages::CreditFooter()},
                        {QStringLiteral("@HOST@"), QStringLiteral(VLM_MAKER_HOST)}});

    // Printing put the Content tab back to the stored genre and wrote nothing.
    QCOMPARE(selectedGenre(g->lbContentGenre), QStringLiteral("Disaster"));
    QCOMPARE(rowTexts(g->lbCoreValue), QStringList({"Life / Death"}));
    QCOMPARE(g->SelectionLB(), QStringLiteral("Genre"));
    // Printing writes nothing.
    QCOMPARE(ideaRows(), before);
    QCOMPARE(writes.count(), 0u);
}

void TestGenre::summarySubGenreLine_data()
{
    // The sub-genre id to read, or 0 for none.
    QTest::addColumn<qint64>("sub");
    // The global genre's caption; a sub-genre whose category has this name is printed without the
    // category.
    QTest::addColumn<QString>("globalCaption");
    // The expected text of @subgenre.
    QTest::addColumn<QString>("line");
    // The expected text of @sgexplanation.
    QTest::addColumn<QString>("explanation"); // "*": not looked at

    // With an alias the line reads alias, category and sub-genre, as in "Outbreak: Catastrophe -
    // Pandemic".
    QTest::newRow("alias, other category")
        << qint64(76) << "Disaster"
        << "Outbreak: Catastrophe - Pandemic"
        << "<p>A disease spreads faster than anyone can understand it. Examples: The Andromeda Strain (Michael "
           "Crichton, 1969); Contagion (2011)</p>";
    // A category equal to the global caption is left out of the line.
    QTest::newRow("alias, the genre's own category") << qint64(87) << "Worldview"
                                                     << "Coming of age: Maturation"
                                                     << "*";
    // Without an alias only the sub-genre's name is printed.
    QTest::newRow("no alias, other category") << qint64(80) << "Worldview"
                                              << "Rise"
                                              << "*";
    // Empty explanation and alias: only the name and "Examples: Ex".
    QTest::newRow("no explanation") << qint64(300) << "x"
                                    << "Loose"
                                    << "<p>Examples: Ex</p>";
    // A line break in the explanation becomes <br>, and an empty example still leaves "Examples:
    // ".
    QTest::newRow("explanation of lines") << qint64(301) << "x"
                                          << "al: Named - Other"
                                          << "<p>one<br>two Examples: </p>";
    // No row: the line reads "[No data]" and the explanation is empty.
    QTest::newRow("no sub-genre") << qint64(0) << "x"
                                  << "[No data]"
                                  << "";
}

// Fills a two-placeholder template from one ContentGenreSub row and splits the result at "|" to
// check each part.
void TestGenre::summarySubGenreLine()
{
    QFETCH(qint64, sub);
    QFETCH(QString, globalCaption);
    QFETCH(QString, line);
    QFETCH(QString, explanation);

    // Rows 300 and 301 are added under genre 1 for the alias and explanation cases.
    QVERIFY(Globals::db->exec("INSERT INTO ContentGenreSub (id, ContentGenre_id, category, subgenre, alias, "
                              "explanation, example) VALUES (300, 1, 'c', 'Loose', '', '', 'Ex'), "
                              "(301, 1, 'Named', 'Other', 'al', 'one\ntwo', '')"));
    // For id 0 the result has no rows.
    const QueryResult rows = Globals::db->select("SELECT * FROM ContentGenreSub WHERE id=?", {sub});
    // The template holds just the two placeholders with a "|" between them.
    Pages::PageBuilder builder(QStringLiteral("@subgenre|@sgexplanation"));
    GenrePages::PrepareGenreContentSub(rows, globalCaption, builder);
    const QString page = builder.page();
    // Text before the "|" is the sub-genre line.
    QCOMPARE(page.section('|', 0, 0), line);
    // Text after the "|" is compared only when the row gives one.
    if (explanation != kAll)
        QCOMPARE(page.section('|', 1), explanation);
}

// ---------------------------------------------------------------------------
// Several windows, no project

void TestGenre::otherWindowsFollowAndWriteOnlyTheirProject()
{
    // The two ideas get different comments and structures, so a write to the wrong project would
    // show.
    setIdea(alpha, {{"GenreStructureID", 2}, {"GenreRealityComment", "alpha's"}});
    setIdea(beta, {{"GenreRealityComment", "beta's"}, {"GenreStructureID", 1}});
    fx::renewState();
    // A current scene of alpha must survive a genre store made from another window.
    QVERIFY(Globals::db->exec("INSERT INTO Scenes (Idea_id, caption) VALUES (?, 'a scene')", {alpha}));
    const qint64 scene = Globals::db->lastInsertRowId();
    Globals::SetCurrentScene(scene);

    // Two Genre windows on the same project and a Foolscap window, all open at once.
    wGenre* a = windows.open<wGenre>();
    wGenre* b = windows.open<wGenre>();
    auto* foolscap = windows.open<wFoolscap>();
    ctGenre* ga = a->ctGenre1;
    ctGenre* gb = b->ctGenre1;

    // A structure stored in one window shows in the other; the other keeps
    // a choice it has not stored on another tab.
    showPage(gb->tpGenre, 1);
    clickChoice(gb->rgTime, 0);
    showPage(ga->tpGenre, 2);
    clickChoice(ga->rgStructure, 2);
    env->modal.expectBoxes(1);
    QTest::mouseClick(ga->btnStructure, Qt::LeftButton);
    // Window b shows the structure stored in window a and keeps its own unset time choice.
    QCOMPARE(gb->rgStructure->SelectedIndex(), 2);
    QCOMPARE(gb->rgTime->SelectedIndex(), 0);

    // A content genre stored in one window reaches the other and the
    // Foolscap; the current scene stays.
    clickGenre(ga->lbContentGenre, QStringLiteral("Worldview"));
    env->modal.expectBoxes(1);
    QTest::mouseClick(ga->btnContent, Qt::LeftButton);
    QCOMPARE(selectedGenre(gb->lbContentGenre), QStringLiteral("Worldview"));
    QCOMPARE(rowTexts(gb->lbCoreValue), QStringList({"Sophistication / Naivety"}));
    // The Foolscap shows it in its second genre row, with that row's global box checked and the
    // first row's box unchecked.
    QCOMPARE(foolscap->fc->popGenre[1]->currentText(), QStringLiteral("Worldview"));
    QVERIFY(foolscap->fc->cbGenreGlobal[1]->isChecked());
    QVERIFY(!foolscap->fc->cbGenreGlobal[0]->isChecked());
    // The current scene is unchanged by the store.
    QCOMPARE(Globals::vlm->CurrentSceneID, scene);
    QCOMPARE(stateAgainstDatabase(), QStringList());
    // And a genre stored in the Foolscap reaches the Genre windows.
    pickRow(foolscap->fc->popGenre[1], QStringLiteral("Morality"));
    QCOMPARE(selectedGenre(ga->lbContentGenre), QStringLiteral("Morality"));
    QCOMPARE(selectedGenre(gb->lbContentGenre), QStringLiteral("Morality"));

    // A switch of the project in one window reloads the other, which then
    // writes only to the new project.
    env->modal.expectBoxes(1);
    // The switch in window b reloads window a with beta's values.
    pickRow(gb->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    QCOMPARE(ga->projectId(), beta);
    QCOMPARE(ga->GenreRealityComment->Value(), QStringLiteral("beta's"));
    QCOMPARE(ga->rgStructure->SelectedIndex(), 0);
    showPage(ga->tpGenre, 4);
    QTest::mouseClick(ga->GenreRealityComment->viewport(), Qt::LeftButton);
    ga->GenreRealityComment->moveCursor(QTextCursor::End);
    // The reality comment is typed with no Set press and is still stored for beta.
    QTest::keyClicks(ga->GenreRealityComment, QStringLiteral("!"));
    showPage(ga->tpGenre, 2);
    clickChoice(ga->rgStructure, 1);
    env->modal.expectBoxes(1);
    // Window a now writes to beta: its structure index 1 stores id 2.
    QTest::mouseClick(ga->btnStructure, Qt::LeftButton);
    QCOMPARE(ideaMap(beta).value("GenreRealityComment").toString(), QStringLiteral("beta's!"));
    QCOMPARE(ideaMap(beta).value("GenreStructureID").toInt(), 2);
    QCOMPARE(ideaMap(alpha).value("GenreRealityComment").toString(), QStringLiteral("alpha's"));
    // Alpha keeps the comment and the structure id 3 stored before the switch.
    QCOMPARE(ideaMap(alpha).value("GenreStructureID").toInt(), 3);
}

namespace {

// Names of the ways out, used both to pick the action in leaveGenre and to name the data rows.
const QString kCloseCross = QStringLiteral("window closed");
const QString kQuit = QStringLiteral("Quit");
const QString kStartClosed = QStringLiteral("Start window closed");
const QString kOwnChooser = QStringLiteral("project switched here");
const QString kOtherChooser = QStringLiteral("project switched in another window");
const QString kSessionEnd = QStringLiteral("session ends");
// The question each way out of a window with an unset Duration must ask.
const QString kAskTime = QStringLiteral("Save the changes to this time genre?");

// The writer's way out of a Genre window: `other` is a second Genre window,
// `start` the Start window with the menu bar, where the way needs them.
void leaveGenre(const QString& way, wGenre* window, wGenre* other, wStart* start, RecordingModal& modal)
{
    // Performs one way out: the close cross through the window system, the menu's Quit, closing
    // the Start window, switching the project here or in the other window, or the session's end.
    if (way == kCloseCross)
        modal.closeFromWindowSystem(window);
    else if (way == kQuit)
        MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();
    else if (way == kStartClosed)
        modal.closeFromWindowSystem(start);
    else if (way == kOwnChooser)
        pickRow(window->ctGenre1->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    else if (way == kOtherChooser)
        pickRow(other->ctGenre1->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    else
        WayOut::askBeforeSessionEnds();
    // A Quit taken from the window system goes on in the next turn.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

} // namespace

void TestGenre::durationNotSetIsKeptAndAskedAbout_data()
{
    // The way out being tried.
    QTest::addColumn<QString>("way");
    // Another Genre window sets the time genre before the way out.
    QTest::addColumn<bool>("setElsewhere");
    // The button queued for the question: Save, Discard or Cancel.
    QTest::addColumn<QString>("answer");
    // Six ways times three answers gives eighteen rows without another window setting the time.
    for (const QString& way : {kCloseCross, kQuit, kStartClosed, kOwnChooser, kOtherChooser, kSessionEnd})
        for (const char* answer : {"Save", "Discard", "Cancel"})
            QTest::addRow("%s, %s", qPrintable(way), answer) << way << false << QString::fromLatin1(answer);
    // Two ways times three answers gives six more rows, where another window sets the time genre
    // first.
    for (const QString& way : {kCloseCross, kOwnChooser})
        for (const char* answer : {"Save", "Discard", "Cancel"})
            QTest::addRow("set in another window, then %s, %s", qPrintable(way), answer)
                << way << true << QString::fromLatin1(answer);
}

// Leaves a window with a typed, unset Duration by one way and one answer, then checks the
// question, what was stored, whether the way went ahead and what the window shows.
void TestGenre::durationNotSetIsKeptAndAskedAbout()
{
    QFETCH(QString, way);
    QFETCH(bool, setElsewhere);
    QFETCH(QString, answer);
    // Both ideas hold a stored time, so a switch shows beta's values and a wrong write to beta
    // would show.
    setIdea(alpha, {{"GenreTimeID", 2}, {"GenreTimeAvatar", "one winter"}});
    setIdea(beta, {{"GenreTimeID", 5}, {"GenreTimeAvatar", "ten years"}});
    fx::renewState();
    // The Start window is opened only for the ways that need it.
    QPointer<wStart> start;
    if (way == kQuit || way == kStartClosed)
        QVERIFY(start = windows.openStart());
    wGenre* w = windows.open<wGenre>();
    // A second window exists only when it sets the time or is the chooser used.
    wGenre* other = setElsewhere || way == kOtherChooser ? windows.open<wGenre>() : nullptr;
    QVERIFY(w);
    // Guarded pointer, so a deleted window reads as null in the checks instead of dangling.
    QPointer<QWidget> window = w;
    ctGenre* g = w->ctGenre1;

    // Typed, not set.
    QString typed = QStringLiteral("one winter and a spring");
    // Appended to the stored "one winter", giving the text compared just below.
    typeTimeFrame(g, QStringLiteral(" and a spring"));
    QCOMPARE(g->taTimeAvatar->toPlainText(), typed);
    // What is stored unless another window sets something else: id 2, named "Short Story" in the
    // confirmation.
    QString stored = QStringLiteral("one winter");
    int storedTime = 2;
    QString storedName = QStringLiteral("Short Story");
    if (setElsewhere) {
        // A choice clicked here and not set follows what the other window
        // sets; the text typed here stays.
        clickChoice(g->rgTime, 5);
        ctGenre* o = other->ctGenre1;
        showPage(o->tpGenre, 1);
        // Index 3 stores GenreTimeID 4, named "Novella".
        clickChoice(o->rgTime, 3);
        fx::retype(o->taTimeAvatar, QStringLiteral("one night"));
        env->modal.expectBoxes(1);
        QTest::mouseClick(o->btnTime, Qt::LeftButton);
        stored = QStringLiteral("one night");
        storedTime = 4;
        storedName = QStringLiteral("Novella");
        QCOMPARE(textOf("SELECT GenreTimeAvatar FROM Idea WHERE id=?", {alpha}), stored);
        QCOMPARE(g->taTimeAvatar->toPlainText(), typed);
        // This window's choice follows the stored id 4, shown as index 3.
        QCOMPARE(g->rgTime->SelectedIndex(), storedTime - 1);
        QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Time Genre was updated to 'Novella'")});
        env->modal.clear();
        // Typed on back to the text stored before: still not set.
        for (int i = 0; i < 13; ++i)
            QTest::keyClick(g->taTimeAvatar, Qt::Key_Backspace);
        typed = QStringLiteral("one winter");
        QCOMPARE(g->taTimeAvatar->toPlainText(), typed);
    }

    // Which outcome is expected depends on the way and on whether the answer lets the writer
    // leave.
    const bool switching = way == kOwnChooser || way == kOtherChooser;
    const bool quitting = way == kQuit || way == kStartClosed;
    const bool leaves = answer != QLatin1String("Cancel");
    // The queued answer is taken by the question dialog.
    env->modal.answers << fx::answerNamed(answer);
    const QString setSaid = QStringLiteral("Time Genre was updated to '%1'").arg(storedName);
    // The expected messages in order: the question, the confirmation on Save, then the chooser's
    // notice when a switch goes ahead.
    QStringList said{kAskTime};
    if (answer == QLatin1String("Save"))
        said << setSaid;
    // A switch that goes ahead is announced by the chooser.
    if (switching && leaves)
        said << QStringLiteral("Current project has been changed.");
    // The question is answered from the queued answers, so only the remaining messages are
    // expected as boxes.
    env->modal.expectBoxes(int(said.size()) - 1);
    // The writer has gone on to another tab.
    showPage(g->tpGenre, 0);
    leaveGenre(way, w, other, start, env->modal);

    // Asked once, in this window, whatever the answer.
    QCOMPARE(env->modal.messages(), said);
    // The first recorded dialog is the question.
    const MessageDialogSpec asked = env->modal.dialogSpecs.value(0);
    QCOMPARE(asked.explanation, QStringLiteral("Duration changed and is not stored yet."));
    QCOMPARE(asked.actionCaption, QStringLiteral("Save"));
    QCOMPARE(asked.alternateCaption, QStringLiteral("Discard"));
    QVERIFY(asked.cancelVisible);
    // The question is parented to the window that holds the unset Duration.
    QCOMPARE(asked.parent, window.data());
    // Save sets the text with the time genre shown, as Set does.
    QCOMPARE(textOf("SELECT GenreTimeAvatar FROM Idea WHERE id=?", {alpha}),
             answer == QLatin1String("Save") ? typed : stored);
    // Save stores the text together with the time genre shown, which here equals the stored id, so
    // the id is the same either way.
    QCOMPARE(fx::value("SELECT GenreTimeID FROM Idea WHERE id=?", {alpha}).toInt(), storedTime);
    QCOMPARE(textOf("SELECT GenreTimeAvatar FROM Idea WHERE id=?", {beta}), QStringLiteral("ten years"));
    // A switch that goes ahead makes beta current; otherwise alpha stays.
    QCOMPARE(Globals::vlm->CurrentProjectID, switching && leaves ? beta : alpha);
    // Only a quit that goes ahead counts a quit.
    QCOMPARE(env->modal.quitCount, quitting && leaves ? 1 : 0);

    if (quitting && leaves) {
        QVERIFY(!window || !window->isVisible());
        QVERIFY(!start || !start->isVisible());
    } else if (way == kCloseCross && leaves) {
        // The cross closes only this window when the answer lets it go.
        QVERIFY(!window || !window->isVisible());
    } else if (switching && leaves) {
        // The window shows the other project, nothing left unset.
        QVERIFY(window && window->isVisible());
        // After the switch the window shows beta's Duration and time choice and has nothing left
        // marked edited.
        QCOMPARE(g->taTimeAvatar->toPlainText(), QStringLiteral("ten years"));
        QCOMPARE(g->rgTime->SelectedIndex(), 4);
        // edited() is read from the time record the panel keeps.
        QVERIFY(!g->timeEdits()->edited());
    } else {
        // Cancel, or the session's end, which closes nothing and carries no
        // Discard out: the window keeps what it shows.
        QVERIFY(window && window->isVisible());
        // Asked with the Duration in sight.
        QCOMPARE(g->tpGenre->currentIndex(), 1);
        QCOMPARE(g->taTimeAvatar->toPlainText(), typed);
        QCOMPARE(g->timeEdits()->edited(), answer != QLatin1String("Save"));
        QCOMPARE(g->ctChooseIdea1->popIdea->currentText(), QStringLiteral("Alpha"));
        if (start)
            QVERIFY(start->isVisible());
    }
}

// Save cannot store in these cases, so the way out must stop and leave everything as it was.
void TestGenre::durationThatSetCannotStoreKeepsTheWindow_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("chosen");   // a time genre is chosen and stored with a Duration
    QTest::addColumn<QString>("typed"); // the Duration the writer leaves in the window
    QTest::addColumn<QString>("said");  // why Set could not store it
    // Three ways times two reasons gives six rows.
    for (const QString& way : {kCloseCross, kQuit, kOwnChooser}) {
        // No time genre stored, and a Duration typed: Set cannot store.
        QTest::addRow("no time genre chosen, %s", qPrintable(way))
            << way << false << QStringLiteral("one winter") << QStringLiteral("No time genre is chosen.");
        // A stored time genre whose Duration is emptied: Set cannot store either.
        QTest::addRow("Duration emptied, %s", qPrintable(way))
            << way << true << QString() << QStringLiteral("The Duration is empty.");
    }
}

// Answers Save to the question, then expects Set's refusal, with nothing written, no quit and no
// switch, and the window still showing what was typed.
void TestGenre::durationThatSetCannotStoreKeepsTheWindow()
{
    QFETCH(QString, way);
    QFETCH(bool, chosen);
    QFETCH(QString, typed);
    QFETCH(QString, said);
    if (chosen)
        setIdea(alpha, {{"GenreTimeID", 2}, {"GenreTimeAvatar", "one winter"}});
    fx::renewState();
    const Rows before = ideaRows();
    QPointer<wStart> start;
    if (way == kQuit)
        QVERIFY(start = windows.openStart());
    wGenre* w = windows.open<wGenre>();
    QVERIFY(w);
    ctGenre* g = w->ctGenre1;
    showPage(g->tpGenre, 1);
    // The Duration is replaced with the data row's text, so it differs from what is stored.
    fx::retype(g->taTimeAvatar, typed);
    // In both cases the time Set is already off before leaving.
    QVERIFY(!g->btnTime->isEnabled());

    // Save is the dialog's action button.
    env->modal.answers << DialogButton::Action;
    // The refusal reason is the one box expected after the question.
    env->modal.expectBoxes(1);
    leaveGenre(way, w, nullptr, start, env->modal);

    // The question comes first, then Set's reason for refusing.
    QCOMPARE(env->modal.messages(), QStringList({kAskTime, said}));
    QCOMPARE(ideaRows(), before);
    QCOMPARE(Globals::vlm->CurrentProjectID, alpha);
    QCOMPARE(env->modal.quitCount, 0);
    QVERIFY(w->isVisible());
    QCOMPARE(g->ctChooseIdea1->popIdea->currentText(), QStringLiteral("Alpha"));
    QCOMPARE(g->taTimeAvatar->toPlainText(), typed);
    // The Duration is still marked edited, so a later way out asks again.
    QVERIFY(g->timeEdits()->edited());
    if (start)
        QVERIFY(start->isVisible());
}

// The panel without a current project: empty genre lists, locked text areas, pages that still
// show, a print with "[No data]" throughout, and loading once an idea is chosen.
void TestGenre::withoutProject()
{
    // Clears the current project, then rereads the state.
    Globals::vlm->dbUdateCurrentProject(0);
    fx::renewState();
    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    QCOMPARE(g->projectId(), 0);
    QCOMPARE(g->lbContentGenre->topLevelItemCount(), 0);
    QCOMPARE(g->lbCoreValue->count(), 0);
    // The style media are listed even without a project: nine rows.
    QCOMPARE(g->lbStyleMedium->count(), 9);
    QVERIFY(g->GenreRealityComment->isReadOnly());
    // The empty comment shows its hint and is read-only.
    QVERIFY(g->GenreRealityComment->isShowingHint());
    QVERIFY(g->taTimeAvatar->isReadOnly());
    const Rows before = ideaRows();

    // The pages still show; nothing can be stored.
    showPage(g->tpGenre, 4);
    // Index 1 shows its reality page, but there is no project to set it on.
    clickChoice(g->rgReality, 1);
    QVERIFY(g->HTMLCode().contains(QStringLiteral("Factualism")));
    QVERIFY(!g->btnReality->isEnabled());
    // Keys typed into the read-only comment leave it empty.
    QTest::keyClicks(g->GenreRealityComment, QStringLiteral("lost"));
    QCOMPARE(g->GenreRealityComment->Value(), QString());

    // The clover without a project: every section reads "[No data]".
    fx::Printed printed;
    QTest::mouseClick(g->btnPrintFCL, Qt::LeftButton);
    QCOMPARE(printed.pages.size(), 1);
    const QString page = printed.pages.first();
    // Each section of the printed clover must read "[No data]" in every part.
    for (const char* part : {"<h2 id=\"toc_1\">[No data]</h2>\n<p>[No data]</p>", "<p><b>[No data]</b></p>\n\n<h3",
                             "Time Genre: [No data]</h1>\n<p>Word count: [No data]</p>\n<p>Description: [No data]</p>\n"
                             "<p>Time frame for protagonist: [No data]</p>",
                             "Structure: [No data]</h1>\n<p>Content: [No data]</p>\n<p>Description: [No data]</p>",
                             "Medium: [No data]</h2>\n<p>Content: [No data]\n",
                             "Reality: [No data]</h1>\n<p>Your comment: [No data]\n<p>[No data]</p>\n"
                             "<p>Content: [No data]</p>\n<p>Description: [No data]</p>"})
        QVERIFY2(page.contains(QLatin1String(part)), part);
    // No unreplaced placeholder may remain in the printed page.
    QVERIFY(!page.contains(QRegularExpression(QStringLiteral("@[a-z]"))));
    QCOMPARE(ideaRows(), before);

    // Choosing an idea makes it current and loads it.
    env->modal.expectBoxes(1);
    pickRow(g->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    QCOMPARE(g->projectId(), beta);
    // Choosing beta fills the genre tree and unlocks the text areas.
    QCOMPARE(genreTexts(g->lbContentGenre), allGenres());
    QVERIFY(!g->GenreRealityComment->isReadOnly());
    QVERIFY(!g->taTimeAvatar->isReadOnly());
    // The load restored Beta's (empty) reality choice.
    QCOMPARE(g->rgReality->SelectedIndex(), -1);

    // A comment is told from an empty field by the field, not by its words.
    showPage(g->tpGenre, 4);
    QTest::mouseClick(g->GenreRealityComment->viewport(), Qt::LeftButton);
    QTest::keyClicks(g->GenreRealityComment, QStringLiteral("Your comment"));
    // The comment is stored as typed even though it matches the hint's wording.
    QCOMPARE(ideaMap(beta).value("GenreRealityComment").toString(), QStringLiteral("Your comment"));
    printed.pages.clear();
    QTest::mouseClick(g->btnPrintFCL, Qt::LeftButton);
    // The print shows the text as a comment, not as an empty field.
    QVERIFY(printed.pages.first().contains(QStringLiteral("<p>Your comment: Your comment\n")));
}

void TestGenre::helpKeysReachExplanationPanel_data()
{
    // Object name of the area to hover.
    QTest::addColumn<QString>("area");
    // The tab the area sits on.
    QTest::addColumn<int>("tab");
    // The explanation key expected after the hover.
    QTest::addColumn<QString>("key");
    // Frames and lists on one tab can lead to the same key, as the content frame and the genre
    // list do.
    QTest::newRow("content frame") << "GroupBox1" << 0 << "ContentGenre";
    QTest::newRow("core values") << "lbCoreValue" << 0 << "FCFCoreValue";
    QTest::newRow("content genres") << "lbContentGenre" << 0 << "ContentGenre";
    QTest::newRow("audience experience") << "GroupBox3" << 1 << "TimeGenre";
    QTest::newRow("time frame") << "taTimeAvatar" << 1 << "TimeGenre";
    QTest::newRow("structure") << "gbStructure" << 2 << "StructureGenre";
    QTest::newRow("style") << "GroupBox5" << 3 << "StyleGenre";
    QTest::newRow("reality") << "GroupBox6" << 4 << "RealityGenre";
}

// Hovers one area and checks that its key reaches both the panel and the explanation panel,
// together with the dictionary entry's heading, and that the close cross clears both.
void TestGenre::helpKeysReachExplanationPanel()
{
    QFETCH(QString, area);
    QFETCH(int, tab);
    QFETCH(QString, key);

    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    // The area's tab is shown first, so the hover reaches a visible widget.
    showPage(g->tpGenre, tab);
    // The key is cleared first, so only the hover can set it.
    g->setFld(QString());
    hover(g->findChild<QWidget*>(area));
    QCOMPARE(g->fld(), key);
    QCOMPARE(w->ctHTML1->fld(), key);
    // Exactly one dictionary entry exists for the key; its caption is the heading expected in the
    // panel.
    const Rows entry = rowsOf("SELECT caption FROM Dictionary WHERE fldName=?", {key});
    QCOMPARE(entry.size(), 1);
    QVERIFY(w->ctHTML1->htmlCode().contains("<h1>" + entry.first().first().toString() + "</h1>"));
    // The close cross empties the explanation.
    QTest::mouseClick(w->ctHTML1->lblClose, Qt::LeftButton);
    QCOMPARE(g->fld(), QString());
    QCOMPARE(w->ctHTML1->fld(), QString());
}

// Checks the key and page set by each tab, and the delayed page used when the system version text
// asks for one.
void TestGenre::tabsSetKeyAndPage()
{
    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    // Nothing chosen: the tab names its key, the page is empty.
    showPage(g->tpGenre, 1);
    // With nothing chosen, the time tab sets its key and shows the empty page.
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("TimeGenre"));
    QCOMPARE(g->html->pageText(), Pages::EmptyPage());
    // Index 4 shows the "Novel" page.
    clickChoice(g->rgTime, 4);
    const QString timePage = g->html->pageText();
    QVERIFY(timePage.contains(QStringLiteral("<h1 id=\"toc_2\">Novel</h1>")));
    // The Style tab without both choices empties the explanation and keeps the page.
    showPage(g->tpGenre, 3);
    QCOMPARE(w->ctHTML1->fld(), QString());
    QCOMPARE(g->html->pageText(), timePage);
    clickChoice(g->rgStyleCategory, 0);
    clickRow(g->lbStyleMedium, QStringLiteral("Cinematic"));
    // Leaving the tab and coming back makes it read both choices and set its key and page.
    showPage(g->tpGenre, 2);
    showPage(g->tpGenre, 3);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("StyleGenre"));
    QVERIFY(g->html->pageText().contains(QStringLiteral("Medium: Cinematic")));
    // The Content tab shows the content page even without a genre.
    showPage(g->tpGenre, 0);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("ContentGenre"));
    // The Content tab with no genre shows the ten "[No data]" parts of the content page.
    QCOMPARE(g->html->pageText().count(QStringLiteral("[No data]")), 10);

    // Where the view needs its time, a page shows a second after it was set,
    // and of two pages set meanwhile the later one.
    Pages::SetSystemVersionTextForTesting(QStringLiteral("Windows 11"));
    const QString shown = g->html->pageText();
    showPage(g->tpGenre, 4);
    clickChoice(g->rgReality, 2);
    // A single-shot timer of 1000 ms; the page on screen stays as it was until it fires.
    QVERIFY(g->TimerHTML->isActive() && g->TimerHTML->isSingleShot());
    QCOMPARE(g->TimerHTML->interval(), 1000);
    QCOMPARE(g->html->pageText(), shown);
    // After the timeout the view shows the current HTMLCode, the Realism page.
    QVERIFY(fx::waitForTimeout(g->TimerHTML));
    QCOMPARE(g->html->pageText(), g->HTMLCode());
    QVERIFY(g->HTMLCode().contains(QStringLiteral("Realism")));
}

// Return in the Duration area types a line break; Return in a list prints.
void TestGenre::returnPrintsButNotInTextAreas()
{
    wGenre* w = windows.open<wGenre>();
    ctGenre* g = w->ctGenre1;
    fx::Printed printed;
    typeTimeFrame(g, QStringLiteral("one"));
    // No page is printed; the Return stays in the text as "\n".
    QTest::keyClick(g->taTimeAvatar, Qt::Key_Return);
    QCOMPARE(printed.pages.size(), 0);
    QCOMPARE(g->taTimeAvatar->toPlainText(), QStringLiteral("one\n"));
    showPage(g->tpGenre, 0);
    g->lbCoreValue->setFocus();
    // The same key with the list focused prints one page.
    QTest::keyClick(g->lbCoreValue, Qt::Key_Return);
    QCOMPARE(printed.pages.size(), 1);
}

void TestGenre::tabLeavesTextAreas_data()
{
    // Object name of a text area.
    QTest::addColumn<QString>("area");
    // The tab holding the area.
    QTest::addColumn<int>("tab");
    QTest::newRow("time frame") << "taTimeAvatar" << 1;
    QTest::newRow("reality comment") << "GenreRealityComment" << 4;
}

// Tab in a text area moves the focus out instead of typing a tab character.
void TestGenre::tabLeavesTextAreas()
{
    QFETCH(QString, area);
    QFETCH(int, tab);

    wGenre* w = windows.open<wGenre>();
    // The window must be active before keyboard focus checks mean anything.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    ctGenre* g = w->ctGenre1;
    showPage(g->tpGenre, tab);
    auto* text = g->findChild<QPlainTextEdit*>(area);
    QVERIFY(text);
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    QTest::keyClicks(text, QStringLiteral("ab"));
    QVERIFY(text->hasFocus());
    // After Tab the text is still "ab" and the area has lost focus.
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(text->toPlainText(), QStringLiteral("ab"));
    QVERIFY(!text->hasFocus());
}

// Builds the test runner's main function for this class.
QTEST_MAIN(TestGenre)
#include "test_genre.moc"
