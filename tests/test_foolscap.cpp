// The Foolscap window driven through its widgets over a fresh database: the
// plan, the project switch, the content and global genres, the point of
// view, skeleton scenes, the summary page, help keys and scrolling, and a
// database that another program holds locked.

#include "clicklabel.h"
#include "ctchooseidea.h"
#include "ctfoolscap.h"
#include "cthtml.h"
#include "ctidea.h"
#include "ctlbideas.h"
#include "database.h"
#include "dlgchoosegenre.h"
#include "foolscappage.h"
#include "globals.h"
#include "goldenpage.h"
#include "pages.h"
#include "registertools.h"
#include "registry.h"
#include "relaywidgets.h"
#include "toolfixture.h"
#include "vellumory.h"
#include "vlmpopup.h"
#include "vlmtextarea.h"
#include "wfoolscap.h"
#include "widea.h"
#include "wstart.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTreeWidget>
#include <QtTest>

using fx::clickBox;
using fx::hover;
using fx::ideaRows;
using fx::pickRow;
using fx::Rows;
using fx::rowsOf;
using fx::rowTexts;

namespace {

const QString kAction = QStringLiteral("Action"); // ContentGenre 1, External
const qint64 kActionId = 1;
const qint64 kWarId = 2;     // External, no shipped skeleton
const qint64 kStatusId = 13; // Internal

Rows scenes()
{
    return rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id"));
}

// The plan rows of an idea: cell, caption, whether idOrigin is the own id.
Rows planRows(qint64 idea)
{
    return rowsOf(QStringLiteral("SELECT (Quadrants_id - 1) * 5 + FiveCommandments_id - 1, caption, idOrigin = id "
                                 "FROM Scenes WHERE Idea_id=? AND isFoolscap=1 AND Quadrants_id BETWEEN 1 AND 4 "
                                 "AND FiveCommandments_id BETWEEN 1 AND 5 ORDER BY id"),
                  {idea});
}

qint64 addPlanRow(qint64 idea, int q, int c, const QString& caption, int isFoolscap = 1)
{
    VLM_CHECK(
        Globals::db->exec(QStringLiteral("INSERT INTO Scenes (Idea_id, Quadrants_id, FiveCommandments_id, caption, "
                                         "isFoolscap) VALUES (?, ?, ?, ?, ?)"),
                          {idea, q, c, caption, isFoolscap}));
    return Globals::db->lastInsertRowId();
}

QStringList fieldTexts(const ctFoolscap* fc)
{
    QStringList out;
    for (const FoolscapField* f : fc->FCFC)
        out << f->text();
    return out;
}

// The dialog handler that picks a genre and presses the button.
std::function<int(QDialog*)> pickGenre(qint64 genre, QStringList* listed = nullptr)
{
    return [genre, listed](QDialog* d) {
        auto* dlg = qobject_cast<dlgChooseGenre*>(d);
        if (!dlg)
            return 0;
        if (listed)
            *listed = rowTexts(dlg->popGenre);
        dlg->popGenre->setCurrentIndex(vlmPopup::FindRowByTag(dlg->popGenre, genre));
        QTest::mouseClick(dlg->btnAction, Qt::LeftButton);
        return dlg->result();
    };
}

} // namespace

class TestFoolscap : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tileOpensWindowAndTypingStoresOnePlanRow();
    void projectSwitchShowsOtherPlanWithoutWrites();
    void panelFollowsSwitchElsewhereAndWritesOnlyItsProject();
    void withoutProjectNothingIsWritten();
    void chooserFollowsIdeasChangedElsewhere();
    void contentGenreChoiceStoresAndReminds();
    void globalGenreTransitions_data();
    void globalGenreTransitions();
    void pointOfViewAfterSeveralSwitches();
    void longChoiceEndsInAnEllipsis();
    void skeletonSaveAndLoadInAnotherProject();
    void skeletonLoadCoversOnlyItsCellsAndFailsWhole();
    void genreChoiceDialog();
    void summaryPageMatchesGolden();
    void summaryGenreLines_data();
    void summaryGenreLines();
    void helpKeysReachExplanationPanel_data();
    void helpKeysReachExplanationPanel();
    void scrolling();
    void focusedFieldLiesWholeInView();
    void lockedDatabaseAsksWithTheFieldInView();

private:
    std::unique_ptr<TestEnv> env;
    ToolWindowFixture windows;
    qint64 alpha = 0;
    qint64 beta = 0;
};

void TestFoolscap::initTestCase()
{
    // The printed date in a form that holds on every system.
    QLocale::setDefault(QLocale::c());
}

void TestFoolscap::init()
{
    env = std::make_unique<TestEnv>();
    env->modal.clock = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    QVERIFY(env->start());
    registerAllTools();
    alpha = fx::addIdea(QStringLiteral("Alpha"), true, QStringLiteral("a lighthouse keeper finds a letter"));
    beta = fx::addIdea(QStringLiteral("Beta"), false, QStringLiteral("the river runs backwards"));
    fx::renewState();
}

void TestFoolscap::cleanup()
{
    windows.closeAll();
    env.reset();
}

// ---------------------------------------------------------------------------

void TestFoolscap::tileOpensWindowAndTypingStoresOnePlanRow()
{
    // A plan row the writer made in the scene tools lies in the same cell.
    const qint64 other = addPlanRow(alpha, 2, 3, QStringLiteral("a scene of the scene list"), 0);
    addPlanRow(alpha, 9, 0, QStringLiteral("outside the plan")); // names no cell
    const Rows before = scenes();

    wStart start;
    const QPointer<wFoolscap> w = windows.openByTile<wFoolscap>(start, QStringLiteral("ImageViewer3"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Vellumory: Foolscap"));
    QVERIFY(QTest::qWaitForWindowExposed(w));
    ctFoolscap* fc = w->fc;
    QCOMPARE(fc->projectId(), alpha);
    QCOMPARE(fieldTexts(fc), QStringList(20));
    QCOMPARE(scenes(), before); // opening writes nothing

    // Quadrant 2, commandment 3 is cell 7; its focus names "Q2FC".
    FoolscapField* cell = fc->FCFC[7];
    QTest::mouseClick(cell, Qt::LeftButton);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("Q2FC"));
    QTest::keyClicks(cell, QStringLiteral("ab"));
    QCOMPARE(planRows(alpha), Rows({{7, QStringLiteral("ab"), 1}}));
    QCOMPARE(fx::cell(QStringLiteral("Scenes"), QStringLiteral("caption"), other).toString(),
             QStringLiteral("a scene of the scene list"));
    // Blanks stay; emptying keeps the row with an empty caption.
    QTest::keyClicks(cell, QStringLiteral(" "));
    QCOMPARE(planRows(alpha), Rows({{7, QStringLiteral("ab "), 1}}));
    cell->selectAll();
    QTest::keyClick(cell, Qt::Key_Delete);
    QCOMPARE(planRows(alpha), Rows({{7, QString(), 1}}));
    QTest::keyClicks(cell, QStringLiteral("The storm"));

    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    wFoolscap* again = windows.open<wFoolscap>();
    QCOMPARE(again->fc->FCFC[7]->text(), QStringLiteral("The storm"));
    QCOMPARE(planRows(alpha), Rows({{7, QStringLiteral("The storm"), 1}}));

    // A failed write is reported; the next keystroke stores the whole text.
    fx::blockUpdates(QStringLiteral("Scenes"));
    env->modal.clear();
    env->modal.expectBoxes(1);
    fx::typeAtEnd(again->fc->FCFC[7], QStringLiteral("!"));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("DB Error: blocked")}));
    fx::unblockUpdates(QStringLiteral("Scenes"));
    QTest::keyClicks(again->fc->FCFC[7], QStringLiteral("?"));
    QCOMPARE(planRows(alpha), Rows({{7, QStringLiteral("The storm!?"), 1}}));

    // A failed lookup stores nothing, so no second plan row can arise.
    VLM_CHECK(Globals::db->exec("CREATE TEMP TABLE Scenes (x)")); // hides the table from the lookup
    env->modal.clear();
    env->modal.expectBoxes(1);
    QTest::keyClicks(again->fc->FCFC[8], QStringLiteral("n"));
    VLM_CHECK(Globals::db->exec("DROP TABLE temp.Scenes"));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Error: no such column: id")}));
    QCOMPARE(planRows(alpha), Rows({{7, QStringLiteral("The storm!?"), 1}}));
}

