// The Five Commandments tool driven through its window over a fresh database
// with two projects, a few scenes and turning points: the scene list and the
// scene data panel (add, update, delete, the one-Foolscap-scene rule), the
// scene state of the panel, the climax decision, the turning points with
// their detail dialogs, two windows on two scenes, the printed page, the
// help keys and the plan shared with the Foolscap; and every way out of the
// scene data panel (in both scene tools) and of the turning-point editor
// asking about the edits they have not stored.

#include "boundsql.h"
#include "clicklabel.h"
#include "ctchooseidea.h"
#include "ctfivecommandments.h"
#include "ctfoolscap.h"
#include "cthtml.h"
#include "ctscenedata.h"
#include "ctsceneeventsynthesis.h"
#include "ctscenes.h"
#include "database.h"
#include "dlgtppc.h"
#include "fivecommandmentspage.h"
#include "globals.h"
#include "goldenpage.h"
#include "menubar.h"
#include "pages.h"
#include "registertools.h"
#include "registry.h"
#include "relaywidgets.h"
#include "toolfixture.h"
#include "vellumory.h"
#include "vlmpopup.h"
#include "vlmradiogroup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"
#include "wayout.h"
#include "wfivecommandments.h"
#include "wfoolscap.h"
#include "wsceneeventsynthesis.h"
#include "wstart.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace fx;

namespace {

// Drives the scene tools through their widgets, as a writer would, and checks each step against
// the database rows and what the windows show. init builds the same fixture for every test: Alpha
// is the current idea with Beta beside it, Alpha has four scenes and Beta one, and all three
// turning points hang on the scene in cell 1-5. Each test opens windows through the fixture,
// clicks and types through the helpers, and queues the answers to the program's questions in
// env->modal, which also records what was asked. cleanup closes every window before the
// environment goes. The helpers just below add a turning point row and return its id, read list
// rows, and read the selected row's tag.
qint64 addTPPC(qint64 scene, const QString& event, int category, const QVariant& how = QString())
{
    run(QStringLiteral("INSERT INTO TPPC (Scenes_id, tppcevent, tppccategory, tphow) VALUES (?, ?, ?, ?)"),
        {scene, event, category, how});
    return Globals::db->lastInsertRowId();
}

// Reads only top-level items and only the first columns asked for. Three columns of the scene list
// take in the Foolscap tick mark, and two leave it out.
QList<QStringList> listRows(const QTreeWidget* list, int columns)
{
    QList<QStringList> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << list->topLevelItem(i)->text(c);
        out << row;
    }
    return out;
}

// The tests compare these texts exactly. The two questions tell which editor asks, and the two
// explanations name the fields it counts as edits.
const QString kAskScene = QStringLiteral("Save the changes to this scene?");
const QString kAskTurningPoint = QStringLiteral("Save the changes to this turning point?");
// Shown under the scene question in both scene tools alike.
const QString kSceneFields = QStringLiteral(
    "Caption, Quadrant, Commandment or the Foolscap scene box changed and are not stored yet.");
const QString kTurningPointFields = QStringLiteral("Event or Category changed and are not stored yet.");

// The tag of the list's selected row; 0 when none is selected.
qint64 selectedTag(const QTreeWidget* list)
{
    // Only the first selected item counts, and its id sits as Qt::UserRole data in column 0. An
    // item without that data also gives 0.
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(0, Qt::UserRole).toLongLong();
}

} // namespace

// QtTest runs init before each slot and cleanup after it, once for every data row. Each slot
// therefore starts from a fresh database with no window open.
class TestScenes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tileOpensListInPlanOrder();
    void withoutProjectNothingIsAdded();
    void addUpdateDeleteScene();
    void failedWritesChangeNothing();
    void oneFoolscapScenePerCell();
    void removalQuestion();
    void noSceneStateTakesNoInput();
    void sceneDeletedElsewhere();
    void sceneDeletedInAnotherWindow();
    void climaxDecision_data();
    void climaxDecision();
    void climaxFollowsCrisisOptions();
    void tabFollowsEachOptionToItsStake();
    void tppcAddUpdateDelete();
    void tppcListShowsWhatIsStored();
    void detailDialogsAndCategorySwitch();
    void turningPointHow_data();
    void turningPointHow();
    void twoWindowsTwoScenes();
    void helpKeys();
    void summaryPageMatchesGolden();
    void summaryPageEdges();
    void foolscapShowsTheSamePlan();
    void everyWayOutAsksAboutEdits_data();
    void everyWayOutAsksAboutEdits();
    void saveWithAFieldMissingKeepsTheEdits_data();
    void saveWithAFieldMissingKeepsTheEdits();
    void noQuestionWithoutEdits_data();
    void noQuestionWithoutEdits();
    void updateAsksAboutTheTurningPoint_data();
    void updateAsksAboutTheTurningPoint();
    void discardRestoresTheFoolscapBox_data();
    void discardRestoresTheFoolscapBox();
    void sceneGoneWhileItsEditsAreSaved();

private:
    // Clicks the scene's row and requires the panel to take it.
    void pick(ctFiveCommandments* p, qint64 scene);
    // A new window of the Scene Event Synthesis tool or of the Five
    // Commandments tool, its panel.
    ctScenePanel* openHost(bool synthesis);

    // Holds the environment and its recorder of questions and answers. It is reset only after the
    // windows are closed.
    std::unique_ptr<TestEnv> env;
    // Opens the tool windows the tests use and closes all of them in cleanup.
    ToolWindowFixture windows;
    // Ids of the two ideas. Alpha is the current project at the start of every test.
    qint64 alpha = 0, beta = 0;
    // Scene ids named after their cells: s15 is quadrant 1, commandment 5. s12old and s12new share
    // Alpha's cell 1-2, and s12new is its Foolscap scene. b12 is Beta's scene in the same cell,
    // also marked.
    qint64 s15 = 0, s21 = 0, s12old = 0, s12new = 0, b12 = 0;
    // All three turning points belong to s15. storm and wait have category 1, listed as PC, and
    // rescue has category 2, listed as TP.
    qint64 storm = 0, rescue = 0, wait = 0;
};

void TestScenes::init()
{
    env = std::make_unique<TestEnv>();
    // A fixed clock, so that every run of the tests sees the same time.
    env->modal.clock = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    // Everything after this writes rows, so a failed start stops the test here.
    QVERIFY(env->start());
    registerAllTools();
    alpha = addIdea(QStringLiteral("Alpha"), true, QStringLiteral("what if Alpha"));
    beta = addIdea(QStringLiteral("Beta"), false, QStringLiteral("what if Beta"));
    // Runs once both ideas exist and before the scenes are added. summaryPageMatchesGolden calls
    // it again after rewriting Alpha's row.
    Globals::ReloadVlm();
    // The order of insertion matters. s12old is added before s12new, so in cell 1-2 ordering by
    // age and putting the Foolscap scene first give different results. The expected "New turn"
    // before "Old turn" checks the Foolscap-first rule.
    s15 = addScene(alpha, 1, 5, QStringLiteral("Hook climax"), 0);
    s21 = addScene(alpha, 2, 1, QStringLiteral("Midpoint"), 1);
    s12old = addScene(alpha, 1, 2, QStringLiteral("Old turn"), 0);
    s12new = addScene(alpha, 1, 2, QStringLiteral("New turn"), 1);
    b12 = addScene(beta, 1, 2, QStringLiteral("Beta turn"), 1);
    // Inserted as storm, rescue, wait, an order the list does not keep: it shows category 1 rows
    // before category 2 rows. All three hang on s15, so deleting s15 empties the whole TPPC table.
    storm = addTPPC(s15, QStringLiteral("Storm"), 1);
    rescue = addTPPC(s15, QStringLiteral("Rescue"), 2);
    wait = addTPPC(s15, QStringLiteral("Wait"), 1);
}

void TestScenes::cleanup()
{
    // The windows close first, while the environment they work against still exists.
    windows.closeAll();
    env.reset();
}

void TestScenes::pick(ctFiveCommandments* p, qint64 scene)
{
    // Fails the test at once if the panel does not take the scene.
    clickRow(p->ctScenes1->lbScenes, scene);
    QCOMPARE(p->id(), scene);
}

// ---------------------------------------------------------------------------

void TestScenes::tileOpensListInPlanOrder()
{
    const Rows before = rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id"));
    const quint64 writes = BoundSql::updateCount();
    wStart start;
    // ImageViewer8 is the start window's tile for this tool. Opening through the tile also checks
    // the route a writer takes.
    auto* w = windows.openByTile<wFiveCommandments>(start, QStringLiteral("ImageViewer8"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Vellumory: Five Commandments"));
    QVERIFY(QTest::qWaitForWindowExposed(w));
    ctFiveCommandments* p = w->ctFiveCommandments1;

    // Plan order; within a cell the Foolscap scene first, then by age;
    // another project's scenes are not listed.
    QCOMPARE(
        listRows(p->ctScenes1->lbScenes, 3),
        QList<QStringList>(
            {{"1-2", "New turn", "✓"}, {"1-2", "Old turn", ""}, {"1-5", "Hook climax", ""}, {"2-1", "Midpoint", "✓"}}));
    // Opening selects no scene, so the panel is in its Add! state with Delete and the print button
    // off.
    QVERIFY(p->ctScenes1->lbScenes->selectedItems().isEmpty());
    QCOMPARE(p->id(), 0);
    QCOMPARE(p->ctSceneData1->btnAction->text(), QStringLiteral("Add!"));
    QVERIFY(!p->ctSceneData1->btnDelete->isEnabled());
    QVERIFY(!p->bntPrintSES->isEnabled());
    QCOMPARE(p->ctSceneData1->caption->text(), QString());
    // Each pop-up leads with a placeholder row, so row n stands for quadrant or commandment n.
    // That gives five rows for four quadrants and six for five commandments, with Climax at row 4.
    QCOMPARE(rowTexts(p->ctSceneData1->popQuadrant).first(), QStringLiteral("-- Please select --"));
    QCOMPARE(p->ctSceneData1->popQuadrant->count(), 5);
    QCOMPARE(p->ctSceneData1->popCommandment->count(), 6);
    QCOMPARE(p->ctSceneData1->popCommandment->itemText(4), QStringLiteral("Climax"));
    // With no scene shown and nothing hovered, the explanation pane shows the tool's own help key.
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("FiveCommandments"));
    QCOMPARE(w->minimumSize(), QSize(1280, 720));
    // Opening writes nothing and asks nothing.
    QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id")), before);
    QCOMPARE(BoundSql::updateCount(), writes);
    QVERIFY(env->modal.records.isEmpty());

    // Picking a scene loads it everywhere and makes it the current scene.
    setScene(s15, QStringLiteral("fcincitingincident"), QStringLiteral("The letter"));
    // These values go straight into the row before the pick, so the checks below show they reach
    // the tabs only by loading. Category 2 is expected to show as Coincidental.
    setScene(s15, QStringLiteral("fcincitingincidentcategory"), 2);
    setScene(s15, QStringLiteral("fccrisisbbcig"), 1);
    setScene(s15, QStringLiteral("fcresolution"), QStringLiteral("Paid off"));
    pick(p, s15);
    QCOMPARE(Globals::vlm->CurrentSceneID, s15);
    QCOMPARE(p->ctSceneData1->caption->text(), QStringLiteral("Hook climax"));
    // Quadrant 1 at row 1 and commandment 5 at row 5, following the placeholder rule above.
    QCOMPARE(p->ctSceneData1->popQuadrant->currentIndex(), 1);
    QCOMPARE(p->ctSceneData1->popCommandment->currentIndex(), 5);
    QVERIFY(!p->ctSceneData1->cbFoolscapScene->isChecked());
    QCOMPARE(p->ctSceneData1->btnAction->text(), QStringLiteral("Update!"));
    QVERIFY(p->ctSceneData1->btnDelete->isEnabled());
    QVERIFY(p->bntPrintSES->isEnabled());
    QCOMPARE(p->fcincitingincident->text(), QStringLiteral("The letter"));
    QCOMPARE(p->fcincitingincidentcategory->currentText(), QStringLiteral("Coincidental"));
    QCOMPARE(p->fccrisisbbcig->SelectedIndex(), 1);
    QCOMPARE(p->fcresolution->Value(), QStringLiteral("Paid off"));
    QVERIFY(!p->fcincitingincident->isReadOnly());
    // Storm and Wait, both category 1, come before Rescue, category 2, and each row shows its
    // kind.
    QCOMPARE(listRows(p->lbTPPC, 2), QList<QStringList>({{"Storm", "PC"}, {"Wait", "PC"}, {"Rescue", "TP"}}));
    // Loading a Foolscap scene ticks its box without asking.
    pick(p, s21);
    QVERIFY(p->ctSceneData1->cbFoolscapScene->isChecked());
    QVERIFY(p->ctSceneData1->isFoolscapScene);
    // s21 has no inciting incident and no turning points, so nothing of s15 stays on show.
    QCOMPARE(p->fcincitingincident->text(), QString());
    QVERIFY(p->lbTPPC->topLevelItemCount() == 0);
    // Loading two scenes wrote nothing: the update count still equals the one taken before the
    // window opened.
    QCOMPARE(BoundSql::updateCount(), writes);
    QVERIFY(env->modal.records.isEmpty());
}

void TestScenes::withoutProjectNothingIsAdded()
{
    // No current project: opening warns once and the scene list stays empty.
    makeCurrent(0);
    const Rows before = rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id"));
    env->modal.expectBoxes(1);
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Ooops - no current project id!")}));
    QCOMPARE(env->modal.records.first().explanation, QStringLiteral("Please select an idea!"));
    QCOMPARE(p->ctScenes1->lbScenes->topLevelItemCount(), 0);

    // Add! names no project: refused, nothing written.
    ctSceneData* sd = p->ctSceneData1;
    // Caption, quadrant and commandment are all given, so the refusal below can only come from the
    // missing project.
    QTest::keyClicks(sd->caption, QStringLiteral("Lost scene"));
    choose(sd->popQuadrant, 1);
    choose(sd->popCommandment, 1);
    env->modal.clear();
    env->modal.expectBoxes(1);
    click(sd->btnAction);
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Ooops - no current project id!")}));
    QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id")), before);
    // The refusal keeps what was typed.
    QCOMPARE(sd->caption->text(), QStringLiteral("Lost scene"));

    // Another window makes Beta current: the list follows and Add! goes there.
    env->modal.clear();
    // Stands in for another window making Beta current. The open panel follows without being
    // touched.
    makeCurrent(beta);
    QCOMPARE(listRows(p->ctScenes1->lbScenes, 2), QList<QStringList>({{"1-2", "Beta turn"}}));
    // keyClicks adds to what the field holds. The exact match on "Found scene" below therefore
    // also shows that the switch emptied the caption that held "Lost scene".
    QTest::keyClicks(sd->caption, QStringLiteral("Found scene"));
    choose(sd->popQuadrant, 1);
    choose(sd->popCommandment, 1);
    click(sd->btnAction);
    // The row goes to Beta, the project current at the press, not the one current when the window
    // opened.
    QCOMPARE(value(QStringLiteral("SELECT Idea_id FROM Scenes WHERE caption=?"), {QStringLiteral("Found scene")}),
             QVariant(beta));
    QVERIFY(env->modal.records.isEmpty());
}

void TestScenes::addUpdateDeleteScene()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    ctSceneData* sd = p->ctSceneData1;
    const int scenesBefore = value(QStringLiteral("SELECT COUNT(*) FROM Scenes")).toInt();

    // Each missing part stops the press; nothing is written.
    struct Missing {
        QString caption;
        int q, c;
    };
    for (const Missing& m :
         {Missing{QString(), 3, 4}, Missing{QStringLiteral("x"), 0, 4}, Missing{QStringLiteral("x"), 3, 0}}) {
        retype(sd->caption, m.caption);
        choose(sd->popQuadrant, m.q);
        choose(sd->popCommandment, m.c);
        env->modal.clear();
        env->modal.expectBoxes(1);
        QTest::keyClick(sd->caption, Qt::Key_Return); // Return presses Add!
        QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Something is missing!")}));
        QCOMPARE(env->modal.records.first().explanation,
                 QStringLiteral("Please enter the caption of the scene and select quadrant and commandment."));
        // The count taken before the loop still holds after each of the three refusals.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Scenes")).toInt(), scenesBefore);
    }

    // Add!: the row with its own id as origin, selected and loaded.
    env->modal.clear();
    // Two blanks pass the check, so only an empty caption counts as missing. The blanks are stored
    // as typed.
    retype(sd->caption, QStringLiteral("  ")); // blanks count as a caption
    choose(sd->popQuadrant, 3);
    choose(sd->popCommandment, 4);
    click(sd->btnAction);
    QVERIFY(env->modal.records.isEmpty());
    const qint64 added = value(QStringLiteral("SELECT MAX(id) FROM Scenes")).toLongLong();
    QCOMPARE(rowsOf(QStringLiteral("SELECT Idea_id, caption, Quadrants_id, FiveCommandments_id, isFoolscap, "
                                   "idOrigin FROM Scenes WHERE id=?"),
                    {added}),
             Rows({{alpha, QStringLiteral("  "), 3, 4, 0, added}}));
    QCOMPARE(p->id(), added);
    QCOMPARE(p->ctScenes1->SelectedSceneID(), added);
    QCOMPARE(Globals::vlm->CurrentSceneID, added);
    QCOMPARE(sd->btnAction->text(), QStringLiteral("Update!"));
    // Row 4, counting from zero: the four Alpha scenes in cells 1-2, 1-2, 1-5 and 2-1 all sort
    // before 3-4.
    QCOMPARE(listRows(p->ctScenes1->lbScenes, 2).at(4), QStringList({"3-4", "  "}));

    // Update!: the shown scene changes; the panel returns to no scene.
    retype(sd->caption, QStringLiteral("The bridge"));
    choose(sd->popQuadrant, 4);
    // Update! writes the new caption and quadrant, keeps commandment 4, and then empties the panel
    // instead of keeping the scene shown.
    click(sd->btnAction);
    QCOMPARE(rowsOf(QStringLiteral("SELECT Idea_id, caption, Quadrants_id, FiveCommandments_id, isFoolscap, "
                                   "idOrigin FROM Scenes WHERE id=?"),
                    {added}),
             Rows({{alpha, QStringLiteral("The bridge"), 4, 4, 0, added}}));
    QCOMPARE(p->id(), 0);
    QCOMPARE(sd->caption->text(), QString());
    QCOMPARE(sd->btnAction->text(), QStringLiteral("Add!"));
    QCOMPARE(sd->popQuadrant->currentIndex(), 0);
    QVERIFY(!sd->btnDelete->isEnabled());
    QVERIFY(!p->bntPrintSES->isEnabled());
    QVERIFY(p->ctScenes1->lbScenes->selectedItems().isEmpty());
    // The row moved from 3-4 to 4-4 and now sorts last.
    QCOMPARE(listRows(p->ctScenes1->lbScenes, 2).last(), QStringList({"4-4", "The bridge"}));

    // Delete: Cancel keeps everything; Delete takes the turning points along.
    pick(p, s15);
    // Cancel is queued before the press. The question is asked, and the scene, its three turning
    // points and the panel all stay.
    env->modal.answers << DialogButton::Cancel;
    click(sd->btnDelete);
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Do you really want to delete the scene?")}));
    QCOMPARE(p->id(), s15);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM TPPC WHERE Scenes_id=?"), {s15}).toInt(), 3);
    env->modal.clear();
    env->modal.answers << DialogButton::Action;
    click(sd->btnDelete);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Scenes WHERE id=?"), {s15}).toInt(), 0);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM TPPC WHERE Scenes_id=?"), {s15}).toInt(), 0);
    // All three fixture turning points hung on s15, so the whole table is now empty.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM TPPC")).toInt(), 0);
    QCOMPARE(p->id(), 0);
    QCOMPARE(p->lbTPPC->topLevelItemCount(), 0);
    // -1: no row of the list carries that id any more.
    QCOMPARE(Globals::SelectListboxItemByID(p->ctScenes1->lbScenes, s15), -1);
    // The deleted scene was the current one, so no scene is current now.
    QCOMPARE(Globals::vlm->CurrentSceneID, 0);
}

void TestScenes::failedWritesChangeNothing()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    ctSceneData* sd = p->ctSceneData1;
    const Rows before = rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id"));
    // Taken before any typing, to show that neither the rows nor the list move after a failed
    // write.
    const QList<QStringList> listed = listRows(p->ctScenes1->lbScenes, 3);

    // Ticked into the cell of the Foolscap scene "New turn": every failure
    // stops before the rule, the reload and the selection.
    QTest::keyClicks(sd->caption, QStringLiteral("Replacement"));
    choose(sd->popQuadrant, 1);
    choose(sd->popCommandment, 2);
    clickBox(sd->cbFoolscapScene);
    // Each round blocks one kind of statement on Scenes. Both rounds must leave the table, the
    // list and the form exactly as before, so neither a new row nor a moved Foolscap mark may
    // outlast a failure of either statement.
    const QStringList blocks{QStringLiteral("INSERT"), QStringLiteral("UPDATE")};
    for (const QString& when : blocks) {
        const Block block(when, QStringLiteral("Scenes"));
        env->modal.clear();
        env->modal.expectBoxes(1);
        click(sd->btnAction);
        QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("DB Error: blocked")}));
        QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id")), before);
        QCOMPARE(listRows(p->ctScenes1->lbScenes, 3), listed);
        QCOMPARE(p->id(), 0);
        QCOMPARE(sd->caption->text(), QStringLiteral("Replacement"));
        QCOMPARE(sd->btnAction->text(), QStringLiteral("Add!"));
    }

    // A failed delete leaves scene, panel and list as they were. The new
    // scene's edits that were never stored are let go first.
    env->modal.clear();
    // The form still holds the new scene's unstored edits, so the pick asks first. Alternate is
    // the Discard button: the edits go and s15 loads.
    env->modal.answers << DialogButton::Alternate;
    pick(p, s15);
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Save the changes to this scene?")}));
    {
        // With the turning points' delete blocked, the scene row must stay too, along with its
        // three turning points and the panel's hold on s15.
        const Block block(QStringLiteral("DELETE"), QStringLiteral("TPPC"));
        env->modal.clear();
        env->modal.answers << DialogButton::Action;
        env->modal.expectBoxes(1);
        click(sd->btnDelete);
        // The last message, because the delete's own confirming question comes first.
        QCOMPARE(env->modal.messages().last(), QStringLiteral("DB Error: blocked"));
    }
    QCOMPARE(p->id(), s15);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM TPPC WHERE Scenes_id=?"), {s15}).toInt(), 3);
    QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id")), before);
}

void TestScenes::oneFoolscapScenePerCell()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    ctSceneData* sd = p->ctSceneData1;
    const QString replaced = QStringLiteral("Foolscap scene was replaced.");

    // Ticked into a cell whose Foolscap scene is another one.
    QTest::keyClicks(sd->caption, QStringLiteral("Newest turn"));
    choose(sd->popQuadrant, 1);
    choose(sd->popCommandment, 2);
    clickBox(sd->cbFoolscapScene);
    env->modal.expectBoxes(1);
    click(sd->btnAction);
    QCOMPARE(env->modal.messages(), QStringList({replaced}));
    QCOMPARE(env->modal.records.first().explanation,
             QStringLiteral("The existing foolscap scene for the selected quadrant and commandment has been "
                            "replaced. Please view the Foolscap to check the scenes."));
    const qint64 newest = value(QStringLiteral("SELECT MAX(id) FROM Scenes")).toLongLong();
    // The mark moves only within Alpha. s12new loses it, while Beta's b12 in the same cell keeps
    // it, so the rule holds per project and cell.
    QCOMPARE(rowsOf(QStringLiteral("SELECT id, isFoolscap FROM Scenes WHERE Quadrants_id=1 AND FiveCommandments_id=2 "
                                   "ORDER BY id")),
             Rows({{s12old, 0}, {s12new, 0}, {b12, 1}, {newest, 1}})); // Beta keeps its mark
    // The new Foolscap scene now heads cell 1-2 and with it the list.
    QCOMPARE(listRows(p->ctScenes1->lbScenes, 3).first(), QStringList({"1-2", "Newest turn", "✓"}));
    QCOMPARE(p->id(), newest);
    QVERIFY(sd->isFoolscapScene);

    // Update! of the only Foolscap scene of its cell: no message.
    env->modal.clear();
    // Update! with nothing changed keeps the mark without a message, since no other scene of the
    // cell holds one.
    click(sd->btnAction);
    QVERIFY(env->modal.records.isEmpty());

    // Ticked into a cell without a Foolscap scene, or unticked: no message.
    pick(p, s15);
    // Cell 1-5 has no Foolscap scene, so ticking s15 there replaces nothing and shows nothing.
    clickBox(sd->cbFoolscapScene);
    click(sd->btnAction);
    QCOMPARE(value(QStringLiteral("SELECT isFoolscap FROM Scenes WHERE id=?"), {s15}), QVariant(1));
    // The Update! above left the form empty in its Add! state. This types a new, unticked scene
    // into cell 2-1, whose Foolscap scene s21 keeps its mark.
    QTest::keyClicks(sd->caption, QStringLiteral("Plain"));
    choose(sd->popQuadrant, 2);
    choose(sd->popCommandment, 1);
    click(sd->btnAction);
    QVERIFY(env->modal.records.isEmpty());
    QCOMPARE(value(QStringLiteral("SELECT isFoolscap FROM Scenes WHERE id=?"), {s21}), QVariant(1));

    // Update! moving a Foolscap scene into a marked cell takes the mark
    // there and leaves its old cell without one.
    pick(p, s15);
    // s15, now the Foolscap scene of 1-5, moves to 2-1.
    choose(sd->popQuadrant, 2);
    choose(sd->popCommandment, 1);
    env->modal.expectBoxes(1);
    click(sd->btnAction);
    QCOMPARE(env->modal.messages(), QStringList({replaced}));
    // s21 lost its mark, and the count of 0 below shows Alpha's 1-5 has no Foolscap scene left.
    QCOMPARE(value(QStringLiteral("SELECT isFoolscap FROM Scenes WHERE id=?"), {s21}), QVariant(0));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Scenes WHERE Idea_id=? AND Quadrants_id=1 AND "
                                  "FiveCommandments_id=5 AND isFoolscap=1"),
                   {alpha})
                 .toInt(),
             0);
}