void TestFoolscap::projectSwitchShowsOtherPlanWithoutWrites()
{
    addPlanRow(alpha, 1, 1, QStringLiteral("A hook"));
    addPlanRow(alpha, 2, 3, QStringLiteral("A crisis"));
    addPlanRow(beta, 2, 3, QStringLiteral("B crisis"));
    addPlanRow(beta, 4, 5, QStringLiteral("B end"));
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("GenreIDExternal"), beta, kWarId);
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("GenreIDInternal"), beta, kStatusId);
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("GenreGlobal"), beta, 1);
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("oodWant"), beta, QStringLiteral("B wants"));

    wFoolscap* w = windows.open<wFoolscap>();
    ctFoolscap* fc = w->fc;
    QCOMPARE(fc->FCFC[0]->text(), QStringLiteral("A hook"));
    const Rows scenesBefore = scenes();
    const Rows ideasBefore = ideaRows();
    const fx::Writes writes;
    env->modal.clear();

    env->modal.expectBoxes(1);
    pickRow(fc->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Current project has been changed.")}));
    QCOMPARE(fc->projectId(), beta);
    QStringList expected(20);
    expected[7] = QStringLiteral("B crisis");
    expected[19] = QStringLiteral("B end");
    QCOMPARE(fieldTexts(fc), expected);
    QCOMPARE(fc->popGenre[0]->currentText(), QStringLiteral("War"));
    QCOMPARE(fc->popGenre[1]->currentText(), QStringLiteral("Status"));
    QVERIFY(!fc->cbGenreGlobal[0]->isChecked());
    QVERIFY(fc->cbGenreGlobal[1]->isChecked());
    QVERIFY(!fc->taGenreConventions->toPlainText().isEmpty());
    QCOMPARE(fc->oodWant->Value(), QStringLiteral("B wants"));
    // Nothing was written: no plan row, no Idea column, no bound control.
    QCOMPARE(scenes(), scenesBefore);
    QCOMPARE(ideaRows(), ideasBefore);
    QCOMPARE(writes.count(), 0u);

    // Back to a project without genres: nothing of Beta stays on the page.
    env->modal.expectBoxes(1);
    pickRow(fc->ctChooseIdea1->popIdea, QStringLiteral("Alpha"));
    QCOMPARE(fc->popGenre[0]->currentIndex(), -1);
    QCOMPARE(fc->lblCoreValue[1]->text(), QStringLiteral("Value at stake:"));
    QVERIFY(!fc->cbGenreGlobal[1]->isChecked());
    QVERIFY(!fc->cbGenreGlobal[0]->isEnabled());
    QCOMPARE(fc->taGenreConventions->toPlainText(), QString());
    QCOMPARE(fc->oodWant->Value(), QString());
    QCOMPARE(fc->FCFC[19]->text(), QString());
    QCOMPARE(scenes(), scenesBefore);
    QCOMPARE(ideaRows(), ideasBefore);

    // Typing now writes to Alpha.
    QTest::keyClicks(fc->FCFC[19], QStringLiteral("A end"));
    QCOMPARE(planRows(alpha).last(), QVariantList({19, QStringLiteral("A end"), 1}));
    QCOMPARE(planRows(beta).size(), 2);
}

void TestFoolscap::panelFollowsSwitchElsewhereAndWritesOnlyItsProject()
{
    addPlanRow(alpha, 1, 1, QStringLiteral("A hook"));
    addPlanRow(beta, 1, 1, QStringLiteral("B hook"));
    wFoolscap* first = windows.open<wFoolscap>();
    wFoolscap* second = windows.open<wFoolscap>();

    // The writer switches in the second window; the first one follows.
    env->modal.expectBoxes(1);
    pickRow(second->fc->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    QCOMPARE(first->fc->projectId(), beta);
    QCOMPARE(first->fc->FCFC[0]->text(), QStringLiteral("B hook"));
    fx::typeAtEnd(first->fc->FCFC[0], QStringLiteral("!"));
    QTest::keyClicks(first->fc->oodNeed, QStringLiteral("n"));
    QCOMPARE(planRows(alpha), Rows({{0, QStringLiteral("A hook"), 0}}));
    QCOMPARE(planRows(beta).first().at(1).toString(), QStringLiteral("B hook!"));
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("oodNeed"), beta).toString(), QStringLiteral("n"));
    QCOMPARE(fx::cell(QStringLiteral("Idea"), QStringLiteral("oodNeed"), alpha).toString(), QString());
}