void TestScenes::removalQuestion()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    ctSceneData* sd = p->ctSceneData1;
    const QString question = QStringLiteral("Do you really want to remove this scene from your foolscap?");

    // s21 is stored as a Foolscap scene, so unticking its box asks first.
    pick(p, s21);
    env->modal.answers << DialogButton::Cancel;
    clickBox(sd->cbFoolscapScene);
    QCOMPARE(env->modal.messages(), QStringList({question}));
    // The question's action button reads Remove, not the usual caption.
    QCOMPARE(env->modal.dialogSpecs.first().actionCaption, QStringLiteral("Remove"));
    // Cancel leaves the box ticked.
    QVERIFY(sd->cbFoolscapScene->isChecked());

    env->modal.clear();
    env->modal.answers << DialogButton::Action;
    clickBox(sd->cbFoolscapScene);
    QCOMPARE(env->modal.messages(), QStringList({question}));
    QVERIFY(!sd->cbFoolscapScene->isChecked());
    // Nothing is written before Update!; ticking again asks nothing.
    QCOMPARE(value(QStringLiteral("SELECT isFoolscap FROM Scenes WHERE id=?"), {s21}), QVariant(1));
    env->modal.clear();
    // Tick, then untick again: the removal was already answered for this scene, so neither click
    // asks.
    clickBox(sd->cbFoolscapScene);
    clickBox(sd->cbFoolscapScene);
    QVERIFY(env->modal.records.isEmpty());
    // Update! stores the box as it now stands, unticked.
    click(sd->btnAction);
    QCOMPARE(value(QStringLiteral("SELECT isFoolscap FROM Scenes WHERE id=?"), {s21}), QVariant(0));

    // Unticking a scene that is not a Foolscap scene asks nothing.
    pick(p, s12old);
    // s12old was never a Foolscap scene, so its box turns either way without a question.
    clickBox(sd->cbFoolscapScene);
    clickBox(sd->cbFoolscapScene);
    QVERIFY(env->modal.records.isEmpty());
}

void TestScenes::noSceneStateTakesNoInput()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    // The write count before any tab is shown, so that nothing below may write.
    const quint64 writes = BoundSql::updateCount();

    // Every tab but "Scene data" warns, each time.
    const QString warning = QStringLiteral("Please add or select a scene before entering informations");
    // Tab 0 is Scene data and warns nothing. Tab 1 comes twice, with tabs 0 and 4 between, to show
    // the warning comes back on every visit.
    for (int tab : {1, 0, 4, 1}) {
        env->modal.clear();
        if (tab > 0)
            env->modal.expectBoxes(1);
        showPage(p->tpFiveC, tab);
        QCOMPARE(env->modal.messages(), tab > 0 ? QStringList({warning}) : QStringList());
        if (tab > 0)
            QCOMPARE(env->modal.records.first().explanation,
                     QStringLiteral("If you enter data now, it will not be saved."));
    }
    // The climax pop-up has only its note, and nothing takes input.
    QCOMPARE(rowTexts(p->fcclimax), QStringList({QStringLiteral("-- Please enter the options in the Crisis --")}));
    QCOMPARE(p->fcclimax->currentIndex(), 0);
    // With no scene loaded, every input is read-only or disabled.
    QVERIFY(p->fcincitingincident->isReadOnly());
    QVERIFY(p->fccrisistake1->isReadOnly());
    // The empty text area shows its hint as its text.
    QCOMPARE(p->fccrisistake1->toPlainText(), p->fccrisistake1->Hint);
    QVERIFY(!p->fcincitingincidentcategory->isEnabled());
    QVERIFY(!p->fcresolutionvalence->isEnabled());
    QVERIFY(!p->GroupBox2->isEnabled());
    QVERIFY(!p->lbTPPC->isEnabled());
    // Keys typed into the read-only field leave it empty and write nothing.
    QTest::keyClicks(p->fcincitingincident, QStringLiteral("lost"));
    QCOMPARE(p->fcincitingincident->text(), QString());
    QCOMPARE(BoundSql::updateCount(), writes);

    // A scene's choices do not stay on show after a project switch.
    setScene(s15, QStringLiteral("fcincitingincidentcategory"), 2);
    setScene(s15, QStringLiteral("fccrisisoption1"), QStringLiteral("Run"));
    setScene(s15, QStringLiteral("fcclimax"), 1);
    setScene(s15, QStringLiteral("fcclimaxtype"), 0);
    env->modal.clear();
    showPage(p->tpFiveC, 0);
    pick(p, s15);
    QCOMPARE(p->fcincitingincidentcategory->currentIndex(), 2);
    // Code 1 selects option 1, so Run is shown.
    QCOMPARE(p->fcclimax->currentText(), QStringLiteral("Run"));
    env->modal.expectBoxes(1);
    // Choosing Beta in the panel's own chooser switches the project. The panel then drops the
    // scene and every choice it showed.
    choose(p->ctChooseIdea1->popIdea, p->ctChooseIdea1->popIdea->findText(QStringLiteral("Beta")));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Current project has been changed.")}));
    QCOMPARE(p->id(), 0);
    QCOMPARE(p->fcincitingincidentcategory->currentIndex(), 0);
    QCOMPARE(rowTexts(p->fcclimax), QStringList({QStringLiteral("-- Please enter the options in the Crisis --")}));
    // -1: no button of the radio group is checked.
    QCOMPARE(p->fcclimaxtype->SelectedIndex(), -1);
    QVERIFY(!p->fcincitingincidentcategory->isEnabled());
    QCOMPARE(listRows(p->ctScenes1->lbScenes, 2), QList<QStringList>({{"1-2", "Beta turn"}}));
    QCOMPARE(BoundSql::updateCount(), writes);
}

void TestScenes::sceneDeletedElsewhere()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    ctSceneData* sd = p->ctSceneData1;
    // The text the program adds after "DB Error: " when a write matches no row.
    const QString gone = QStringLiteral("DB Error: ") + BoundSql::rowVanishedText();

    // Update! that matches no row says so and lets go of the scene.
    pick(p, s21);
    // Deleted behind the panel's back, after the pick.
    run(QStringLiteral("DELETE FROM Scenes WHERE id=?"), {s21});
    retype(sd->caption, QStringLiteral("Still here?"));
    env->modal.expectBoxes(1);
    click(sd->btnAction);
    QCOMPARE(env->modal.messages(), QStringList({gone}));
    QCOMPARE(p->id(), 0);
    QCOMPARE(Globals::SelectListboxItemByID(p->ctScenes1->lbScenes, s21), -1);
    // The caption went nowhere: no row holds it.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Scenes WHERE caption=?"), {QStringLiteral("Still here?")}),
             QVariant(0));

    // A bound field whose scene is gone says so; the panel lets go.
    pick(p, s12old);
    run(QStringLiteral("DELETE FROM Scenes WHERE id=?"), {s12old});
    env->modal.clear();
    env->modal.expectBoxes(1);
    showPage(p->tpFiveC, 1);
    // The first keystroke's write finds no row. The message comes at once and the field turns
    // read-only.
    QTest::keyClicks(p->fcincitingincident, QStringLiteral("x"));
    QCOMPARE(env->modal.messages(), QStringList({gone}));
    QCOMPARE(p->id(), 0);
    QVERIFY(p->fcincitingincident->isReadOnly());

    // A turning point added to a scene that is gone is refused.
    env->modal.clear();
    showPage(p->tpFiveC, 0);
    pick(p, s15);
    run(QStringLiteral("DELETE FROM Scenes WHERE id=?"), {s15});
    showPage(p->tpFiveC, 2);
    // s15 is gone but still shown, so the Add below must be refused and leave no turning point
    // without its scene.
    QTest::keyClicks(p->tppcevent, QStringLiteral("Orphan"));
    choose(p->tppccategory, 1);
    env->modal.expectBoxes(1);
    click(p->btnTPPCAction);
    QCOMPARE(env->modal.messages(), QStringList({gone}));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM TPPC WHERE tppcevent='Orphan'")), QVariant(0));
    QCOMPARE(p->id(), 0);
}

void TestScenes::sceneDeletedInAnotherWindow()
{
    // Two Five Commandments windows and a Scene Event Synthesis window on
    // the same scene.
    wFiveCommandments* w1 = windows.open<wFiveCommandments>();
    wFiveCommandments* w2 = windows.open<wFiveCommandments>();
    auto* ws = windows.open<wSceneEventSynthesis>();
    QVERIFY(ws);
    ctFiveCommandments* p1 = w1->ctFiveCommandments1;
    ctFiveCommandments* p2 = w2->ctFiveCommandments1;
    ctSceneEventSynthesis* ps = ws->ctSceneEventSynthesis1;
    // All three panels show s21 before the delete.
    pick(p1, s21);
    pick(p2, s21);
    clickRow(ps->ctScenes1->lbScenes, s21);
    QCOMPARE(ps->id(), s21);

    // Deleted in one window: gone from every list at once, and no panel
    // goes on showing it.
    env->modal.answers << DialogButton::Action;
    click(p1->ctSceneData1->btnDelete);
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Do you really want to delete the scene?")}));
    // Alpha had four scenes, so each list is left with three.
    for (ctScenes* list : {p1->ctScenes1, p2->ctScenes1, ps->ctScenes1}) {
        QCOMPARE(Globals::SelectListboxItemByID(list->lbScenes, s21), -1);
        QCOMPARE(list->lbScenes->topLevelItemCount(), 3);
    }
    // p2 showed s21 as well and is back in its empty Add! state. The synthesis panel likewise,
    // with its own field read-only.
    QCOMPARE(p2->id(), 0);
    QCOMPARE(p2->ctSceneData1->btnAction->text(), QStringLiteral("Add!"));
    QCOMPARE(p2->ctSceneData1->caption->text(), QString());
    QVERIFY(p2->fcincitingincident->isReadOnly());
    QCOMPARE(ps->id(), 0);
    QCOMPARE(ps->ctSceneData1->btnAction->text(), QStringLiteral("Add!"));
    QVERIFY(ps->otsaction->isReadOnly());

    // Deleted where no list heard of it: picking it says so, reads the list
    // anew and loads nothing; the scene shown stays.
    pick(p2, s12old);
    // s15 and s12new are deleted straight in the database, so no list is told.
    run(QStringLiteral("DELETE FROM Scenes WHERE id IN (?, ?)"), {s15, s12new});
    const QString gone = QStringLiteral("The scene is no longer in the database (it was deleted in another window).");
    struct Pick {
        ctScenes* list;
        qint64 scene;
    };
    // One Five Commandments list and the synthesis list are each tried on a scene that is now
    // gone.
    for (const Pick& pk : {Pick{p2->ctScenes1, s15}, Pick{ps->ctScenes1, s12new}}) {
        env->modal.clear();
        env->modal.expectBoxes(1);
        clickRow(pk.list->lbScenes, pk.scene);
        QCOMPARE(env->modal.messages(), QStringList({gone}));
        // Read anew, each list holds only s12old, the one Alpha scene left once s21, s15 and
        // s12new are gone.
        QCOMPARE(pk.list->lbScenes->topLevelItemCount(), 1);
        QVERIFY(pk.list->lbScenes->selectedItems().isEmpty());
        QCOMPARE(Globals::SelectListboxItemByID(pk.list->lbScenes, pk.scene), -1);
    }
    // Every other list let go of them too.
    QCOMPARE(listRows(p1->ctScenes1->lbScenes, 2), QList<QStringList>({{"1-2", "Old turn"}}));
    // The failed pick keeps what p2 showed before, s12old, and the current scene stays s12old.
    QCOMPARE(p2->id(), s12old);
    QCOMPARE(p2->ctSceneData1->caption->text(), QStringLiteral("Old turn"));
    // ps let go of its scene when s21 was deleted and has nothing to keep.
    QCOMPARE(ps->id(), 0);
    QCOMPARE(ps->ctSceneData1->btnAction->text(), QStringLiteral("Add!"));
    QCOMPARE(Globals::vlm->CurrentSceneID, s12old);
}

void TestScenes::climaxDecision_data()
{
    // option1 and option2 go into the crisis and code into fcclimax. rows is the climax pop-up as
    // built, and selected is the row expected, or -1 for none.
    QTest::addColumn<QString>("option1");
    QTest::addColumn<QString>("option2");
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selected");

    const QString select = QStringLiteral("-- Please select --");
    // Code 2 names option 2 by its number, not its row. With option 1 empty in the next case,
    // Fight sits at row 1, yet code 2 still selects it.
    QTest::newRow("both options, code 2") << "Run"
                                          << "Fight" << QVariant(2) << QStringList{select, "Run", "Fight"} << 2;
    QTest::newRow("only option 2, code 2") << ""
                                           << "Fight" << QVariant(2) << QStringList{select, "Fight"} << 1;
    // Code 1 names option 1, which is empty, so no row is selected.
    QTest::newRow("option 1 emptied, code 1") << ""
                                              << "Fight" << QVariant(1) << QStringList{select, "Fight"} << -1;
    QTest::newRow("no options, code 0") << ""
                                        << "" << QVariant(0)
                                        << QStringList{QStringLiteral("-- Please enter the options in the Crisis --")}
                                        << 0;
    // Two blanks count as an option and are listed. Code 0 selects the placeholder.
    QTest::newRow("blanks are an option") << "  "
                                          << "" << QVariant(0) << QStringList{select, "  "} << 0;
    // A NULL code selects the placeholder row, just as code 0 does.
    QTest::newRow("NULL code") << "Run"
                               << "" << QVariant() << QStringList{select, "Run"} << 0;
}