void TestFoolscap::withoutProjectNothingIsWritten()
{
    fx::setCell(QStringLiteral("Idea"), QStringLiteral("currentproject"), alpha, 0);
    fx::renewState();
    wFoolscap* w = windows.open<wFoolscap>();
    ctFoolscap* fc = w->fc;
    QCOMPARE(fc->projectId(), 0);
    QCOMPARE(fc->povIDPerson->count(), 0);
    // The plan fields are locked and look it: no input, grey on grey.
    QVERIFY(!fc->FCFC[3]->isEnabled());
    const QPalette look = fc->FCFC[3]->palette();
    QVERIFY(look.color(QPalette::Disabled, QPalette::Base) != look.color(QPalette::Active, QPalette::Base));
    QVERIFY(look.color(QPalette::Disabled, QPalette::Text) != look.color(QPalette::Active, QPalette::Text));
    QVERIFY(!fc->popGenre[0]->isEnabled());
    QVERIFY(!fc->btnSkeleton->isEnabled());
    QTest::keyClicks(fc->FCFC[3], QStringLiteral("lost"));
    QCOMPARE(fc->FCFC[3]->text(), QString());
    QCOMPARE(scenes(), Rows());
    QCOMPARE(rowsOf(QStringLiteral("SELECT count(*) FROM Scenes WHERE Idea_id=0")).first().first().toInt(), 0);

    // Choosing an idea opens the page for it.
    env->modal.expectBoxes(1);
    pickRow(fc->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    QCOMPARE(fc->projectId(), beta);
    QVERIFY(fc->FCFC[3]->isEnabled());
    QCOMPARE(fc->povIDPerson->count(), 3);
    QTest::keyClicks(fc->FCFC[3], QStringLiteral("kept"));
    QCOMPARE(planRows(beta), Rows({{3, QStringLiteral("kept"), 1}}));

    // A project that stops being current elsewhere leaves the page empty and locked.
    Globals::vlm->dbUdateCurrentProject(0);
    fx::renewState();
    QCOMPARE(fc->projectId(), 0);
    QCOMPARE(fc->FCFC[3]->text(), QString());
    QVERIFY(!fc->FCFC[3]->isEnabled());
    QTest::keyClicks(fc->FCFC[3], QStringLiteral("x"));
    QCOMPARE(planRows(beta), Rows({{3, QStringLiteral("kept"), 1}}));
}

void TestFoolscap::chooserFollowsIdeasChangedElsewhere()
{
    wFoolscap* w = windows.open<wFoolscap>();
    QComboBox* chooser = w->fc->ctChooseIdea1->popIdea;
    QCOMPARE(rowTexts(chooser), QStringList({"Alpha", "Beta"}));

    ctIdea* idea = windows.openPanel<wIdea, ctIdea>();
    QVERIFY(idea);
    QTreeWidget* list = idea->ctLBIdeas1->lbIdea;
    const auto select = [list](const QString& title) {
        const QList<QTreeWidgetItem*> rows = list->findItems(title, Qt::MatchExactly, 0);
        QVERIFY2(rows.size() == 1, qPrintable(title));
        list->setCurrentItem(rows.first());
    };

    // Added in the Idea window: listed here at once, the choice unchanged.
    idea->IdeaWhatIf->setPlainText(QStringLiteral("a new idea"));
    QTest::keyClicks(idea->IdeaWorkingTitle, QStringLiteral("Gamma"));
    QTest::mouseClick(idea->btnAction, Qt::LeftButton);
    QCOMPARE(rowTexts(chooser), QStringList({"Alpha", "Beta", "Gamma"}));
    QCOMPARE(chooser->currentText(), QStringLiteral("Alpha"));

    // Retitled, and the current project's plot changed: both show here.
    select(QStringLiteral("Beta"));
    idea->IdeaWorkingTitle->selectAll();
    QTest::keyClicks(idea->IdeaWorkingTitle, QStringLiteral("Bravo"));
    QTest::mouseClick(idea->btnAction, Qt::LeftButton);
    select(QStringLiteral("Alpha"));
    idea->IdeaWhatIf->setPlainText(QStringLiteral("a keeper finds two letters"));
    QTest::mouseClick(idea->btnAction, Qt::LeftButton);
    QCOMPARE(rowTexts(chooser), QStringList({"Alpha", "Bravo", "Gamma"}));
    QCOMPARE(chooser->currentText(), QStringLiteral("Alpha"));
    QVERIFY(
        w->fc->ctChooseIdea1->taIdea->toPlainText().startsWith(QStringLiteral("What if: a keeper finds two letters")));

    // Deleted there: no longer offered here.
    select(QStringLiteral("Gamma"));
    env->modal.answers << DialogButton::Action;
    QTest::mouseClick(idea->btnDelete, Qt::LeftButton);
    QCOMPARE(rowTexts(chooser), QStringList({"Alpha", "Bravo"}));
    QCOMPARE(chooser->currentText(), QStringLiteral("Alpha"));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Do you really want to delete this idea?")}));
}

void TestFoolscap::contentGenreChoiceStoresAndReminds()
{
    wFoolscap* w = windows.open<wFoolscap>();
    ctFoolscap* fc = w->fc;
    QCOMPARE(rowTexts(fc->popGenre[1]), QStringList({"Status", "Worldview", "Morality"}));
    QCOMPARE(fc->popGenre[0]->count(), 12);
    QVERIFY(!fc->cbGenreGlobal[0]->isEnabled());
    env->modal.clear();

    // The writer's choice is stored, renews the state and shows the value at stake.
    pickRow(fc->popGenre[0], kAction);
    QCOMPARE(fx::cell("Idea", "GenreIDExternal", alpha).toLongLong(), kActionId);
    QCOMPARE(Globals::vlm->GenreIDExternal, kActionId);
    QCOMPARE(fc->lblCoreValue[0]->text(), QStringLiteral("Value at stake: Life / Death"));
    QVERIFY(fc->cbGenreGlobal[0]->isEnabled());
    QCOMPARE(env->modal.messages(), QStringList()); // no POP text yet: no reminder

    // The want template replaces the writer's text and is stored.
    QTest::keyClicks(fc->oodWant, QStringLiteral("my own want"));
    QTest::mouseClick(fc->btnWant, Qt::LeftButton);
    const QString need = rowsOf("SELECT need FROM ContentGenre WHERE id=1").first().first().toString();
    QCOMPARE(fc->oodWant->Value(), need);
    QCOMPARE(fx::cell("Idea", "oodWant", alpha).toString(), need);
    // Without a template the writer's text stays.
    QTest::keyClicks(fc->oodNeed, QStringLiteral("keep me"));
    env->modal.expectBoxes(1);
    QTest::mouseClick(fc->btnNeed, Qt::LeftButton);
    QCOMPARE(fx::cell("Idea", "oodNeed", alpha).toString(), QStringLiteral("keep me"));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("There is no template for this field yet.")}));

    // With a POP text the writer's choice brings the reminder once.
    fx::setCell("Idea", "popCoreNeedsDetermined", alpha, QStringLiteral("core needs"));
    env->modal.clear();
    env->modal.expectBoxes(1);
    pickRow(fc->popGenre[1], QStringLiteral("Worldview"));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Please check [Inciting Incident] at the POP.")}));

    // A failed store shows the stored genre again and keeps the state.
    fx::blockUpdates("Idea");
    env->modal.clear();
    env->modal.expectBoxes(1);
    pickRow(fc->popGenre[0], QStringLiteral("War"));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("DB Error: blocked")}));
    fx::unblockUpdates("Idea");
    QCOMPARE(fc->popGenre[0]->currentText(), kAction);
    QCOMPARE(fc->lblCoreValue[0]->text(), QStringLiteral("Value at stake: Life / Death"));
    QCOMPARE(fx::cell("Idea", "GenreIDExternal", alpha).toLongLong(), kActionId);
}