void TestScenes::climaxDecision()
{
    QFETCH(QString, option1);
    QFETCH(QString, option2);
    QFETCH(QVariant, code);
    QFETCH(QStringList, rows);
    QFETCH(int, selected);

    setScene(s15, QStringLiteral("fccrisisoption1"), option1);
    setScene(s15, QStringLiteral("fccrisisoption2"), option2);
    setScene(s15, QStringLiteral("fcclimax"), code);
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    const quint64 writes = BoundSql::updateCount();
    pick(p, s15);
    showPage(p->tpFiveC, 4); // rebuilds again
    QCOMPARE(rowTexts(p->fcclimax), rows);
    QCOMPARE(p->fcclimax->currentIndex(), selected);
    // Building and rebuilding write nothing. The write count and the stored code, NULL included,
    // stay as they were.
    QCOMPARE(BoundSql::updateCount(), writes);
    QCOMPARE(value(QStringLiteral("SELECT fcclimax FROM Scenes WHERE id=?"), {s15}), code);
}

void TestScenes::climaxFollowsCrisisOptions()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    pick(p, s15);
    showPage(p->tpFiveC, 3);
    // Typed on the crisis tab, option 2 appears on the climax tab at row 1 while option 1 is
    // empty.
    QTest::keyClicks(p->fccrisisoption2, QStringLiteral("Fight"));
    showPage(p->tpFiveC, 4);
    QCOMPARE(rowTexts(p->fcclimax), QStringList({QStringLiteral("-- Please select --"), QStringLiteral("Fight")}));
    // The stored code names the option, not its row.
    choose(p->fcclimax, 1);
    QCOMPARE(value(QStringLiteral("SELECT fcclimax FROM Scenes WHERE id=?"), {s15}), QVariant(2));
    showPage(p->tpFiveC, 3);
    QTest::keyClicks(p->fccrisisoption1, QStringLiteral("Run"));
    showPage(p->tpFiveC, 4);
    // With option 1 now Run, Fight moves to row 2 and stays selected. The stored code stays 2, as
    // the Run/2 below shows.
    QCOMPARE(p->fcclimax->currentText(), QStringLiteral("Fight"));
    QCOMPARE(p->fcclimax->currentIndex(), 2);
    QCOMPARE(value(QStringLiteral("SELECT fccrisisoption1 || '/' || fcclimax FROM Scenes WHERE id=?"), {s15}),
             QVariant(QStringLiteral("Run/2")));
}

void TestScenes::tabFollowsEachOptionToItsStake()
{
    // The writer types an option, Tab, its stake, Tab, the next option.
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    pick(p, s15);
    showPage(p->tpFiveC, 3);
    QVERIFY(activate(w));
    // Focus starts on option 1. Each Tab must move to the next field, from a text area too,
    // instead of typing a tab.
    p->fccrisisoption1->setFocus(Qt::MouseFocusReason);
    const QList<QWidget*> order{p->fccrisisoption1, p->fccrisistake1, p->fccrisisoption2, p->fccrisistake2};
    const QStringList typed{"Run", "loses the farm", "Fight", "may die"};
    for (qsizetype i = 0; i < order.size(); ++i) {
        QCOMPARE(QApplication::focusWidget(), order[i]);
        QTest::keyClicks(QApplication::focusWidget(), typed[i]);
        if (i + 1 < order.size())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The joined values show that no tab character went into any field.
    QCOMPARE(value(QStringLiteral("SELECT fccrisisoption1 || '|' || fccrisistake1 || '|' || fccrisisoption2 || '|' || "
                                  "fccrisistake2 FROM Scenes WHERE id=?"),
                   {s15}),
             QVariant(typed.join(QLatin1Char('|'))));
    // Shift+Tab goes back the same way.
    for (qsizetype i = order.size() - 1; i > 0; --i) {
        // Shift+Tab walks from stake 2 back to option 1, one field per key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order[i - 1]);
    }
}

void TestScenes::tppcAddUpdateDelete()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    pick(p, s15);
    showPage(p->tpFiveC, 2);
    QCOMPARE(p->btnTPPCAction->text(), QStringLiteral("Add"));
    QVERIFY(!p->btnTPPCDelete->isEnabled());
    QVERIFY(p->btnTPPCDetails->isHidden());
    QVERIFY(!p->tppcevent->isReadOnly()); // typed for "Add"

    // Missing event or category.
    env->modal.expectBoxes(2);
    click(p->btnTPPCAction);
    QTest::keyClicks(p->tppcevent, QStringLiteral("Flood"));
    click(p->btnTPPCAction);
    QCOMPARE(env->modal.messages(), QStringList(2, QStringLiteral("Something is missing!")));
    QCOMPARE(env->modal.records.first().explanation, QStringLiteral("Please enter the event and select the category."));

    // Add: stored for the scene shown, selected, editor in its Update state.
    env->modal.clear();
    choose(p->tppccategory, 2);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM TPPC")).toInt(), 3); // nothing stored before "Add"
    QTest::keyClick(p->tppcevent, Qt::Key_Return);                           // Return presses "Add"
    const qint64 flood = value(QStringLiteral("SELECT MAX(id) FROM TPPC")).toLongLong();
    QCOMPARE(rowsOf(QStringLiteral("SELECT Scenes_id, tppcevent, tppccategory FROM TPPC WHERE id=?"), {flood}),
             Rows({{s15, QStringLiteral("Flood"), 2}}));
    QCOMPARE(listRows(p->lbTPPC, 2),
             QList<QStringList>({{"Storm", "PC"}, {"Wait", "PC"}, {"Rescue", "TP"}, {"Flood", "TP"}}));
    // Flood, category 2, joins the end after Rescue. The editor holds its id and turns to Update.
    QCOMPARE(p->currentTPPCId(), flood);
    QCOMPARE(p->lbTPPC->currentItem()->text(0), QStringLiteral("Flood"));
    QCOMPARE(p->btnTPPCAction->text(), QStringLiteral("Update"));
    QVERIFY(p->btnTPPCDelete->isEnabled());
    QVERIFY(!p->btnTPPCDetails->isHidden());

    // Selecting a row fills the editor from the list and writes nothing.
    const quint64 writes = BoundSql::updateCount();
    // Picking Storm fills event and category 1 from the list row and makes Storm the current
    // turning point, without a write.
    clickRow(p->lbTPPC, storm);
    QCOMPARE(p->tppcevent->text(), QStringLiteral("Storm"));
    QCOMPARE(p->tppccategory->currentIndex(), 1);
    QCOMPARE(Globals::vlm->CurrentTPPCId, storm);
    QCOMPARE(BoundSql::updateCount(), writes);
    // In the Update state each change is stored at once; "Update" again,
    // then the editor is back in its Add state.
    fx::typeAtEnd(p->tppcevent, QStringLiteral("s"));
    QCOMPARE(value(QStringLiteral("SELECT tppcevent FROM TPPC WHERE id=?"), {storm}), QVariant("Storms"));
    // Update here only lets go of the row: the list is deselected, the editor emptied, and the new
    // text stays listed.
    click(p->btnTPPCAction);
    QCOMPARE(p->btnTPPCAction->text(), QStringLiteral("Add"));
    QCOMPARE(p->tppcevent->text(), QString());
    QCOMPARE(p->currentTPPCId(), 0);
    QVERIFY(p->lbTPPC->selectedItems().isEmpty());
    QCOMPARE(listRows(p->lbTPPC, 1).first(), QStringList({"Storms"}));

    // The placeholder stores 0 at once; the row then leads the list as "TP".
    clickRow(p->lbTPPC, wait);
    // Choosing the placeholder stores category 0 at once. After that, Update and Details are both
    // refused, each with its own message.
    choose(p->tppccategory, 0);
    QCOMPARE(value(QStringLiteral("SELECT tppccategory FROM TPPC WHERE id=?"), {wait}), QVariant(0));
    env->modal.expectBoxes(2);
    click(p->btnTPPCAction);
    click(p->btnTPPCDetails);
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Something is missing!"),
                                                 QStringLiteral("Please choose a category before entering details.")}));
    // plain is the kind recorded for the Details refusal.
    QCOMPARE(env->modal.records.last().kind, QStringLiteral("plain"));

    // Delete: Cancel keeps it; Delete removes it and resets the editor.
    env->modal.clear();
    env->modal.answers << DialogButton::Cancel;
    // Cancel keeps wait in the editor.
    click(p->btnTPPCDelete);
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Do you really want to delete the TPPC?")}));
    QCOMPARE(p->currentTPPCId(), wait);
    env->modal.answers << DialogButton::Action;
    click(p->btnTPPCDelete);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM TPPC WHERE id=?"), {wait}), QVariant(0));
    QCOMPARE(p->currentTPPCId(), 0);
    QCOMPARE(p->btnTPPCAction->text(), QStringLiteral("Add"));
    // Storms, Rescue and Flood remain, in list order.
    QCOMPARE(listRows(p->lbTPPC, 1), QList<QStringList>({{"Storms"}, {"Rescue"}, {"Flood"}}));

    // A row deleted elsewhere: "Update" says so instead of passing.
    clickRow(p->lbTPPC, rescue);
    // Deleted behind the editor's back while it is selected.
    run(QStringLiteral("DELETE FROM TPPC WHERE id=?"), {rescue});
    env->modal.clear();
    env->modal.expectBoxes(1);
    click(p->btnTPPCAction);
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("DB Error: ") + BoundSql::rowVanishedText()}));
    // The editor lets go, and the list read anew no longer holds Rescue.
    QCOMPARE(p->currentTPPCId(), 0);
    QCOMPARE(listRows(p->lbTPPC, 1), QList<QStringList>({{"Storms"}, {"Flood"}}));

    // Picking another scene lets go of the row the editor showed.
    clickRow(p->lbTPPC, storm);
    showPage(p->tpFiveC, 0);
    // Picking s21, which has no turning points, empties the editor that showed Storm.
    pick(p, s21);
    QCOMPARE(p->currentTPPCId(), 0);
    QCOMPARE(p->tppcevent->text(), QString());
}

void TestScenes::tppcListShowsWhatIsStored()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    pick(p, s15);
    showPage(p->tpFiveC, 2);

    // The event typed through shows in its row at once: selecting the row
    // again brings the new text, and "Update" keeps it.
    clickRow(p->lbTPPC, storm);
    fx::typeAtEnd(p->tppcevent, QStringLiteral(" at night"));
    // The list row changes with each keystroke, before any Update.
    QCOMPARE(listRows(p->lbTPPC, 2), QList<QStringList>({{"Storm at night", "PC"}, {"Wait", "PC"}, {"Rescue", "TP"}}));
    clickRow(p->lbTPPC, wait);
    // Leaving the row and coming back reloads the editor from the list, which now holds the typed
    // text.
    clickRow(p->lbTPPC, storm);
    QCOMPARE(p->tppcevent->text(), QStringLiteral("Storm at night"));
    click(p->btnTPPCAction);
    QCOMPARE(value(QStringLiteral("SELECT tppcevent FROM TPPC WHERE id=?"), {storm}), QVariant("Storm at night"));

    // Another category moves the row among the turning points; it stays
    // selected and the page prints it as one.
    clickRow(p->lbTPPC, storm);
    choose(p->tppccategory, 2);
    // Storm becomes category 2 and moves among the turning points. It sorts before Rescue, which
    // was inserted after it.
    QCOMPARE(listRows(p->lbTPPC, 2), QList<QStringList>({{"Wait", "PC"}, {"Storm at night", "TP"}, {"Rescue", "TP"}}));
    QCOMPARE(p->lbTPPC->currentItem()->text(0), QStringLiteral("Storm at night"));
    QCOMPARE(p->currentTPPCId(), storm);
    // TPPCText reads the list, not the database: PC rows first, and every other row as a Turning
    // Point.
    QCOMPARE(
        FiveCommandmentsPage::TPPCText(p->lbTPPC),
        QStringLiteral("Progressive Complication: Wait<br>Turning Point: Storm at night<br>Turning Point: Rescue"));
    clickRow(p->lbTPPC, wait);
    clickRow(p->lbTPPC, storm);
    QCOMPARE(p->tppccategory->currentIndex(), 2);
    click(p->btnTPPCAction);
    QCOMPARE(rowsOf(QStringLiteral("SELECT tppcevent, tppccategory FROM TPPC WHERE id=?"), {storm}),
             Rows({{QStringLiteral("Storm at night"), 2}}));

    // What another window stores shows here too.
    wFiveCommandments* w2 = windows.open<wFiveCommandments>();
    ctFiveCommandments* p2 = w2->ctFiveCommandments1;
    pick(p2, s15);
    showPage(p2->tpFiveC, 2);
    clickRow(p2->lbTPPC, rescue);
    fx::typeAtEnd(p2->tppcevent, QStringLiteral("!"));
    QCOMPARE(listRows(p->lbTPPC, 1), QList<QStringList>({{"Wait"}, {"Storm at night"}, {"Rescue!"}}));
    QVERIFY(env->modal.records.isEmpty());
}

void TestScenes::detailDialogsAndCategorySwitch()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    // The test fires the reopening timer itself: a loaded machine must not
    // let it run out between two checks.
    p->TPPCTimer->setInterval(10 * 60 * 1000);
    pick(p, s15);
    showPage(p->tpFiveC, 2);
    // Values the category switch must keep, checked after the dialogs have changed the category.
    run(QStringLiteral("UPDATE TPPC SET tphow='11', tpchange='keep' WHERE id=?"), {storm});
    const Rows stormBefore = rowsOf(QStringLiteral("SELECT * FROM TPPC WHERE id=?"), {storm});

    // Closing with the cross changes nothing and starts no timer.
    clickRow(p->lbTPPC, storm);
    QString seen;
    // The handler ignores any dialog that is not a dlgPC. For this one it records the labels, then
    // closes it with its cross.
    env->modal.dialogHandlers << [&](QDialog* d) {
        auto* dlg = qobject_cast<dlgPC*>(d);
        if (!dlg)
            return 0;
        seen = dlg->Label1->text() + QLatin1Char('|') + dlg->tppcevent->text() + QLatin1Char('|') +
               dlg->tppccategory->currentText();
        QTest::mouseClick(dlg->lblClose, Qt::LeftButton);
        return 0;
    };
    click(p->btnTPPCDetails);
    // Title, event and category all come from Storm's row, category 1.
    QCOMPARE(seen, QStringLiteral("Details for Progressive Complication|Storm|Progressive Complication"));
    QCOMPARE(env->modal.records.last().message, QStringLiteral("TPPC: Details"));
    QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM TPPC WHERE id=?"), {storm}), stormBefore);
    QVERIFY(!p->TPPCTimer->isActive());
    QCOMPARE(p->currentTPPCId(), storm);

    // In dlgPC the placeholder puts its own kind back; the description is
    // stored as typed; "Turning Point" stores 2 and closes it.
    env->modal.dialogHandlers << [&](QDialog* d) {
        auto* dlg = qobject_cast<dlgPC*>(d);
        if (!dlg)
            return 0;
        // Picking the placeholder puts category 1 back and stores nothing. Both the pop-up row and
        // the stored value read 1, hence 1/1.
        pickRow(dlg->tppccategory, 0);
        seen = QString::number(dlg->tppccategory->currentIndex()) + QLatin1Char('/') +
               value(QStringLiteral("SELECT tppccategory FROM TPPC WHERE id=?"), {storm}).toString();
        typeInto(dlg->tppccontent, QStringLiteral("Rain for days"));
        // Picking Turning Point stores 2 and closes the dialog at once, so the handler finds it
        // closed.
        pickRow(dlg->tppccategory, 2);
        seen += dlg->isVisible() ? QStringLiteral(" open") : QStringLiteral(" closed");
        return 0;
    };
    click(p->btnTPPCDetails);
    QCOMPARE(seen, QStringLiteral("1/1 closed"));
    QCOMPARE(rowsOf(QStringLiteral("SELECT tppccategory, tppccontent, tphow, tpchange FROM TPPC WHERE id=?"), {storm}),
             Rows({{2, QStringLiteral("Rain for days"), QStringLiteral("11"), QStringLiteral("keep")}}));
    // The list is read anew and the row selected again, as a turning point.
    QCOMPARE(p->tppcCategoryId(), 2);
    // Started by the switch to reopen the row in the other dialog. The test fires it by hand
    // below.
    QVERIFY(p->TPPCTimer->isActive());
    QCOMPARE(p->currentTPPCId(), storm);
    QCOMPARE(p->tppccategory->currentIndex(), 2);
    QCOMPARE(p->lbTPPC->currentItem()->text(1), QStringLiteral("TP"));

    // Meanwhile another row becomes current here and in another window: the
    // timer still opens dlgTP on the row the switch started from.
    p->TPPCTimer->stop();
    clickRow(p->lbTPPC, rescue);
    // The selected row and the global current turning point both differ from Storm now. The timer
    // still remembers the row the switch started from.
    Globals::SetCurrentTPPC(wait);
    qint64 reopened = 0;
    env->modal.dialogHandlers << [&](QDialog* d) {
        auto* dlg = qobject_cast<dlgTP*>(d);
        if (!dlg)
            return 0;
        reopened = dlg->tppcId();
        // dlgTP shows the stored content, tphow 11 with both boxes ticked, and tpchange keep.
        seen = dlg->Label1->text() + QLatin1Char('|') + dlg->tppccontent->Value() + QLatin1Char('|') +
               QString::number(dlg->tphow[0]->isChecked()) + QString::number(dlg->tphow[1]->isChecked()) +
               QLatin1Char('|') + dlg->tpchange->text();
        // Back to a progressive complication: stored, closed.
        pickRow(dlg->tppccategory, 1);
        return 0;
    };
    // Fired by hand, the timer opens dlgTP on storm, whatever row is selected or current.
    p->TPPCTimer_Action();
    QCOMPARE(reopened, storm);
    QCOMPARE(seen, QStringLiteral("Details for Turning Point|Rain for days|11|keep"));
    QCOMPARE(value(QStringLiteral("SELECT tppccategory FROM TPPC WHERE id=?"), {storm}), QVariant(1));
    // After switching back, the panel holds storm again and the timer runs once more.
    QCOMPARE(p->currentTPPCId(), storm);
    QVERIFY(p->TPPCTimer->isActive());
    p->TPPCTimer->stop();

    // In dlgTP the placeholder brings the turning point back.
    clickRow(p->lbTPPC, rescue);
    env->modal.dialogHandlers << [&](QDialog* d) {
        auto* dlg = qobject_cast<dlgTP*>(d);
        if (!dlg)
            return 0;
        // In dlgTP the placeholder puts 2 back and the dialog stays open. Escape then closes it
        // without a switch.
        pickRow(dlg->tppccategory, 0);
        seen = QString::number(dlg->tppccategory->currentIndex()) + (dlg->isVisible() ? " open" : " closed");
        QTest::keyClick(dlg, Qt::Key_Escape);
        return 0;
    };
    click(p->btnTPPCDetails);
    QCOMPARE(seen, QStringLiteral("2 open"));
    QCOMPARE(value(QStringLiteral("SELECT tppccategory FROM TPPC WHERE id=?"), {rescue}), QVariant(2));
    // A close by Escape starts no timer.
    QVERIFY(!p->TPPCTimer->isActive());
    // A row deleted before the timer fires gets no dialog.
    // The timer's kind is the last closed dialog's; its row still stands.
    p->TPPCTimer_Action();
    QCOMPARE(env->modal.ofKind(QStringLiteral("dialog")).size(), 5);
    run(QStringLiteral("DELETE FROM TPPC WHERE id=?"), {storm});
    // With storm deleted, the timer opens nothing and the count stays 5.
    p->TPPCTimer_Action();
    QCOMPARE(env->modal.ofKind(QStringLiteral("dialog")).size(), 5);
}

void TestScenes::turningPointHow_data()
{
    // stored is the raw tphow value and shown the two boxes as the dialog opens. afterActive is
    // the value stored after the first box is clicked.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("afterActive");

    // A click on the first box flips the first character and keeps the second: 10 gives 00, 01
    // gives 11, 11 gives 01.
    QTest::newRow("10") << QVariant("10") << "10"
                        << "00";
    QTest::newRow("01") << QVariant("01") << "01"
                        << "11";
    QTest::newRow("11") << QVariant("11") << "11"
                        << "01";
    QTest::newRow("00") << QVariant("00") << "00"
                        << "10";
    // A value that is not exactly two characters shows as 00, and after the click 10 is stored.
    QTest::newRow("empty") << QVariant("") << "00"
                           << "10";
    QTest::newRow("NULL") << QVariant() << "00"
                          << "10";
    QTest::newRow("one character") << QVariant("1") << "00"
                                   << "10";
    QTest::newRow("three characters") << QVariant("110") << "00"
                                      << "10";
}

void TestScenes::turningPointHow()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(QString, afterActive);

    run(QStringLiteral("UPDATE TPPC SET tphow=? WHERE id=?"), {stored, rescue});
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    pick(p, s15);
    showPage(p->tpFiveC, 2);
    clickRow(p->lbTPPC, rescue);
    QString opened, afterOpening;
    env->modal.dialogHandlers << [&](QDialog* d) {
        auto* dlg = qobject_cast<dlgTP*>(d);
        if (!dlg)
            return 0;
        opened = QString::number(dlg->tphow[0]->isChecked()) + QString::number(dlg->tphow[1]->isChecked());
        // Read while the dialog is open, before the click, to show that opening writes nothing.
        afterOpening = value(QStringLiteral("SELECT IFNULL(tphow, 'NULL') FROM TPPC WHERE id=?"), {rescue}).toString();
        // The click writes the whole two-character value at once.
        clickBox(dlg->tphow[0]);
        return 0;
    };
    click(p->btnTPPCDetails);
    QCOMPARE(opened, shown);
    QCOMPARE(afterOpening, stored.isNull() ? QStringLiteral("NULL") : stored.toString());
    QCOMPARE(value(QStringLiteral("SELECT tphow FROM TPPC WHERE id=?"), {rescue}).toString(), afterActive);
}

void TestScenes::twoWindowsTwoScenes()
{
    wFiveCommandments* w1 = windows.open<wFiveCommandments>();
    wFiveCommandments* w2 = windows.open<wFiveCommandments>();
    ctFiveCommandments* p1 = w1->ctFiveCommandments1;
    ctFiveCommandments* p2 = w2->ctFiveCommandments1;
    pick(p1, s15);
    pick(p2, s21);
    // The current scene follows the last pick, s21, yet each window goes on writing to its own
    // scene.
    QCOMPARE(Globals::vlm->CurrentSceneID, s21);

    // Each window writes to the scene it shows.
    showPage(p1->tpFiveC, 1);
    showPage(p2->tpFiveC, 1);
    QTest::keyClicks(p1->fcincitingincident, QStringLiteral("one"));
    QTest::keyClicks(p2->fcincitingincident, QStringLiteral("two"));
    QCOMPARE(
        rowsOf(QStringLiteral("SELECT id, fcincitingincident FROM Scenes WHERE id IN (?, ?) ORDER BY id"), {s15, s21}),
        Rows({{s15, QStringLiteral("one")}, {s21, QStringLiteral("two")}}));
    showPage(p1->tpFiveC, 5);
    QApplication::setActiveWindow(w1);
    QVERIFY(QTest::qWaitForWindowActive(w1));
    typeInto(p1->fcresolution, QStringLiteral("calm"));
    QCOMPARE(value(QStringLiteral("SELECT fcresolution FROM Scenes WHERE id=?"), {s15}), QVariant("calm"));
    // s21's resolution stays an empty string.
    QCOMPARE(value(QStringLiteral("SELECT fcresolution FROM Scenes WHERE id=?"), {s21}), QVariant(""));

    // Update! in the first window rewrites its own scene, not the current one.
    showPage(p1->tpFiveC, 0);
    retype(p1->ctSceneData1->caption, QStringLiteral("Hook climax 2"));
    click(p1->ctSceneData1->btnAction);
    QCOMPARE(value(QStringLiteral("SELECT caption FROM Scenes WHERE id=?"), {s15}), QVariant("Hook climax 2"));
    QCOMPARE(value(QStringLiteral("SELECT caption FROM Scenes WHERE id=?"), {s21}), QVariant("Midpoint"));
    // No scene here any more; the other window still writes to its own.
    QCOMPARE(p1->id(), 0);
    QTest::keyClicks(p2->fcincitingincident, QStringLiteral("!"));
    QCOMPARE(value(QStringLiteral("SELECT fcincitingincident FROM Scenes WHERE id=?"), {s21}), QVariant("two!"));

    // The TPPC editors keep their own rows too.
    pick(p1, s15);
    showPage(p1->tpFiveC, 2);
    clickRow(p1->lbTPPC, storm);
    // p2 picks s15 as well, so both editors sit on one scene with different rows. The last row
    // clicked is rescue, in p2.
    pick(p2, s15);
    showPage(p2->tpFiveC, 2);
    clickRow(p2->lbTPPC, rescue);
    // Typed in p1, the text goes to storm, the row p1 shows, not to rescue.
    fx::typeAtEnd(p1->tppcevent, QStringLiteral("1"));
    QCOMPARE(rowsOf(QStringLiteral("SELECT tppcevent FROM TPPC WHERE id IN (?, ?) ORDER BY id"), {storm, rescue}),
             Rows({{QStringLiteral("Storm1")}, {QStringLiteral("Rescue")}}));

    // A project switch in one window puts both into the no-scene state.
    env->modal.expectBoxes(1);
    // One switch in p2 resets both panels and their editors, and both lists show Beta's one scene.
    choose(p2->ctChooseIdea1->popIdea, p2->ctChooseIdea1->popIdea->findText(QStringLiteral("Beta")));
    for (ctFiveCommandments* p : {p1, p2}) {
        QCOMPARE(p->id(), 0);
        QCOMPARE(p->currentTPPCId(), 0);
        QCOMPARE(p->ctScenes1->projectId(), beta);
        QCOMPARE(listRows(p->ctScenes1->lbScenes, 2), QList<QStringList>({{"1-2", "Beta turn"}}));
    }
}