void TestFoolscap::globalGenreTransitions_data()
{
    QTest::addColumn<int>("stored");        // Idea.GenreGlobal at opening
    QTest::addColumn<QList<int>>("clicks"); // boxes clicked, in order
    QTest::addColumn<bool>("blocked");      // the Idea row refuses updates
    QTest::addColumn<int>("expected");      // Idea.GenreGlobal afterwards
    QTest::addColumn<QString>("genre");     // whose expectations show; empty: none

    QTest::newRow("none, check external") << -1 << QList<int>{0} << false << 0 << "Action";
    QTest::newRow("none, check internal") << -1 << QList<int>{1} << false << 1 << "Status";
    QTest::newRow("external, check internal") << 0 << QList<int>{1} << false << 1 << "Status";
    QTest::newRow("internal, check external") << 1 << QList<int>{0} << false << 0 << "Action";
    QTest::newRow("external, uncheck it") << 0 << QList<int>{0} << false << -1 << "";
    QTest::newRow("check, uncheck, check other") << -1 << QList<int>{0, 0, 1} << false << 1 << "Status";
    QTest::newRow("failed store shows the stored state") << 0 << QList<int>{1} << true << 0 << "Action";
    QTest::newRow("stored code out of range shows none") << 7 << QList<int>{} << false << 7 << "";
}

void TestFoolscap::globalGenreTransitions()
{
    QFETCH(int, stored);
    QFETCH(QList<int>, clicks);
    QFETCH(bool, blocked);
    QFETCH(int, expected);
    QFETCH(QString, genre);

    fx::setCell("Idea", "GenreIDExternal", alpha, kActionId);
    fx::setCell("Idea", "GenreIDInternal", alpha, kStatusId);
    fx::setCell("Idea", "GenreGlobal", alpha, stored);
    fx::renewState();
    const Rows ideasBefore = ideaRows();
    wFoolscap* w = windows.open<wFoolscap>();
    ctFoolscap* fc = w->fc;
    QCOMPARE(ideaRows(), ideasBefore); // showing the stored state writes nothing
    QCOMPARE(fc->cbGenreGlobal[0]->isChecked(), stored == 0);
    QCOMPARE(fc->cbGenreGlobal[1]->isChecked(), stored == 1);

    if (blocked)
        fx::blockUpdates("Idea");
    env->modal.clear();
    env->modal.expectBoxes(blocked ? 1 : 0);
    for (int box : clicks)
        clickBox(fc->cbGenreGlobal[box]);
    if (blocked) {
        fx::unblockUpdates("Idea");
        QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("DB Error: blocked")}));
    } else {
        QCOMPARE(env->modal.messages(), QStringList());
    }

    QCOMPARE(fx::cell("Idea", "GenreGlobal", alpha).toInt(), expected);
    QCOMPARE(Globals::vlm->GenreIDXGlobal, qint64(expected));
    QCOMPARE(fc->cbGenreGlobal[0]->isChecked(), expected == 0);
    QCOMPARE(fc->cbGenreGlobal[1]->isChecked(), expected == 1);
    // Only the global-genre column changed.
    Rows ideasAfter = ideaRows();
    const int column = Globals::db->select("SELECT * FROM Idea").columnIndex("GenreGlobal");
    for (int r = 0; r < ideasAfter.size(); ++r)
        ideasAfter[r][column - 1] = ideasBefore[r][column - 1];
    QCOMPARE(ideasAfter, ideasBefore);

    QString conventions, moments;
    if (!genre.isEmpty()) {
        const Rows g = rowsOf("SELECT conventions, obligatorymoments FROM ContentGenre WHERE caption=?", {genre});
        conventions = g.first()[0].toString();
        moments = g.first()[1].toString();
    }
    QCOMPARE(fc->taGenreConventions->toPlainText(), conventions);
    QCOMPARE(fc->taGenreObligatoryScenes->toPlainText(), moments);
}

void TestFoolscap::pointOfViewAfterSeveralSwitches()
{
    fx::setCell("Idea", "povIDPerson", alpha, 2);
    fx::setCell("Idea", "povIDTense", alpha, 5);
    fx::setCell("Idea", "povIDMode", beta, 9);
    fx::setCell("Idea", "povIDPerson", beta, 4); // a Tense row: no Person row carries it
    fx::renewState();
    wFoolscap* w = windows.open<wFoolscap>();
    ctFoolscap* fc = w->fc;
    const Rows ideasBefore = ideaRows();
    const fx::Writes writes;

    env->modal.expectBoxes(3);
    for (const char* idea : {"Beta", "Alpha", "Beta"})
        pickRow(fc->ctChooseIdea1->popIdea, idea);

    const std::array<vlmPopup*, 4> popups{fc->povIDPerson, fc->povIDTense, fc->povIDMode, fc->povIDViewpoint};
    const char* const items[4] = {"Person", "Tense", "Mode", "Viewpoint"};
    for (int i = 0; i < 4; ++i) {
        QStringList options;
        for (const QVariantList& r : rowsOf("SELECT Content FROM POV WHERE Item=? ORDER BY nr", {items[i]}))
            options << r.first().toString();
        QCOMPARE(rowTexts(popups[i]), options);
    }
    QCOMPARE(fc->povIDPerson->currentIndex(), -1);
    QCOMPARE(fc->povIDTense->currentIndex(), -1);
    QCOMPARE(fc->povIDMode->currentText(), QStringLiteral("Mixed: scenes and summary alternate"));
    QCOMPARE(ideaRows(), ideasBefore);
    QCOMPARE(writes.count(), 0u);

    // The writer's pick is stored on the project shown, and only there.
    QTest::keyClick(fc->povIDTense, Qt::Key_Down);
    QCOMPARE(fx::cell("Idea", "povIDTense", beta).toInt(), 4);
    QCOMPARE(fx::cell("Idea", "povIDTense", alpha).toInt(), 5);
    QCOMPARE(fx::cell("Idea", "povIDPerson", beta).toInt(), 4);

    // A new window shows the choice and writes nothing at its opening.
    const fx::Writes later;
    wFoolscap* second = windows.open<wFoolscap>();
    QCOMPARE(second->fc->povIDTense->currentText(), QStringLiteral("Past tense"));
    QCOMPARE(later.count(), 0u);
}