void TestScenes::helpKeys()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    // Sorted, each key once: the six tab keys, the two category keys and the list's key.
    QCOMPARE(p->HelpKeys(),
             QStringList({"FiveC_Climax", "FiveC_Crisis", "FiveC_IncitingIncident", "FiveC_ProgressiveComplications",
                          "FiveC_Resolution", "FiveC_TPPC", "FiveC_TurningPoint", "FiveCommandments", "SES_Scenes"}));
    pick(p, s15);
    // tabKeys[i] is the key of tab i. The loop runs from 5 down to 0, so each check follows a
    // change of tab.
    const QStringList tabKeys{"FiveCommandments", "FiveC_IncitingIncident", "FiveC_TPPC",
                              "FiveC_Crisis",     "FiveC_Climax",           "FiveC_Resolution"};
    for (int tab = 5; tab >= 0; --tab) {
        showPage(p->tpFiveC, tab);
        QCOMPARE(w->ctHTML1->fld(), tabKeys[tab]);
    }
    // The pointer over the list sends its key alone; back over the tabs the
    // tab's key comes again.
    hover(p->ctScenes1);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("SES_Scenes"));
    // The panel's own key stays the tab's while the pane shows the list's.
    QCOMPARE(p->fld(), QStringLiteral("FiveCommandments"));
    hover(p->tpFiveC);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("FiveCommandments"));

    // On the TPPC tab the key follows the editor's category.
    showPage(p->tpFiveC, 2);
    const QStringList categoryKeys{"FiveC_TPPC", "FiveC_ProgressiveComplications", "FiveC_TurningPoint"};
    // Row 1 gives the progressive complications key and row 2 the turning point key. Row 0, the
    // placeholder, gives the general TPPC key.
    for (int row : {1, 2, 0}) {
        choose(p->tppccategory, row);
        QCOMPARE(w->ctHTML1->fld(), categoryKeys[row]);
    }
    // Selecting Rescue, category 2, then hovering over the tabs brings the turning point key back.
    clickRow(p->lbTPPC, rescue);
    hover(p->tpFiveC);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("FiveC_TurningPoint"));

    // The close cross empties the explanation until the next key.
    QTest::mouseClick(w->ctHTML1->lblClose, Qt::LeftButton);
    QCOMPARE(w->ctHTML1->fld(), QString());
    QCOMPARE(p->fld(), QString());
    hover(p->tpFiveC);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("FiveC_TurningPoint"));
    QVERIFY(env->modal.records.isEmpty());
}

void TestScenes::summaryPageMatchesGolden()
{
    run(QStringLiteral("UPDATE Idea SET whatif=?, incitingincident=? WHERE id=?"),
        {QStringLiteral("a keeper finds a letter\nthat was never sent"), QStringLiteral("the storm"), alpha});
    Globals::ReloadVlm();
    // In the column order of the UPDATE below. The values hold markup, both kinds of line break
    // and empty strings, so the golden page fixes how each one prints. The last value is the scene
    // id.
    const QVariantList values{QStringLiteral("The <b>letter</b> arrives"),
                              1,
                              3,
                              QStringLiteral("to read it aloud"),
                              0,
                              QStringLiteral("Burn it"),
                              QStringLiteral("Keep it"),
                              QStringLiteral("the past\r\nthe house"),
                              QString(),
                              2,
                              QStringLiteral("because it hurts"),
                              QStringLiteral("She breaks\nand mends"),
                              QString(),
                              s15};
    // The same statement also marks the scene as a Foolscap scene.
    QVERIFY(Globals::db->exec(
        QStringLiteral("UPDATE Scenes SET fcincitingincident=?, fcincitingincidentcategory=?, "
                       "fcincitingincidentappearance=?, fcincitingincidentgoal=?, fccrisisbbcig=?, fccrisisoption1=?, "
                       "fccrisisoption2=?, fccrisistake1=?, fccrisistake2=?, fcclimax=?, fcclimaxtypehow=?, "
                       "fcclimaxcharacter=?, fcresolutionvalencehow=?, isFoolscap=1 WHERE id=?"),
        values));
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    pick(p, s15);
    // An unsaved caption shows on the page.
    retype(p->ctSceneData1->caption, QStringLiteral("Hook & climax"));

    Printed printed;
    click(p->bntPrintSES);
    QCOMPARE(printed.titles, QStringList({QStringLiteral("Print Five Commandments")}));
    VLM_COMPARE_GOLDEN(
        printed.pages.at(0), QStringLiteral(VLM_FIXTURES "/five_commandments_page.html"),
        {{QStringLiteral("@css"), Pages::StyleBlock()}, {QStringLiteral("@copyright"), Pages::CreditFooter()}});
    QVERIFY(env->modal.records.isEmpty());
}

void TestScenes::summaryPageEdges()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    // s21 is a Foolscap scene with no Five Commandments data at all.
    pick(p, s21);
    // Placeholder rows and the note of the climax pop-up, "[Not selected]"
    // for the radio groups, an empty turning-point paragraph, hints of empty
    // text areas.
    const QString page = FiveCommandmentsPage::Build(*p);
    QVERIFY(page.contains(QStringLiteral("This is a scene in the Foolscap")));
    QVERIFY(page.contains(QStringLiteral("<strong>Category</strong>: -- Please select --<br>")));
    QVERIFY(page.contains(QStringLiteral(":<br>\n-- Please enter the options in the Crisis --</p>")));
    // Three radio groups, none of them set.
    QCOMPARE(page.count(QStringLiteral("[Not selected]")), 3);
    QVERIFY(page.contains(QStringLiteral("<p></p>")));
    QVERIFY(page.contains(QStringLiteral("Explain how the stakes outlined in the Crisis apply in the resolution")));
    // An unsaved removal from the Foolscap shows.
    env->modal.answers << DialogButton::Action;
    clickBox(p->ctSceneData1->cbFoolscapScene);
    // A removal answered with Remove but not yet stored already changes the page.
    QVERIFY(FiveCommandmentsPage::Build(*p).contains(QStringLiteral("This is no scene in the Foolscap")));

    // A value holding a later placeholder's word prints as typed; the
    // placeholder keeps its own value.
    retype(p->ctSceneData1->caption, QStringLiteral("see @climaxtype"));
    // The caption is filled in before the climax type's place. The page must print the caption as
    // typed and still fill that place with [Not selected].
    const QString injected = FiveCommandmentsPage::Build(*p);
    QVERIFY(injected.contains(QStringLiteral("<strong>Caption</strong>: see @climaxtype</p>")));
    QVERIFY(injected.contains(QStringLiteral("<strong>Type of climax</strong>: [Not selected]<br>")));

    // Progressive complications first; anything but "PC" prints as a
    // turning point.
    QTreeWidget list;
    list.setColumnCount(2);
    // A lower-case pc is not PC: the match is exact, so Odd prints as a Turning Point.
    for (const QStringList& row : {QStringList{"Storm", "PC"}, QStringList{"Rescue", "TP"}, QStringList{"Odd", "pc"}})
        list.addTopLevelItem(new QTreeWidgetItem(row));
    QCOMPARE(FiveCommandmentsPage::TPPCText(&list),
             QStringLiteral("Progressive Complication: Storm<br>Turning Point: Rescue<br>Turning Point: Odd"));
}

void TestScenes::foolscapShowsTheSamePlan()
{
    // A scene ticked here fills its cell of the Foolscap's plan.
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    ctSceneData* sd = p->ctSceneData1;
    QTest::keyClicks(sd->caption, QStringLiteral("The new middle"));
    choose(sd->popQuadrant, 2);
    choose(sd->popCommandment, 1);
    clickBox(sd->cbFoolscapScene);
    env->modal.expectBoxes(1); // "Midpoint" loses its mark
    click(sd->btnAction);
    QCOMPARE(p->id(), value(QStringLiteral("SELECT MAX(id) FROM Scenes")).toLongLong());
    click(sd->btnAction); // "Update!": back to a new scene
    QTest::keyClicks(sd->caption, QStringLiteral("Not in the plan"));
    choose(sd->popQuadrant, 3);
    choose(sd->popCommandment, 3);
    // Not ticked, so it is stored in 3-3 but not in the Foolscap's plan.
    click(sd->btnAction);

    auto* fool = windows.open<wFoolscap>();
    QVERIFY(fool);
    // CellIndex takes quadrant, then commandment. 2-1 shows the new scene, 1-2 still New turn, and
    // 3-3 stays empty.
    QCOMPARE(fool->fc->FCFC[ctFoolscap::CellIndex(2, 1)]->text(), QStringLiteral("The new middle"));
    QCOMPARE(fool->fc->FCFC[ctFoolscap::CellIndex(1, 2)]->text(), QStringLiteral("New turn"));
    QCOMPARE(fool->fc->FCFC[ctFoolscap::CellIndex(3, 3)]->text(), QString());

    // A cell typed in the Foolscap is a Foolscap scene of the list here.
    QTest::keyClicks(fool->fc->FCFC[ctFoolscap::CellIndex(4, 5)], QStringLiteral("The end"));
    wFiveCommandments* again = windows.open<wFiveCommandments>();
    QCOMPARE(listRows(again->ctFiveCommandments1->ctScenes1->lbScenes, 3).last(), QStringList({"4-5", "The end", "✓"}));
    const qint64 end = value(QStringLiteral("SELECT id FROM Scenes WHERE caption='The end'")).toLongLong();
    pick(again->ctFiveCommandments1, end);
    QVERIFY(again->ctFiveCommandments1->ctSceneData1->cbFoolscapScene->isChecked());
    // Commandment 5 reads Resolution, the row after Climax.
    QCOMPARE(again->ctFiveCommandments1->ctSceneData1->popCommandment->currentText(), QStringLiteral("Resolution"));
}

// ---- Edits not stored ------------------------------------------------------

ctScenePanel* TestScenes::openHost(bool synthesis)
{
    // Both hosts share ctScenePanel, so the tests below run the same steps in either tool.
    if (synthesis)
        return windows.openPanel<wSceneEventSynthesis, ctSceneEventSynthesis>();
    return windows.openPanel<wFiveCommandments, ctFiveCommandments>();
}