void TestFoolscap::longChoiceEndsInAnEllipsis()
{
    // The mode of the longest text, longer than the field before the arrow.
    const QString longest =
        fx::value("SELECT Content FROM POV WHERE Item='Mode' ORDER BY length(Content) DESC").toString();
    fx::setCell("Idea", "povIDMode", alpha,
                fx::value("SELECT id FROM POV WHERE Item='Mode' AND Content=?", {longest}).toLongLong());
    fx::renewState();
    wFoolscap* w = windows.open<wFoolscap>();
    vlmPopup* mode = w->fc->povIDMode;
    QCOMPARE(mode->currentText(), longest);

    QStyleOptionComboBox option;
    option.initFrom(mode);
    const QRect arrow = mode->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, mode);
    QVERIFY(mode->fontMetrics().horizontalAdvance(longest) > arrow.left());
    // The field shows the start of the text and an ellipsis, all before the arrow.
    const QList<fx::DrawnText> drawn = fx::drawnTexts(mode);
    QCOMPARE(drawn.size(), 1);
    QVERIFY2(drawn[0].text.endsWith(QChar(0x2026)), qPrintable(drawn[0].text));
    QVERIFY(longest.startsWith(drawn[0].text.chopped(1)));
    QVERIFY2(drawn[0].rect.right() <= arrow.left(), qPrintable(QString::number(drawn[0].rect.right())));
}

void TestFoolscap::skeletonSaveAndLoadInAnotherProject()
{
    wFoolscap* w = windows.open<wFoolscap>();
    ctFoolscap* fc = w->fc;
    QTest::keyClicks(fc->FCFC[0], QStringLiteral("Opening"));
    QTest::keyClicks(fc->FCFC[12], QStringLiteral("Low point"));
    env->modal.clear();

    QStringList listed;
    env->modal.dialogHandlers << pickGenre(kWarId, &listed);
    env->modal.expectBoxes(1);
    QTest::mouseClick(fc->Button2, Qt::LeftButton);
    QCOMPARE(listed.size(), 15);
    QCOMPARE(listed.at(1), QStringLiteral("War (External)"));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Skeleton scenes have been saved!")}));
    QCOMPARE(env->modal.records.last().explanation,
             QStringLiteral("You can use them whenever you want to write in the content genre 'War (External)'"));
    const QString skeleton = QStringLiteral("SELECT (Quadrants_id - 1) * 5 + FiveCommandments_id - 1, caption "
                                            "FROM FCSkeletons WHERE ContentGenre_id=? ORDER BY 1");
    Rows saved = rowsOf(skeleton, {kWarId});
    QCOMPARE(saved.size(), 20);
    QCOMPARE(saved[0][1].toString(), QStringLiteral("Opening"));
    QCOMPARE(saved[12][1].toString(), QStringLiteral("Low point"));
    QCOMPARE(saved[5][1].toString(), QString());

    // Saving again updates the twenty rows.
    QTest::keyClicks(fc->FCFC[5], QStringLiteral("Road"));
    env->modal.dialogHandlers << pickGenre(kWarId);
    env->modal.expectBoxes(1);
    QTest::mouseClick(fc->Button2, Qt::LeftButton);
    saved = rowsOf(skeleton, {kWarId});
    QCOMPARE(saved.size(), 20);
    QCOMPARE(saved[5][1].toString(), QStringLiteral("Road"));

    // A save that fails at its fifth cell leaves the skeleton as it was.
    VLM_CHECK(
        Globals::db->exec("CREATE TEMP TRIGGER fifth BEFORE UPDATE ON main.FCSkeletons WHEN NEW.caption = 'Climax?' "
                          "BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
    QTest::keyClicks(fc->FCFC[0], QStringLiteral("!"));
    QTest::keyClicks(fc->FCFC[4], QStringLiteral("Climax?"));
    env->modal.clear();
    env->modal.dialogHandlers << pickGenre(kWarId);
    env->modal.expectBoxes(1);
    QTest::mouseClick(fc->Button2, Qt::LeftButton);
    VLM_CHECK(Globals::db->exec("DROP TRIGGER temp.fifth"));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("DB Error: blocked")}));
    QCOMPARE(rowsOf(skeleton, {kWarId}), saved);
    fc->FCFC[0]->setText(QStringLiteral("Opening"));
    fc->FCFC[4]->clear();

    // Load into Beta, whose plan is empty: nothing is asked.
    env->modal.expectBoxes(1);
    pickRow(fc->ctChooseIdea1->popIdea, QStringLiteral("Beta"));
    env->modal.clear();
    env->modal.dialogHandlers << pickGenre(kWarId, &listed);
    env->modal.expectBoxes(1);
    QTest::mouseClick(fc->btnSkeleton, Qt::LeftButton);
    QVERIFY(listed.contains(QStringLiteral("War (External)")));
    QCOMPARE(env->modal.messages(),
             QStringList({QStringLiteral("Skeleton scenes have been loaded from genre 'War (External)'")}));
    QCOMPARE(fc->FCFC[0]->text(), QStringLiteral("Opening"));
    QCOMPARE(fc->FCFC[5]->text(), QStringLiteral("Road"));
    QCOMPARE(fc->FCFC[12]->text(), QStringLiteral("Low point"));
    const Rows betaPlan = planRows(beta);
    QCOMPARE(betaPlan.size(), 20);
    for (const QVariantList& r : betaPlan)
        QCOMPARE(r[2].toInt(), 1); // idOrigin set
    QCOMPARE(betaPlan[12][1].toString(), QStringLiteral("Low point"));

    // Declined at the question: nothing changes.
    fx::typeAtEnd(fc->FCFC[0], QStringLiteral(" mine"));
    env->modal.clear();
    env->modal.answers << DialogButton::Cancel;
    env->modal.dialogHandlers << pickGenre(kActionId);
    QTest::mouseClick(fc->btnSkeleton, Qt::LeftButton);
    QCOMPARE(env->modal.messages(),
             QStringList({QStringLiteral("Overwrite and save foolscap scenes with skeleton scenes?")}));
    // Return never overwrites: Cancel is the default button.
    QVERIFY(env->modal.dialogSpecs.last().cancelIsDefault);
    QCOMPARE(fc->FCFC[0]->text(), QStringLiteral("Opening mine"));
    QCOMPARE(planRows(beta)[0][1].toString(), QStringLiteral("Opening mine"));

    // Closed without a choice: nothing at all.
    env->modal.clear();
    env->modal.dialogHandlers << [](QDialog* d) {
        QTest::mouseClick(qobject_cast<dlgChooseGenre*>(d)->lblClose, Qt::LeftButton);
        return 0;
    };
    QTest::mouseClick(fc->Button2, Qt::LeftButton);
    QCOMPARE(env->modal.messages(), QStringList());
    QCOMPARE(rowsOf(skeleton, {kWarId}), saved);
}