void TestScenes::everyWayOutAsksAboutEdits_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("answer");
    // The scene shown edited or a new scene typed, in each host; a turning
    // point typed in the Five Commandments' editor (its "Add" state).
    const QStringList forms{QStringLiteral("scene in Five Commandments"),
                            QStringLiteral("scene in Scene Event Synthesis"),
                            QStringLiteral("new scene in Five Commandments"),
                            QStringLiteral("new scene in Scene Event Synthesis"), QStringLiteral("turning point")};
    // The close cross and the platform's close keys reach the window alike,
    // as the window system's request to close.
    const QStringList ways{
        QStringLiteral("close cross"),           QStringLiteral("closed by the program"), QStringLiteral("Quit"),
        QStringLiteral("other scene"),           QStringLiteral("other turning point"),   QStringLiteral("own chooser"),
        QStringLiteral("other window's chooser")};
    // Four scene forms with six ways each, plus the turning point form with all seven, make 31
    // pairs. With three answers each, that is 93 rows.
    for (const QString& form : forms)
        for (const QString& way : ways) {
            // Another turning point is a way out only of the turning point editor.
            if (way == QLatin1String("other turning point") && form != QLatin1String("turning point"))
                continue;
            for (const QString& answer : {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")})
                QTest::addRow("%s, %s, %s", qPrintable(form), qPrintable(way), qPrintable(answer))
                    << form << way << answer;
        }
}

void TestScenes::everyWayOutAsksAboutEdits()
{
    QFETCH(QString, form);
    QFETCH(QString, way);
    QFETCH(QString, answer);
    const bool tppc = form == QLatin1String("turning point");
    const bool adding = form.startsWith(QLatin1String("new scene"));
    const bool synthesis = form.endsWith(QLatin1String("Synthesis"));
    const bool closing = way == QLatin1String("close cross") || way == QLatin1String("closed by the program") ||
                         way == QLatin1String("Quit");
    const bool switching = way.contains(QLatin1String("chooser"));
    // Save and Discard both let the way out go on. Only Cancel stops it.
    const bool leaves = answer != QLatin1String("Cancel");
    const bool saved = answer == QLatin1String("Save");

    // The start window holds the menu bar; a refused quit leaves it open.
    QPointer<wStart> start;
    if (way == QLatin1String("Quit"))
        QVERIFY(start = windows.openStart());
    // Another window with a chooser: the other scene tool.
    ctScenePanel* other = way == QLatin1String("other window's chooser") ? openHost(!synthesis) : nullptr;
    ctScenePanel* p = openHost(synthesis);
    QVERIFY(p);
    ctSceneData* sd = p->ctSceneData1;
    auto* fc = qobject_cast<ctFiveCommandments*>(p);
    // The turning point form needs the Five Commandments host, whose editor it types in.
    QVERIFY(!tppc || fc);
    QPointer<QWidget> window = p->window();

    // 0 for a new scene: the panel has no scene and the list no selection.
    const qint64 shown = adding ? 0 : s15;
    if (!adding) {
        QVERIFY(clickRow(p->ctScenes1->lbScenes, s15));
        QCOMPARE(p->id(), s15);
    }
    // The turning point form also picks s15 first, but leaves the scene form unedited, so only the
    // editor has something to ask about.
    if (tppc) {
        showPage(fc->tpFiveC, 2);
        type(fc->tppcevent, QStringLiteral("Flood"));
        choose(fc->tppccategory, 2);
    } else if (adding) {
        type(sd->caption, QStringLiteral("Fresh"));
        choose(sd->popQuadrant, 2);
        choose(sd->popCommandment, 3);
    } else {
        retype(sd->caption, QStringLiteral("Storm hook"));
    }
    // Taken after the edits. A Cancel must leave the current scene and turning point as they are
    // here.
    const qint64 sceneBefore = Globals::vlm->CurrentSceneID;
    const qint64 tppcBefore = Globals::vlm->CurrentTPPCId;
    QVERIFY(env->modal.messages().isEmpty());
    // One answer, for the one question each way out must ask.
    env->modal.answers << answerNamed(answer);
    // A switch that goes ahead is announced by the chooser.
    if (switching && leaves)
        env->modal.expectBoxes(1);

    // windowHandle()->close() goes through the window system's close request, as the cross does.
    // close() is the program's own call.
    if (way == QLatin1String("close cross"))
        window->windowHandle()->close();
    else if (way == QLatin1String("closed by the program"))
        window->close();
    else if (way == QLatin1String("Quit"))
        MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();
    else if (way == QLatin1String("other scene"))
        QVERIFY(clickRow(p->ctScenes1->lbScenes, s21));
    else if (way == QLatin1String("other turning point"))
        QVERIFY(clickRow(fc->lbTPPC, rescue));
    else if (way == QLatin1String("own chooser"))
        pickRow(p->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    else
        pickRow(other->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    QCoreApplication::processEvents(); // the lists catch up with what was stored

    // Asked once, whatever the answer.
    const QString question = tppc ? kAskTurningPoint : kAskScene;
    // The question comes first and only once, and the other editor's question never comes.
    QCOMPARE(env->modal.messages().value(0), question);
    QCOMPARE(env->modal.messages().count(question), 1);
    QCOMPARE(env->modal.messages().count(tppc ? kAskScene : kAskTurningPoint), 0);
    QCOMPARE(env->modal.dialogSpecs.value(0).explanation, tppc ? kTurningPointFields : kSceneFields);
    QCOMPARE(env->modal.dialogSpecs.value(0).actionCaption, QStringLiteral("Save"));
    QCOMPARE(env->modal.dialogSpecs.value(0).alternateCaption, QStringLiteral("Discard"));
    QVERIFY(env->modal.dialogSpecs.value(0).cancelVisible);

    // What the database holds: the edits on Save only, nothing else.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM TPPC WHERE Scenes_id=? AND tppcevent='Flood' AND "
                                  "tppccategory=2"),
                   {s15})
                 .toInt(),
             tppc && saved ? 1 : 0);
    // Three fixture turning points, plus Flood only when the turning point was saved.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM TPPC")).toInt(), 3 + (tppc && saved));
    const qint64 fresh = value(QStringLiteral(
                                   "SELECT id FROM Scenes WHERE caption='Fresh' AND Idea_id=? AND Quadrants_id=2 AND "
                                   "FiveCommandments_id=3 AND isFoolscap=0"),
                               {alpha})
                             .toLongLong();
    QCOMPARE(fresh > 0, adding && saved);
    // Five fixture scenes, plus Fresh only when a new scene was saved.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Scenes")).toInt(), 5 + (adding && saved));
    // s15's caption changes only for the edited-scene form answered with Save.
    QCOMPARE(cell("Scenes", "caption", s15).toString(),
             !adding && !tppc && saved ? QStringLiteral("Storm hook") : QStringLiteral("Hook climax"));

    // Quit goes through only when the answer lets the way out go on.
    QCOMPARE(env->modal.quitCount, way == QLatin1String("Quit") && leaves ? 1 : 0);
    // The project changes only for a chooser way that goes ahead. The global and the stored flag
    // must agree.
    const qint64 project = switching && leaves ? beta : alpha;
    QCOMPARE(Globals::vlm->CurrentProjectID, project);
    QCOMPARE(value(QStringLiteral("SELECT id FROM Idea WHERE currentproject=1")).toLongLong(), project);

    if (!leaves) {
        // Cancel: the window stays as it was, edits and all.
        QVERIFY(window && window->isVisible());
        QCOMPARE(p->id(), shown);
        QCOMPARE(selectedTag(p->ctScenes1->lbScenes), shown);
        QCOMPARE(Globals::vlm->CurrentSceneID, sceneBefore);
        QCOMPARE(Globals::vlm->CurrentTPPCId, tppcBefore);
        QCOMPARE(sd->btnAction->text(), adding ? QStringLiteral("Add!") : QStringLiteral("Update!"));
        if (tppc) {
            // The turning point form never touched the caption or the pop-ups.
            QCOMPARE(sd->caption->text(), QStringLiteral("Hook climax"));
            QCOMPARE(fc->currentTPPCId(), 0);
            QCOMPARE(fc->tppcevent->text(), QStringLiteral("Flood"));
            QCOMPARE(fc->tppccategory->currentIndex(), 2);
            QCOMPARE(fc->btnTPPCAction->text(), QStringLiteral("Add"));
            QVERIFY(fc->lbTPPC->selectedItems().isEmpty());
        } else {
            QCOMPARE(sd->caption->text(), adding ? QStringLiteral("Fresh") : QStringLiteral("Storm hook"));
            // s15 shows quadrant 1 and commandment 5, while the new scene was given 2 and 3.
            QCOMPARE(sd->popQuadrant->currentIndex(), adding ? 2 : 1);
            QCOMPARE(sd->popCommandment->currentIndex(), adding ? 3 : 5);
        }
        QCOMPARE(p->ctChooseIdea1->popIdea->currentText(), QStringLiteral("Alpha"));
        if (other)
            QCOMPARE(other->ctChooseIdea1->popIdea->currentText(), QStringLiteral("Alpha"));
        if (start)
            QVERIFY(start->isVisible());
        // Asked again on the next way out: the edits are still there.
        env->modal.clear();
        env->modal.answers << DialogButton::Cancel;
        QVERIFY(!window->close());
        QCOMPARE(env->modal.messages(), QStringList{question});
    } else if (closing) {
        // The window may be deleted as it closes, and the QPointer then reads null.
        QVERIFY(!window || !window->isVisible());
    } else {
        QVERIFY(window && window->isVisible());
        if (switching) {
            // The panel shows the other project's scenes, and no scene.
            QCOMPARE(p->id(), 0);
            // Beta's only scene, with its tick.
            QCOMPARE(listRows(p->ctScenes1->lbScenes, 3), QList<QStringList>({{"1-2", "Beta turn", "✓"}}));
            QCOMPARE(sd->caption->text(), QString());
            QCOMPARE(sd->btnAction->text(), QStringLiteral("Add!"));
        } else if (way == QLatin1String("other scene")) {
            QCOMPARE(p->id(), s21);
            QCOMPARE(Globals::vlm->CurrentSceneID, s21);
            QCOMPARE(selectedTag(p->ctScenes1->lbScenes), s21);
            QCOMPARE(sd->caption->text(), QStringLiteral("Midpoint"));
            QCOMPARE(sd->btnAction->text(), QStringLiteral("Update!"));
            // What was stored is listed.
            QCOMPARE(p->ctScenes1->lbScenes->topLevelItemCount(), 4 + (adding && saved));
            if (adding && saved)
                QVERIFY(rowOf(p->ctScenes1->lbScenes, fresh));
            // s15's row shows what the table holds now: Storm hook after Save, Hook climax
            // otherwise.
            QCOMPARE(rowOf(p->ctScenes1->lbScenes, s15)->text(1), cell("Scenes", "caption", s15).toString());
        } else {
            // Another turning point shown for its update.
            QCOMPARE(fc->currentTPPCId(), rescue);
            QCOMPARE(Globals::vlm->CurrentTPPCId, rescue);
            QCOMPARE(selectedTag(fc->lbTPPC), rescue);
            QCOMPARE(fc->tppcevent->text(), QStringLiteral("Rescue"));
            QCOMPARE(fc->btnTPPCAction->text(), QStringLiteral("Update"));
            // Flood is listed only after Save.
            QCOMPARE(fc->lbTPPC->topLevelItemCount(), 3 + saved);
        }
        if (fc) {
            // The editor holds nothing typed, and nothing is asked again.
            if (way != QLatin1String("other turning point")) {
                QCOMPARE(fc->currentTPPCId(), 0);
                QCOMPARE(fc->tppcevent->text(), QString());
            }
        }
        env->modal.clear();
        // Nothing is left unstored after the way out, so the close goes through without a
        // question.
        QVERIFY(window->close());
        QVERIFY(env->modal.records.isEmpty());
    }
}

void TestScenes::saveWithAFieldMissingKeepsTheEdits_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("way");
    const QStringList forms{QStringLiteral("scene in Five Commandments"),
                            QStringLiteral("scene in Scene Event Synthesis"),
                            QStringLiteral("new scene in Five Commandments"), QStringLiteral("turning point")};
    // Closing by the program, the other window's chooser and the new scene in Scene Event
    // Synthesis are left out here.
    const QStringList ways{QStringLiteral("close cross"), QStringLiteral("Quit"), QStringLiteral("other scene"),
                           QStringLiteral("other turning point"), QStringLiteral("own chooser")};
    for (const QString& form : forms)
        for (const QString& way : ways)
            if (way != QLatin1String("other turning point") || form == QLatin1String("turning point"))
                QTest::addRow("%s, %s", qPrintable(form), qPrintable(way)) << form << way;
}