void TestFoolscap::skeletonLoadCoversOnlyItsCellsAndFailsWhole()
{
    // A skeleton of three cells and two rows that name no cell.
    const qint64 genre = 5;
    for (const auto& [q, c, text] : {std::tuple{1, 1, "S0"}, std::tuple{2, 3, "S7"}, std::tuple{3, 3, "S12"},
                                     std::tuple{5, 1, "bad"}, std::tuple{1, 0, "bad"}})
        VLM_CHECK(
            Globals::db->exec("INSERT INTO FCSkeletons (ContentGenre_id, Quadrants_id, FiveCommandments_id, caption) "
                              "VALUES (?, ?, ?, ?)",
                              {genre, q, c, QString::fromLatin1(text)}));
    for (int c = 1; c <= 5; ++c)
        addPlanRow(alpha, 1, c, QStringLiteral("mine %1").arg(c));
    wFoolscap* w = windows.open<wFoolscap>();
    ctFoolscap* fc = w->fc;

    // A failing write undoes the whole load and leaves the fields alone.
    const Rows before = scenes();
    fx::blockUpdates("Scenes");
    env->modal.clear();
    env->modal.dialogHandlers << pickGenre(genre);
    env->modal.answers << DialogButton::Action;
    env->modal.expectBoxes(1);
    QTest::mouseClick(fc->btnSkeleton, Qt::LeftButton);
    fx::unblockUpdates("Scenes");
    QCOMPARE(env->modal.messages(),
             QStringList({QStringLiteral("Overwrite and save foolscap scenes with skeleton scenes?"),
                          QStringLiteral("DB Error: blocked")}));
    QCOMPARE(scenes(), before);
    QCOMPARE(fc->FCFC[0]->text(), QStringLiteral("mine 1"));
    QCOMPARE(fc->FCFC[7]->text(), QString());

    env->modal.clear();
    env->modal.dialogHandlers << pickGenre(genre);
    env->modal.answers << DialogButton::Action;
    env->modal.expectBoxes(1);
    QTest::mouseClick(fc->btnSkeleton, Qt::LeftButton);
    QStringList expected(20);
    for (int c = 0; c < 5; ++c)
        expected[c] = QStringLiteral("mine %1").arg(c + 1);
    expected[0] = QStringLiteral("S0");
    expected[7] = QStringLiteral("S7");
    expected[12] = QStringLiteral("S12");
    QCOMPARE(fieldTexts(fc), expected);
    Rows plan = planRows(alpha);
    QCOMPARE(plan.size(), 7);
    QCOMPARE(plan[1], QVariantList({1, QStringLiteral("mine 2"), 0}));
    QCOMPARE(plan[5], QVariantList({7, QStringLiteral("S7"), 1}));
}

void TestFoolscap::genreChoiceDialog()
{
    // Load mode lists each genre with skeleton rows once, empty captions included.
    VLM_CHECK(Globals::db->exec("INSERT INTO FCSkeletons (ContentGenre_id, Quadrants_id, FiveCommandments_id, caption) "
                                "VALUES (15, 1, 1, ''), (99, 1, 1, 'no genre')"));
    // Caption and close cross are black, in dark appearance too.
    const QPalette appearance = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(appearance); });
    QPalette dark = appearance;
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    dlgChooseGenre load;
    QCOMPARE(load.lblCaption->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(load.lblClose->palette().color(QPalette::WindowText), QColor(Qt::black));
    load.setWhat(2);
    QCOMPARE(load.windowTitle(), QStringLiteral("Choose Genre"));
    QCOMPARE(load.btnAction->text(), QStringLiteral("Load!"));
    QCOMPARE(load.lblCaption->text(), QStringLiteral("Load skeleton scenes for genre"));
    QStringList withSkeletons;
    for (const QVariantList& r : rowsOf("SELECT caption || ' (' || category || ')' FROM ContentGenre WHERE id IN "
                                        "(SELECT ContentGenre_id FROM FCSkeletons) ORDER BY id"))
        withSkeletons << r.first().toString();
    QCOMPARE(rowTexts(load.popGenre), withSkeletons);
    QVERIFY(withSkeletons.contains(QStringLiteral("Morality (Internal)")));
    QCOMPARE(load.popGenre->currentIndex(), -1);

    // Load! without a row says what is missing and leaves the dialog open
    // for the choice; Return presses it.
    QSignalSpy closing(&load, &dlgChooseGenre::Closing);
    load.show();
    env->modal.expectBoxes(1);
    QTest::keyClick(&load, Qt::Key_Return);
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Please choose a genre first.")}));
    QCOMPARE(closing.size(), 0);
    QVERIFY(load.isVisible());
    // The cross closes it without a choice, and without a word.
    env->modal.clear();
    QTest::mouseClick(load.lblClose, Qt::LeftButton);
    QCOMPARE(closing.size(), 1);
    QCOMPARE(load.Action, 0);
    QCOMPARE(load.GenreItem, QString());
    QVERIFY(env->modal.messages().isEmpty());

    dlgChooseGenre save;
    save.setWhat(1);
    QCOMPARE(save.btnAction->text(), QStringLiteral("Save!"));
    QCOMPARE(save.popGenre->count(), 15);
    save.popGenre->setCurrentIndex(13);
    QTest::mouseClick(save.btnAction, Qt::LeftButton);
    QCOMPARE(save.Action, 14);
    QCOMPARE(save.GenreItem, QStringLiteral("Worldview (Internal)"));

    // Saving without a genre closes the dialog without a choice.
    dlgChooseGenre unchosen;
    unchosen.setWhat(1);
    QSignalSpy unchosenClosing(&unchosen, &dlgChooseGenre::Closing);
    QTest::mouseClick(unchosen.btnAction, Qt::LeftButton);
    QCOMPARE(unchosenClosing.size(), 1);
    QCOMPARE(unchosen.Action, 0);

    // With no skeleton stored there is nothing to choose: Load! says so and
    // closes the dialog without a choice.
    VLM_CHECK(Globals::db->exec("DELETE FROM FCSkeletons"));
    dlgChooseGenre nothing;
    nothing.setWhat(2);
    QCOMPARE(nothing.popGenre->count(), 0);
    QSignalSpy nothingClosing(&nothing, &dlgChooseGenre::Closing);
    env->modal.clear();
    env->modal.expectBoxes(1);
    QTest::mouseClick(nothing.btnAction, Qt::LeftButton);
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("No skeleton scenes saved yet!")}));
    QCOMPARE(nothingClosing.size(), 1);
    QCOMPARE(nothing.Action, 0);

    env->modal.clear();
    dlgChooseGenre odd;
    env->modal.expectBoxes(1);
    odd.setWhat(3);
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Ooops - I don't know this: 3")}));
    QCOMPARE(odd.popGenre->count(), 0);
}

void TestFoolscap::summaryPageMatchesGolden()
{
    VLM_CHECK(
        Globals::db->exec("UPDATE Idea SET whatif=?, GenreIDExternal=?, GenreIDInternal=?, GenreGlobal=0, "
                          "povIDPerson=3, povIDTense=4, povIDMode=7, oodWant=?, oodNeed=?, GenreTheme=? WHERE id=?",
                          {QStringLiteral("a keeper finds a letter\r\nthat was never sent"), kActionId, kStatusId,
                           QStringLiteral("to save the town\nbefore the storm"), QStringLiteral("to be <b>seen</b>"),
                           QStringLiteral("Courage wins when @want is named"), alpha}));
    addPlanRow(alpha, 1, 1, QStringLiteral("The letter & the lamp"));
    addPlanRow(alpha, 2, 3, QStringLiteral("Stay or go?"));
    addPlanRow(alpha, 4, 5, QStringLiteral("Light again"));
    fx::renewState();
    wFoolscap* w = windows.open<wFoolscap>();

    // A wheel turn over a popup scrolls the page and chooses nothing.
    QWheelEvent turn(QPointF(5, 5), w->fc->popGenre[0]->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w->fc->popGenre[0], &turn);
    QCOMPARE(w->fc->popGenre[0]->currentText(), kAction);
    QCOMPARE(w->Scrollbar1->value(), QApplication::wheelScrollLines() * wFoolscap::kWheelLine);

    fx::Printed printed;
    QTest::mouseClick(w->fc->Button1, Qt::LeftButton);
    // Return in a plan field is left to the page, which prints.
    QTest::keyClick(w->fc->FCFC[2], Qt::Key_Return);
    QCOMPARE(printed.titles, QStringList({"Print Foolscap", "Print Foolscap"}));
    QCOMPARE(printed.pages.at(1), printed.pages.at(0));

    // The fixture keeps the shared style block and the footer (which names
    // the build's host) as their placeholders.
    VLM_COMPARE_GOLDEN(
        printed.pages.at(0), QStringLiteral(VLM_FIXTURES "/foolscap_page.html"),
        {{QStringLiteral("@css"), Pages::StyleBlock()}, {QStringLiteral("@copyright"), Pages::CreditFooter()}});
    QCOMPARE(FoolscapPage::Template().split(QLatin1Char('\n')).size(), 96);
}

void TestFoolscap::summaryGenreLines_data()
{
    QTest::addColumn<bool>("external");
    QTest::addColumn<bool>("externalBox");
    QTest::addColumn<bool>("internal");
    QTest::addColumn<bool>("internalBox");
    QTest::addColumn<QString>("externalLine");
    QTest::addColumn<QString>("internalLine");

    const QString note = QStringLiteral("Status<br>No Global Genre was chosen!");
    QTest::newRow("both, none global") << true << false << true << false << "Action" << note;
    QTest::newRow("external global") << true << true << true << false << "Action (Global Genre)"
                                     << "Status";
    QTest::newRow("internal global") << true << false << true << true << "Action"
                                     << "Status (Global Genre)";
    QTest::newRow("both boxes") << true << true << true << true << "Action (Global Genre)"
                                << "Status (Global Genre)";
    QTest::newRow("external box without genre") << false << true << true << false << "" << note;
    QTest::newRow("no internal genre") << true << false << false << true << "Action"
                                       << "";
}

void TestFoolscap::summaryGenreLines()
{
    QFETCH(bool, external);
    QFETCH(bool, externalBox);
    QFETCH(bool, internal);
    QFETCH(bool, internalBox);
    QFETCH(QString, externalLine);
    QFETCH(QString, internalLine);

    wFoolscap* w = windows.open<wFoolscap>();
    ctFoolscap* fc = w->fc;
    // The page reads only what the controls show; set them without their handling.
    const bool selected[2] = {external, internal}, boxes[2] = {externalBox, internalBox};
    const qint64 genres[2] = {kActionId, kStatusId};
    for (int side = 0; side < 2; ++side) {
        const QSignalBlocker a(fc->popGenre[side]), b(fc->cbGenreGlobal[side]);
        fc->popGenre[side]->setCurrentIndex(selected[side] ? vlmPopup::FindRowByTag(fc->popGenre[side], genres[side])
                                                           : -1);
        fc->cbGenreGlobal[side]->setChecked(boxes[side]);
    }
    const QString page = FoolscapPage::Build(*fc, QDateTime::currentDateTime());
    QVERIFY(page.contains("<p><strong>External</strong>: " + externalLine +
                          "<br>\n<strong>Internal</strong>: " + internalLine + "</p>"));
}