void TestScenes::saveWithAFieldMissingKeepsTheEdits()
{
    QFETCH(QString, form);
    QFETCH(QString, way);
    const bool tppc = form == QLatin1String("turning point");
    const bool adding = form.startsWith(QLatin1String("new scene"));
    QPointer<wStart> start;
    if (way == QLatin1String("Quit"))
        QVERIFY(start = windows.openStart());
    ctScenePanel* p = openHost(form.endsWith(QLatin1String("Synthesis")));
    QVERIFY(p);
    ctSceneData* sd = p->ctSceneData1;
    auto* fc = qobject_cast<ctFiveCommandments*>(p);
    QPointer<QWidget> window = p->window();
    const qint64 shown = adding ? 0 : s15;
    if (!adding)
        QVERIFY(clickRow(p->ctScenes1->lbScenes, s15));
    // Each form lacks one field the button needs.
    if (tppc) {
        showPage(fc->tpFiveC, 2);
        type(fc->tppcevent, QStringLiteral("Flood"));
    } else if (adding) {
        type(sd->caption, QStringLiteral("Fresh"));
        choose(sd->popQuadrant, 2);
    } else {
        retype(sd->caption, QStringLiteral("Storm hook"));
        choose(sd->popCommandment, 0);
    }
    const Rows scenes = rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id"));
    const Rows points = rowsOf(QStringLiteral("SELECT * FROM TPPC ORDER BY id"));
    // Save is answered, so the button's own check runs and refuses.
    env->modal.answers << DialogButton::Action;
    env->modal.expectBoxes(1);

    if (way == QLatin1String("close cross"))
        window->windowHandle()->close();
    else if (way == QLatin1String("Quit"))
        MainMenuBar::shared()->item(QStringLiteral("FileQuit"))->trigger();
    else if (way == QLatin1String("other scene"))
        QVERIFY(clickRow(p->ctScenes1->lbScenes, s21));
    else if (way == QLatin1String("other turning point"))
        QVERIFY(clickRow(fc->lbTPPC, rescue));
    else
        pickRow(p->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    QCoreApplication::processEvents();

    // Asked once; the button's own message; the way out is cancelled.
    const QString question = tppc ? kAskTurningPoint : kAskScene;
    // The question, then the refusal. The second box's explanation, at index 1, names the fields
    // the button needs.
    QCOMPARE(env->modal.messages(), QStringList({question, QStringLiteral("Something is missing!")}));
    QCOMPARE(env->modal.dialogSpecs.value(1).explanation,
             tppc ? QStringLiteral("Please enter the event and select the category.")
                  : QStringLiteral("Please enter the caption of the scene and select quadrant and commandment."));
    // Rows unchanged: a refused Save stores none of the edits.
    QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id")), scenes);
    QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM TPPC ORDER BY id")), points);
    QVERIFY(window && window->isVisible());
    if (start)
        QVERIFY(start->isVisible());
    QCOMPARE(env->modal.quitCount, 0);
    QCOMPARE(Globals::vlm->CurrentProjectID, alpha);
    QCOMPARE(p->ctChooseIdea1->popIdea->currentText(), QStringLiteral("Alpha"));
    QCOMPARE(p->id(), shown);
    QCOMPARE(selectedTag(p->ctScenes1->lbScenes), shown);
    if (tppc) {
        QCOMPARE(fc->tppcevent->text(), QStringLiteral("Flood"));
        QCOMPARE(fc->currentTPPCId(), 0);
        QVERIFY(fc->lbTPPC->selectedItems().isEmpty());
    } else {
        QCOMPARE(sd->caption->text(), adding ? QStringLiteral("Fresh") : QStringLiteral("Storm hook"));
        QCOMPARE(sd->popCommandment->currentIndex(), 0);
    }
}

void TestScenes::noQuestionWithoutEdits_data()
{
    QTest::addColumn<bool>("synthesis");
    QTest::newRow("Five Commandments") << false;
    QTest::newRow("Scene Event Synthesis") << true;
}

void TestScenes::noQuestionWithoutEdits()
{
    QFETCH(bool, synthesis);
    // A window left without a thing typed closes without a question.
    ctScenePanel* first = openHost(!synthesis);
    QVERIFY(first);
    QVERIFY(clickRow(first->ctScenes1->lbScenes, s12new));
    QVERIFY(first->window()->close());
    QVERIFY(env->modal.records.isEmpty());

    ctScenePanel* p = openHost(synthesis);
    QVERIFY(p);
    ctSceneData* sd = p->ctSceneData1;
    QTreeWidget* list = p->ctScenes1->lbScenes;
    auto* fc = qobject_cast<ctFiveCommandments*>(p);
    // What the window's close and a project switch ask first, without
    // closing or switching: nothing to ask about.
    const auto nothingToAsk = [&] {
        WayOut::Answers answers;
        return WayOut::mayClose(p->window()) && Globals::MayLeaveProject(answers) && answers.carryOut() &&
               env->modal.records.isEmpty();
    };
    QVERIFY(nothingToAsk());

    // Scenes chosen one after the other.
    QVERIFY(clickRow(list, s15));
    QVERIFY(clickRow(list, s21));
    QVERIFY(nothingToAsk());
    // Edited back to what is stored.
    retype(sd->caption, QStringLiteral("Mid"));
    retype(sd->caption, QStringLiteral("Midpoint"));
    choose(sd->popQuadrant, 1);
    choose(sd->popQuadrant, 2);
    QVERIFY(nothingToAsk());
    QVERIFY(clickRow(list, s15));
    QCOMPARE(p->id(), s15);

    // Right after "Update!": the form is back in its "Add!" state, empty.
    retype(sd->caption, QStringLiteral("Hook climax!"));
    // Update! stores and empties the form, which then has nothing to ask about.
    click(sd->btnAction);
    QCOMPARE(cell("Scenes", "caption", s15).toString(), QStringLiteral("Hook climax!"));
    QCOMPARE(p->id(), 0);
    QVERIFY(nothingToAsk());
    // Right after "Add!": the new scene is shown as stored.
    type(sd->caption, QStringLiteral("Fresh"));
    choose(sd->popQuadrant, 2);
    choose(sd->popCommandment, 3);
    // After Add! the form shows the stored row and so matches it.
    click(sd->btnAction);
    const qint64 fresh = value(QStringLiteral("SELECT id FROM Scenes WHERE caption='Fresh'")).toLongLong();
    QVERIFY(fresh > 0);
    QCOMPARE(p->id(), fresh);
    QCOMPARE(sd->btnAction->text(), QStringLiteral("Update!"));
    QVERIFY(nothingToAsk());
    QVERIFY(clickRow(list, s21));
    QCOMPARE(p->id(), s21);

    if (fc) {
        // Right after "Add" the editor shows the new row; right after
        // "Update" it is empty again.
        QVERIFY(clickRow(list, s15));
        showPage(fc->tpFiveC, 2);
        type(fc->tppcevent, QStringLiteral("Flood"));
        choose(fc->tppccategory, 2);
        // Add stores Flood and leaves the editor on the new row, in its Update state.
        click(fc->btnTPPCAction);
        QVERIFY(fc->currentTPPCId() > 0);
        QVERIFY(nothingToAsk());
        QVERIFY(clickRow(fc->lbTPPC, rescue));
        // In the "Update" state every change is stored as typed.
        fx::typeAtEnd(fc->tppcevent, QStringLiteral("s"));
        QCOMPARE(cell("TPPC", "tppcevent", rescue).toString(), QStringLiteral("Rescues"));
        QVERIFY(nothingToAsk());
        QVERIFY(clickRow(fc->lbTPPC, storm));
        click(fc->btnTPPCAction);
        QCOMPARE(fc->currentTPPCId(), 0);
        QVERIFY(nothingToAsk());
        // Typed and taken back in the "Add" state.
        type(fc->tppcevent, QStringLiteral("x"));
        // An x typed and erased is back to empty, so clicking another row asks nothing.
        QTest::keyClick(fc->tppcevent, Qt::Key_Backspace);
        QVERIFY(clickRow(fc->lbTPPC, wait));
        QVERIFY(clickRow(list, s21));
        showPage(fc->tpFiveC, 0);
    }
    QVERIFY(env->modal.records.isEmpty());

    // A switch of the project asks nothing; the chooser tells of it.
    env->modal.expectBoxes(1);
    // With nothing unstored the switch goes ahead, and only the chooser's own message shows.
    pickRow(p->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    QCOMPARE(env->modal.messages(), QStringList{QStringLiteral("Current project has been changed.")});
    QCOMPARE(Globals::vlm->CurrentProjectID, beta);

    // Only an edit asks.
    env->modal.clear();
    type(sd->caption, QStringLiteral("Beta twist"));
    // Discard lets the window close, and the scene question is the one asked.
    env->modal.answers << DialogButton::Alternate;
    QVERIFY(p->window()->close());
    QCOMPARE(env->modal.messages(), QStringList{kAskScene});
}

void TestScenes::updateAsksAboutTheTurningPoint_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Save") << QStringLiteral("Save");
    QTest::newRow("Discard") << QStringLiteral("Discard");
    QTest::newRow("Cancel") << QStringLiteral("Cancel");
}

void TestScenes::updateAsksAboutTheTurningPoint()
{
    QFETCH(QString, answer);
    const bool cancel = answer == QLatin1String("Cancel");
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    ctSceneData* sd = p->ctSceneData1;
    pick(p, s15);
    retype(sd->caption, QStringLiteral("Storm hook"));
    showPage(p->tpFiveC, 2);
    type(p->tppcevent, QStringLiteral("Flood"));
    choose(p->tppccategory, 2);
    showPage(p->tpFiveC, 0);

    // "Update!" lets go of the scene, and the editor of what it holds.
    env->modal.answers << answerNamed(answer);
    // Update! asks about the turning point first, before the scene is written.
    click(sd->btnAction);
    QCOMPARE(env->modal.messages(), QStringList{kAskTurningPoint});
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM TPPC WHERE Scenes_id=? AND tppcevent='Flood'"), {s15}).toInt(),
             answer == QLatin1String("Save") ? 1 : 0);
    QCOMPARE(cell("Scenes", "caption", s15).toString(),
             cancel ? QStringLiteral("Hook climax") : QStringLiteral("Storm hook"));
    env->modal.clear();
    if (cancel) {
        // Nothing stored, nothing left: the scene stays with both edits.
        QCOMPARE(p->id(), s15);
        QCOMPARE(sd->caption->text(), QStringLiteral("Storm hook"));
        QCOMPARE(sd->btnAction->text(), QStringLiteral("Update!"));
        QCOMPARE(p->tppcevent->text(), QStringLiteral("Flood"));
        QCOMPARE(selectedTag(p->ctScenes1->lbScenes), s15);
        // Closing asks about the scene first, then the turning point. Discard answers both.
        env->modal.answers << DialogButton::Alternate << DialogButton::Alternate;
        QVERIFY(w->close());
        QCOMPARE(env->modal.messages(), QStringList({kAskScene, kAskTurningPoint}));
    } else {
        // On Save or Discard the scene is stored and let go, and the editor is emptied.
        QCOMPARE(p->id(), 0);
        QCOMPARE(sd->caption->text(), QString());
        QCOMPARE(sd->btnAction->text(), QStringLiteral("Add!"));
        QCOMPARE(p->tppcevent->text(), QString());
        QVERIFY(w->close());
        QVERIFY(env->modal.records.isEmpty());
    }
}

void TestScenes::discardRestoresTheFoolscapBox_data()
{
    QTest::addColumn<bool>("synthesis");
    QTest::newRow("Five Commandments") << false;
    QTest::newRow("Scene Event Synthesis") << true;
}

void TestScenes::discardRestoresTheFoolscapBox()
{
    QFETCH(bool, synthesis);
    ctScenePanel* p = openHost(synthesis);
    QVERIFY(p);
    ctSceneData* sd = p->ctSceneData1;
    const QString removal = QStringLiteral("Do you really want to remove this scene from your foolscap?");
    // s12new is the Foolscap scene of Alpha's cell 1-2.
    QVERIFY(clickRow(p->ctScenes1->lbScenes, s12new));
    const Rows scenes = rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id"));
    QVERIFY(sd->cbFoolscapScene->isChecked());
    env->modal.answers << DialogButton::Action;
    clickBox(sd->cbFoolscapScene);
    QCOMPARE(env->modal.messages(), QStringList{removal});
    QVERIFY(!sd->cbFoolscapScene->isChecked());

    // Discarded (as the window's close asks first): the box is ticked again
    // as stored, without a question of its own and without a write.
    env->modal.clear();
    env->modal.answers << DialogButton::Alternate;
    // mayClose asks what the window's close would ask, without closing. Discard puts the box back
    // as stored.
    QVERIFY(WayOut::mayClose(p->window()));
    QCOMPARE(env->modal.messages(), QStringList{kAskScene});
    QVERIFY(sd->cbFoolscapScene->isChecked());
    QCOMPARE(sd->caption->text(), QStringLiteral("New turn"));
    QCOMPARE(p->id(), s12new);
    QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id")), scenes);
    // The scene is still the Foolscap scene of its cell: unticking asks again.
    env->modal.clear();
    env->modal.answers << DialogButton::Cancel;
    // The removal was discarded, so the question comes again, and Cancel keeps the box ticked.
    clickBox(sd->cbFoolscapScene);
    QCOMPARE(env->modal.messages(), QStringList{removal});
    QVERIFY(sd->cbFoolscapScene->isChecked());

    // Ticked in a new scene: discarded, it is unticked without a question.
    env->modal.clear();
    QVERIFY(clickRow(p->ctScenes1->lbScenes, s15));
    // Update! of s15 with nothing changed leaves the form empty in its Add! state. The rows are
    // taken after it.
    click(sd->btnAction); // "Update!" back to the "Add!" state
    QCOMPARE(p->id(), 0);
    const Rows added = rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id"));
    // A new scene has no stored mark to remove, so ticking its box asks nothing.
    clickBox(sd->cbFoolscapScene);
    QVERIFY(sd->cbFoolscapScene->isChecked());
    env->modal.answers << DialogButton::Alternate;
    QVERIFY(WayOut::mayClose(p->window()));
    QCOMPARE(env->modal.messages(), QStringList{kAskScene});
    // Discard unticks it, again without a question and without a row written.
    QVERIFY(!sd->cbFoolscapScene->isChecked());
    QCOMPARE(sd->btnAction->text(), QStringLiteral("Add!"));
    QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id")), added);
}

void TestScenes::sceneGoneWhileItsEditsAreSaved()
{
    wFiveCommandments* w = windows.open<wFiveCommandments>();
    ctFiveCommandments* p = w->ctFiveCommandments1;
    ctSceneData* sd = p->ctSceneData1;
    pick(p, s15);
    retype(sd->caption, QStringLiteral("Storm hook"));
    // The row goes after the edit, behind the panel's back.
    run(QStringLiteral("DELETE FROM Scenes WHERE id=?"), {s15});

    // Saved on the way to another scene: the scene is gone, as said; no
    // scene is left to keep the edits for, and the choice goes on.
    env->modal.answers << DialogButton::Action;
    env->modal.expectBoxes(1);
    // Save is answered, but the write finds no row. The vanished-row message follows, and the pick
    // of s21 still goes ahead.
    QVERIFY(clickRow(p->ctScenes1->lbScenes, s21));
    QCoreApplication::processEvents();
    QCOMPARE(env->modal.messages(),
             QStringList({kAskScene, QStringLiteral("DB Error: ") + BoundSql::rowVanishedText()}));
    QCOMPARE(p->id(), s21);
    QCOMPARE(sd->caption->text(), QStringLiteral("Midpoint"));
    QCOMPARE(selectedTag(p->ctScenes1->lbScenes), s21);
    // The list read anew no longer holds s15.
    QVERIFY(!rowOf(p->ctScenes1->lbScenes, s15));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Scenes WHERE caption='Storm hook'")).toInt(), 0);
    env->modal.clear();
    // Nothing is left unstored, so the close asks nothing.
    QVERIFY(w->close());
    QVERIFY(env->modal.records.isEmpty());
}

QTEST_MAIN(TestScenes)
#include "test_scenes.moc"