void TestFoolscap::helpKeysReachExplanationPanel_data()
{
    QTest::addColumn<QString>("key");
    for (const char* key :
         {"ContentGenre", "GenreExpectations", "ControllingIdea", "POV", "WantNeed", "FiveCommandments",
          "BeginningHook", "MiddleBuildUp", "MiddleBreakDown", "EndingPayOff", "Q1FC", "Q2FC", "Q3FC", "Q4FC"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void TestFoolscap::helpKeysReachExplanationPanel()
{
    QFETCH(QString, key);
    wFoolscap* w = windows.open<wFoolscap>();
    ctFoolscap* fc = w->fc;
    if (key.startsWith('Q')) {
        // The last field of the quadrant names it.
        FoolscapField* field = fc->FCFC[key.mid(1, 1).toInt() * 5 - 1];
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &in);
    } else {
        hover(fc->findChild<QGroupBox*>(key));
    }
    QCOMPARE(fc->fld(), key);
    QCOMPARE(w->cnvScroll->fld(), key);
    QCOMPARE(w->ctHTML1->fld(), key);
    // Every key has its own built-in entry.
    const Rows entry = rowsOf("SELECT caption FROM Dictionary WHERE fldName=?", {key});
    QCOMPARE(entry.size(), 1);
    QVERIFY(w->ctHTML1->htmlCode().contains("<h1>" + entry.first().first().toString() + "</h1>"));

    // The same key again is shown again; the close cross empties both.
    QSignalSpy help(w->cnvScroll, &vlmCanvas::GetHelp);
    fc->setFld(key);
    QCOMPARE(help.size(), 1);
    QTest::mouseClick(w->ctHTML1->lblClose, Qt::LeftButton);
    QCOMPARE(fc->fld(), QString());
    QCOMPARE(w->ctHTML1->fld(), QString());
}

void TestFoolscap::scrolling()
{
    wFoolscap* w = windows.open<wFoolscap>();
    QCOMPARE(w->size(), QSize(1280, 720));
    QCOMPARE(w->cnvScroll->geometry(), QRect(14, 20, 764, 676));
    QCOMPARE(w->Scrollbar1->maximum(), 1240);
    for (int value : {300, 100, 1240, 0}) {
        w->Scrollbar1->setValue(value);
        QCOMPARE(w->fc->y(), -value);
    }
    // A wheel notch over the page scrolls it by the system's lines, as Qt's
    // own pages do (3 lines of 20 pixels by default, about 21 notches for the
    // whole page); a touchpad moves it by its pixels. The value stays within
    // its range.
    const int notch = QApplication::wheelScrollLines() * wFoolscap::kWheelLine;
    QVERIFY(notch >= 40);
    QWheelEvent down(QPointF(50, 50), w->cnvScroll->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w->cnvScroll, &down);
    QCOMPARE(w->Scrollbar1->value(), notch);
    QCOMPARE(w->fc->y(), -notch);
    QWheelEvent pixels(QPointF(50, 50), w->cnvScroll->mapToGlobal(QPointF(50, 50)), QPoint(0, -7), QPoint(0, -84),
                       Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
    QCoreApplication::sendEvent(w->cnvScroll, &pixels);
    QCOMPARE(w->Scrollbar1->value(), notch + 7);
    QCOMPARE(w->fc->y(), -(notch + 7));
    w->Scrollbar1->setValue(1240);
    QCoreApplication::sendEvent(w->Scrollbar1, &down);
    QCOMPARE(w->Scrollbar1->value(), 1240);
    QCOMPARE(w->fc->y(), -1240);
    w->resize(1280, 920);
    QCOMPARE(w->Scrollbar1->maximum(), 1040);
    QCOMPARE(w->fc->y(), -w->Scrollbar1->value());
    QCOMPARE(w->ctHTML1->geometry(), QRect(805, 20, 455, 876));
}

void TestFoolscap::focusedFieldLiesWholeInView()
{
    wFoolscap* w = windows.open<wFoolscap>();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(w->size(), QSize(1280, 720));
    QWidget* view = w->cnvScroll;
    // What is wrong with the focus after a step: not on the expected cell, or
    // the cell not whole inside the canvas the page is scrolled in.
    auto focusFault = [&](const FoolscapField* expected) -> QString {
        QWidget* focused = QApplication::focusWidget();
        if (focused != expected)
            return QStringLiteral("the focus is on %1, not on %2")
                .arg(focused ? focused->objectName() : QStringLiteral("nothing"), expected->objectName());
        const QRect field(focused->mapTo(view, QPoint(0, 0)), focused->size());
        if (view->rect().contains(field))
            return {};
        auto show = [](const QRect& r) {
            return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        return QStringLiteral("%1 at %2 is not whole inside the view %3 (page scrolled by %4)")
            .arg(focused->objectName(), show(field), show(view->rect()))
            .arg(w->Scrollbar1->value());
    };
    QString fault;

    // The program's own move to the first cell, below the window's edge.
    w->fc->FCFC[0]->setFocus();
    fault = focusFault(w->fc->FCFC[0]);
    QVERIFY2(fault.isEmpty(), qPrintable("setFocus: " + fault));
    for (int cell = 1; cell < ctFoolscap::kCells; ++cell) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        fault = focusFault(w->fc->FCFC[cell]);
        QVERIFY2(fault.isEmpty(), qPrintable("Tab: " + fault));
    }
    // The page moved no further than the last cell needs: it lies on the
    // view's bottom edge.
    const QRect last(w->fc->FCFC[19]->mapTo(view, QPoint(0, 0)), w->fc->FCFC[19]->size());
    QCOMPARE(last.bottom(), view->height() - 1);
    for (int cell = ctFoolscap::kCells - 2; cell >= 0; --cell) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        fault = focusFault(w->fc->FCFC[cell]);
        QVERIFY2(fault.isEmpty(), qPrintable("Shift+Tab: " + fault));
    }

    // The focus given back with the window is no move: the page stays where
    // the writer scrolled it.
    w->Scrollbar1->setValue(0);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), w->fc->FCFC[0]);
    QCOMPARE(w->Scrollbar1->value(), 0);
}

void TestFoolscap::lockedDatabaseAsksWithTheFieldInView()
{
    wFoolscap* w = windows.open<wFoolscap>();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWidget* view = w->cnvScroll;
    // Ending Pay Off › Resolution, the last field of the page.
    FoolscapField* field = w->fc->FCFC[ctFoolscap::CellIndex(4, 5)];
    const auto wholeInView = [view, field] {
        return view->rect().contains(QRect(field->mapTo(view, QPoint(0, 0)), field->size()));
    };
    field->setFocus();
    QVERIFY(wholeInView());

    // Another program holds the main database, as the engine's shell does
    // after BEGIN EXCLUSIVE.
    Database holder;
    QVERIFY2(holder.open(Globals::db->path(), Database::OpenMode::ExistingOnly, Globals::DatabaseKey()),
             qPrintable(holder.lastError()));
    QVERIFY2(holder.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(holder.lastError()));
    const auto rollback = qScopeGuard([&holder] { holder.rollback(); });
    // Every wait for the lock is counted on the test's clock, which moves a
    // tenth of a second at each reading.
    qint64 waitedMs = 0;
    const auto realClock = qScopeGuard([] { Database::busyClock = nullptr; });
    Database::busyClock = [&waitedMs] { return waitedMs += 100; };

    // The first key waits briefly and says so in one box.
    const QString locked = QStringLiteral("DB Error: database is locked");
    env->modal.expectBoxes(1);
    QTest::keyClick(field, 'a');
    QCOMPARE(env->modal.messages(), QStringList{locked});
    const qint64 firstWait = waitedMs;
    QVERIFY(firstWait > 0);
    // The focus given back with the window (as the box comes and goes) and
    // the pointer crossing the page look up their explanations: they meet
    // the same lock, which is said no second time and held up nothing.
    {
        QWidget other;
        other.show();
        QVERIFY(fx::activate(&other));
        QVERIFY(fx::activate(w));
    }
    QCOMPARE(QApplication::focusWidget(), field);
    hover(w->fc->EndingPayOff);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("EndingPayOff"));
    QCOMPARE(env->modal.messages(), QStringList{locked});
    QCOMPARE(waitedMs, firstWait);

    // The writer scrolls the page to its top and, looking at another
    // window, closes this one by its title bar.
    w->Scrollbar1->setValue(0);
    QVERIFY(!wholeInView());
    QWidget other;
    other.show();
    QVERIFY(fx::activate(&other));
    env->modal.answers << DialogButton::Cancel;
    QVERIFY(!env->modal.closeFromWindowSystem(w));
    QCOMPARE(env->modal.messages(), QStringList({locked, QStringLiteral("A text you typed is not stored yet.")}));
    // Asked over the window, with the field whole in view, and at once:
    // the way out waited for the lock no more.
    QCOMPARE(env->modal.activeAtDialog.last(), w);
    QVERIFY2(wholeInView(), qPrintable(QStringLiteral("Resolution at %1, the page scrolled by %2")
                                           .arg(field->mapTo(view, QPoint(0, 0)).y())
                                           .arg(w->Scrollbar1->value())));
    QCOMPARE(waitedMs, firstWait);

    // Once the lock goes, the next key stores the whole text.
    QVERIFY2(holder.rollback(), qPrintable(holder.lastError()));
    QTest::keyClick(field, 'b');
    QCOMPARE(planRows(alpha), Rows({{ctFoolscap::CellIndex(4, 5), QStringLiteral("ab"), 1}}));
}

QTEST_MAIN(TestFoolscap)
#include "test_foolscap.moc"
