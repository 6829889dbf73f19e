// The POP window driven through its widgets over a fresh database: opening
// from the tile, scaffold texts that are shown but not stored, the genre
// cases of the two genre-based scaffolds, the project switch, the locked
// panel without a project, help keys, the "..." buttons and the POP page.

#include "clicklabel.h"
#include "ctchooseidea.h"
#include "cthtml.h"
#include "ctpop.h"
#include "database.h"
#include "enlargedtext.h"
#include "globals.h"
#include "goldenpage.h"
#include "pages.h"
#include "registertools.h"
#include "registry.h"
#include "toolfixture.h"
#include "vellumory.h"
#include "vlmradiogroup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"
#include "wholelines.h"
#include "wpop.h"
#include "wstart.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using fx::hover;
using fx::renewState;
using fx::Rows;
using fx::rowsOf;

namespace {

// The twelve Idea columns of the panel in the same order as shown() lists its widgets, so index i
// names the same field in both; setCell also refuses any column not listed here except
// currentproject.
const QStringList kColumns{"popReality",
                           "popAntagonism",
                           "fcOrphanIncitingIncident",
                           "popIncitingIncidentExpl",
                           "popCoreNeedsDetermined",
                           "popProtagonistOrigin",
                           "popProtagonistDescription",
                           "popDFPQuestion",
                           "popDoubleFactorProblem",
                           "popOTSWant",
                           "popATSNeed",
                           "popBTSDesire"};

// Scaffold texts the panel shows for an empty column; the tests compare them character for
// character, so a change to the panel's scaffold must be made here too.
const QString kReality = QStringLiteral(
    "Place: \n\nTime: \n\nPower hierarchies:\n\nGrowth hierarchies: \n\nBig social problem:");
const QString kAntagonism = QStringLiteral(
    "Describe, who or what the antagonist is:\n\nLevels (hierarchy) of antagonism:\n\nTactics of the antagonist:");
const QString kProtagonist = QStringLiteral(
    "How is the protagonist an \"orphan\" in some kind of way?\n\nHow is the protagonist conflicted by the big "
    "social problem?\n\nWhich skills does the protagonist have that nobody else has?\n\nHow is the protagonist "
    "flawed?");
// Hint of the goal fields, shown while they are empty and never stored.
const QString kWantHint = QStringLiteral(
    "What goal does your protagonist want to achieve? This is what SAM will read, the actions on the page describe "
    "how the protagonist struggles to achieve this goal.");
// Genre names the core needs scaffold uses when no genre row resolves; their need then reads "[No
// Data]", unlike genreTexts' "[No data]".
const QString kNoGlobal = QStringLiteral("[No Global Genre selected! Use GENRE or FOOLSCAP to select it.]");
const QString kNoSupportive = QStringLiteral("[No Supportive Genre selected! Use FOOLSCAP to select it.]");

// ContentGenre ids used as external and internal genre in the data rows and the golden page.
const qint64 kAction = 1;  // External
const qint64 kStatus = 13; // Internal

// The twelve POP columns of every idea.
Rows popColumns()
{
    // Ordered by id, so at(0) is Alpha and at(1) Beta, as init inserts them; the first value of
    // each row is the idea id.
    return rowsOf(QStringLiteral("SELECT id, ") + kColumns.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM Idea ORDER BY id"));
}

QVariant popCell(qint64 idea, const QString& column)
{
    return fx::cell(QStringLiteral("Idea"), column, idea);
}

void setCell(qint64 idea, const QString& column, const QVariant& value)
{
    // QVERIFY in a helper records the failure and returns from the helper only, so a wrong column
    // name fails the test without writing anything.
    QVERIFY(column == QLatin1String("currentproject") || kColumns.contains(column));
    fx::setCell(QStringLiteral("Idea"), column, idea, value);
}

// GenreGlobal picks the global genre in the data rows: 0 makes external global, 1 makes internal
// global with external supportive, -1 makes none global.
void setGenres(qint64 idea, qint64 external, qint64 internal, int global)
{
    QVERIFY(
        fx::db().exec(QStringLiteral("UPDATE Idea SET GenreIDExternal=?, GenreIDInternal=?, GenreGlobal=? WHERE id=?"),
                      {external, internal, global, idea}));
}

// Opens the chooser's list and picks an idea, as the writer does.
void chooseIdea(ctPOP* panel, const QString& title)
{
    // Goes through the chooser widget, so the switch runs the same path as a writer's pick,
    // message box included.
    fx::pickRow(panel->ctChooseIdea1->popIdea, title);
}

// What each field shows, in the panel's order (the radio group as its index).
QVariantList shown(const ctPOP* p)
{
    // Order matches kColumns; the radio group contributes its selected index, -1 when no option is
    // chosen.
    return {p->popReality->toPlainText(),
            p->popAntagonism->toPlainText(),
            p->fcOrphanIncitingIncident->toPlainText(),
            p->popIncitingIncidentExpl->toPlainText(),
            p->popCoreNeedsDetermined->toPlainText(),
            p->popProtagonistOrigin->SelectedIndex(),
            p->popProtagonistDescription->toPlainText(),
            p->popDFPQuestion->text(),
            p->popDoubleFactorProblem->toPlainText(),
            p->popOTSWant->toPlainText(),
            p->popATSNeed->toPlainText(),
            p->popBTSDesire->toPlainText()};
}

// One genre row as the core-needs scaffold names it, with its need.
QPair<QString, QString> genreSlot(qint64 id)
{
    // Builds the name as "caption (category)", e.g. a row captioned C with category K gives "C
    // (K)"; an id without a row gives an empty pair.
    const Rows r = rowsOf(QStringLiteral("SELECT caption, category, need FROM ContentGenre WHERE id=?"), {id});
    if (r.isEmpty())
        return {};
    return {r[0][0].toString() + " (" + r[0][1].toString() + ")", r[0][2].toString()};
}

// Caption, need and value of a genre row; "[No data]" three times for -1,
// empty texts for 0.
QStringList genreTexts(qint64 id)
{
    // A negative id gives the placeholder triple the double factor scaffold shows; an id without a
    // row, such as 0 or 99, gives three empty strings.
    if (id < 0)
        return {"[No data]", "[No data]", "[No data]"};
    const Rows r = rowsOf(QStringLiteral("SELECT caption, need, value FROM ContentGenre WHERE id=?"), {id});
    if (r.isEmpty())
        return {QString(), QString(), QString()};
    return {r[0][0].toString(), r[0][1].toString(), r[0][2].toString()};
}

} // namespace

class TestPop : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from a fresh environment with Alpha and Beta inserted and Alpha as current
    // project.
    void init();
    void cleanup();

    void tileOpensPopAndShowingScaffoldsWritesNothing();
    void keystrokeStoresScaffoldAndEveryFieldStoresItsColumn();
    void goalStatesTabKeepsTheHintUntilTheWriterTypes();
    void genreScaffolds_data();
    void genreScaffolds();
    void projectSwitchReloadsEveryFieldWithoutWriting();
    void withoutProjectFieldsTakeNoInput();
    void helpKeysReachExplanationPanel();
    void enlargeButtonsEditTheirOwnField();
    void tallerWindowGrowsTheLastFieldOfEachPage();
    void summaryPageMatchesGolden();

private:
    // Held by pointer so cleanup can drop the database and init build a new one for every test.
    std::unique_ptr<TestEnv> env;
    ToolWindowFixture windows;
    qint64 alpha = 0;
    qint64 beta = 0;
};

void TestPop::init()
{
    env = std::make_unique<TestEnv>();
    QVERIFY(env->start());
    registerAllTools();
    alpha = fx::insertIdea(QStringLiteral("Alpha"), QStringLiteral("a lighthouse keeper finds a letter"));
    beta = fx::insertIdea(QStringLiteral("Beta"), QStringLiteral("the river runs backwards"));
    fx::makeCurrent(alpha);
}

void TestPop::cleanup()
{
    // The print handler is cleared and the windows closed before the environment is reset, so no
    // panel remains open when its environment goes.
    Registry::setPrintHandler({});
    windows.closeAll();
    env.reset();
}

// ---------------------------------------------------------------------------

void TestPop::tileOpensPopAndShowingScaffoldsWritesNothing()
{
    const Rows before = popColumns();
    // Snapshot and write counter start before the window opens, so anything the opening or closing
    // writes is caught.
    const fx::Writes writes;

    wStart startWindow;
    const QPointer<wPOP> w = windows.openByTile<wPOP>(startWindow, QStringLiteral("ImageViewer4"));
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QStringLiteral("Vellumory: Proposition Of Possibilty POP"));
    // Window title and size are compared exactly.
    QCOMPARE(w->size(), QSize(1280, 720));
    QCOMPARE(w->ctHTML1->lblExplanation->text(), QStringLiteral("For explanations move your mouse over the fields."));
    ctPOP* p = w->ctPOP1;
    QCOMPARE(p->projectId(), alpha);
    QCOMPARE(p->tpPOP->currentIndex(), 0);
    QCOMPARE(p->ctChooseIdea1->popIdea->currentText(), QStringLiteral("Alpha"));

    // Five scaffolds, two empty fields, the placeholder, no option, three hints.
    const QVariantList fields = shown(p);
    QCOMPARE(fields[0].toString(), kReality);
    QCOMPARE(fields[1].toString(), kAntagonism);
    QCOMPARE(fields[2].toString(), QString());
    QCOMPARE(fields[3].toString(), QString());
    QVERIFY(fields[4].toString().startsWith(QStringLiteral("Core Need of your Global Genre \"")));
    // -1: the origin radio group starts with no option selected.
    QCOMPARE(fields[5].toInt(), -1);
    QCOMPARE(fields[6].toString(), kProtagonist);
    QCOMPARE(fields[7].toString(), QString());
    QCOMPARE(p->popDFPQuestion->placeholderText(), QStringLiteral("e. g. \"When is the right time to intervene?\""));
    QVERIFY(fields[8].toString().startsWith(QStringLiteral("1. Global Genre: ")));
    QCOMPARE(fields[9].toString(), kWantHint);
    QVERIFY(p->popOTSWant->isShowingHint());
    QVERIFY(p->popATSNeed->isShowingHint() && p->popBTSDesire->isShowingHint());
    QVERIFY(!p->popReality->isReadOnly() && p->Button2->isEnabled() && p->popProtagonistOrigin->isEnabled());

    // Clicking into a scaffold keeps it; leaving writes nothing.
    QTest::mouseClick(p->popReality->viewport(), Qt::LeftButton);
    QCOMPARE(p->popReality->toPlainText(), kReality);
    p->popAntagonism->setFocus();
    QCOMPARE(p->popReality->toPlainText(), kReality);

    w->close();
    // Deferred deletes run here, so the window is really destroyed before the database is
    // compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(popColumns(), before);
    QCOMPARE(writes.count(), 0u);

    // The next opening shows the scaffolds again.
    wPOP* again = windows.open<wPOP>();
    QCOMPARE(again->ctPOP1->popReality->toPlainText(), kReality);
    QCOMPARE(again->ctPOP1->popProtagonistDescription->toPlainText(), kProtagonist);
    QCOMPARE(popColumns(), before);
    QCOMPARE(writes.count(), 0u);
}

void TestPop::keystrokeStoresScaffoldAndEveryFieldStoresItsColumn()
{
    wPOP* w = windows.open<wPOP>();
    ctPOP* p = w->ctPOP1;
    // The genre-based scaffolds are captured first, because their text depends on the idea's
    // genres.
    const QString coreNeeds = p->popCoreNeedsDetermined->toPlainText();
    const QString doubleFactor = p->popDoubleFactorProblem->toPlainText();

    // One keystroke into a scaffold stores the scaffold with it.
    fx::typeInto(p->popReality, QStringLiteral("x"));
    // A keystroke stores the whole scaffold plus the typed text, e.g. kReality followed by "x".
    QCOMPARE(popCell(alpha, "popReality").toString(), kReality + "x");
    fx::typeInto(p->popCoreNeedsDetermined, QStringLiteral("!"));
    QCOMPARE(popCell(alpha, "popCoreNeedsDetermined").toString(), coreNeeds + "!");
    fx::typeInto(p->popDoubleFactorProblem, QStringLiteral("?"));
    QCOMPARE(popCell(alpha, "popDoubleFactorProblem").toString(), doubleFactor + "?");
    // A goal field stores only what the writer typed, never its hint.
    fx::typeInto(p->popOTSWant, QStringLiteral("win"));
    // The goal field stores "win" alone, without the hint it showed before.
    QCOMPARE(popCell(alpha, "popOTSWant").toString(), QStringLiteral("win"));
    fx::typeInto(p->fcOrphanIncitingIncident, QStringLiteral("a letter"));
    QCOMPARE(popCell(alpha, "fcOrphanIncitingIncident").toString(), QStringLiteral("a letter"));
    p->popDFPQuestion->setFocus();
    fx::type(p->popDFPQuestion, QStringLiteral("When to act?"));
    QCOMPARE(popCell(alpha, "popDFPQuestion").toString(), QStringLiteral("When to act?"));

    // The radio group starts with no option and stores each choice at once.
    QTest::mouseClick(p->popProtagonistOrigin->button(1), Qt::LeftButton);
    QCOMPARE(popCell(alpha, "popProtagonistOrigin").toInt(), 1);
    QTest::mouseClick(p->popProtagonistOrigin->button(0), Qt::LeftButton);
    QCOMPARE(popCell(alpha, "popProtagonistOrigin").toInt(), 0);

    // Emptying a field stores the empty text; its scaffold comes back only
    // at the next load.
    fx::retype(p->popReality, QString());
    QCOMPARE(popCell(alpha, "popReality").toString(), QString());
    QCOMPARE(p->popReality->toPlainText(), QString());
    p->popAntagonism->setFocus();
    QCOMPARE(p->popReality->toPlainText(), QString());
    // A freshly loaded panel shows the scaffold again for the now empty column, while the column
    // itself stays empty.
    wPOP* second = windows.open<wPOP>();
    QCOMPARE(second->ctPOP1->popReality->toPlainText(), kReality);
    QCOMPARE(second->ctPOP1->popOTSWant->toPlainText(), QStringLiteral("win"));
    QCOMPARE(second->ctPOP1->popProtagonistOrigin->SelectedIndex(), 0);
    QCOMPARE(popCell(alpha, "popReality").toString(), QString());
    // Nothing went to the other idea.
    QCOMPARE(popColumns().at(1), QVariantList({beta, "", "", "", "", "", -1, "", "", "", "", "", ""}));
}

void TestPop::goalStatesTabKeepsTheHintUntilTheWriterTypes()
{
    wPOP* w = windows.open<wPOP>();
    ctPOP* p = w->ctPOP1;
    // The window must be active for clicks and page changes to move keyboard focus.
    QVERIFY(fx::activate(w));
    QTest::mouseClick(p->popReality->viewport(), Qt::LeftButton);
    QVERIFY(p->popReality->hasFocus());

    // Opening the tab puts the cursor into "Want"; its hint stays.
    fx::showPage(p->tpPOP, 3);
    QVERIFY(p->popOTSWant->hasFocus());
    QCOMPARE(p->popOTSWant->toPlainText(), kWantHint);
    QVERIFY(p->popOTSWant->isShowingHint());
    // Keys that only move or copy keep it; the first letter takes its place.
    QTest::keyClick(p->popOTSWant, Qt::Key_End);
    QTest::keyClick(p->popOTSWant, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(p->popOTSWant->toPlainText(), kWantHint);
    QCOMPARE(popCell(alpha, "popOTSWant").toString(), QString());
    // The first typed letters replace the hint outright; "win" is shown and stored without any
    // hint text.
    QTest::keyClicks(p->popOTSWant, QStringLiteral("win"));
    QCOMPARE(p->popOTSWant->toPlainText(), QStringLiteral("win"));
    QCOMPARE(popCell(alpha, "popOTSWant").toString(), QStringLiteral("win"));
}

void TestPop::genreScaffolds_data()
{
    QTest::addColumn<qint64>("external");
    QTest::addColumn<qint64>("internal");
    QTest::addColumn<int>("global");         // Idea.GenreGlobal
    QTest::addColumn<bool>("emptyNeed");     // the global genre's row has no need
    QTest::addColumn<bool>("failingLookup"); // every ContentGenre lookup of the panel fails
    QTest::addColumn<qint64>("globalSlot");  // the row the core needs name first; 0: the fallback
    QTest::addColumn<qint64>("supportiveSlot");
    QTest::addColumn<qint64>("dfGlobal"); // the row the double factor names; -1: "[No data]", 0: empty
    QTest::addColumn<qint64>("dfSupportive");

    // Example row "global internal, external supportive": external kAction, internal kStatus,
    // global 1, so the core needs name kStatus first and kAction as supportive, and the double
    // factor lists them in that order.
    QTest::newRow("no genre") << 0ll << 0ll << -1 << false << false << 0ll << 0ll << -1ll << -1ll;
    QTest::newRow("genres chosen, none global")
        << kAction << kStatus << -1 << false << false << 0ll << 0ll << -1ll << -1ll;
    QTest::newRow("global external only") << kAction << 0ll << 0 << false << false << kAction << 0ll << kAction << 0ll;
    QTest::newRow("global internal, external supportive")
        << kAction << kStatus << 1 << false << false << kStatus << kAction << kStatus << kAction;
    // 99 has no ContentGenre row, so the supportive slot falls back to kNoSupportive and its
    // double factor lines get empty texts.
    QTest::newRow("supportive id without row")
        << kAction << 99ll << 0 << false << false << kAction << 0ll << kAction << 0ll;
    QTest::newRow("global genre with empty need")
        << kAction << kStatus << 0 << true << false << kAction << kStatus << kAction << kStatus;
    // With every lookup failing, both core need slots fall back, while the double factor still
    // expects the real kAction and kStatus texts.
    QTest::newRow("failed read") << kAction << kStatus << 0 << false << true << 0ll << 0ll << kAction << kStatus;
}

void TestPop::genreScaffolds()
{
    QFETCH(qint64, external);
    QFETCH(qint64, internal);
    QFETCH(int, global);
    QFETCH(bool, emptyNeed);
    QFETCH(bool, failingLookup);
    QFETCH(qint64, globalSlot);
    QFETCH(qint64, supportiveSlot);
    QFETCH(qint64, dfGlobal);
    QFETCH(qint64, dfSupportive);

    // Clearing the external genre's need happens before renewState, so the panel reads the emptied
    // value.
    if (emptyNeed)
        QVERIFY(fx::db().exec(QStringLiteral("UPDATE ContentGenre SET need='' WHERE id=?"), {external}));
    setGenres(alpha, external, internal, global);
    renewState();
    // Expected texts are read here, before any temporary table exists, so they come from the real
    // rows.
    const QStringList dfG = genreTexts(dfGlobal), dfS = genreTexts(dfSupportive);
    const QString noData = QStringLiteral("[No Data]");
    // A slot of 0 selects the fallback name paired with "[No Data]".
    const auto [globalGenre, globalNeed] = globalSlot ? genreSlot(globalSlot) : qMakePair(kNoGlobal, noData);
    const auto [supportiveGenre, supportiveNeed] = supportiveSlot ? genreSlot(supportiveSlot)
                                                                  : qMakePair(kNoSupportive, noData);
    if (emptyNeed)
        QCOMPARE(globalNeed, QString());

    if (failingLookup) {
        // A table of the same name without an id hides the reference table.
        QVERIFY(fx::db().exec(QStringLiteral("CREATE TEMP TABLE ContentGenre (x)")));
        // Two boxes are expected, one for each failed lookup while the panel loads.
        env->modal.expectBoxes(2);
    }
    wPOP* w = windows.open<wPOP>();
    if (failingLookup) {
        // Dropped right after the window opens, so the remaining queries of the test read the real
        // table.
        QVERIFY(fx::db().exec(QStringLiteral("DROP TABLE temp.ContentGenre")));
        const QString failed = QStringLiteral("Error: no such column: id");
        QCOMPARE(env->modal.messages(), QStringList({failed, failed}));
        QCOMPARE(env->modal.ofKind(QStringLiteral("plain")).size(), 2);
    } else {
        QCOMPARE(env->modal.messages(), QStringList());
    }
    ctPOP* p = w->ctPOP1;

    // Example "no genre": both slots fall back, giving Core Need of your Global Genre "[No Global
    // Genre selected! ...]": [No Data] and the same for the supportive genre.
    QCOMPARE(p->popCoreNeedsDetermined->toPlainText(),
             "Core Need of your Global Genre \"" + globalGenre + "\": " + globalNeed +
                 "\n[Your explanation here]\n\nCore Need of your Supportive Genre \"" + supportiveGenre +
                 "\": " + supportiveNeed + "\n[Your explanation here]");
    const QString doubleFactor = p->popDoubleFactorProblem->toPlainText();
    const QStringList lines = doubleFactor.split('\n');
    // 21 lines: three global lines, a blank, three supportive lines, then fourteen fixed lines
    // starting with an empty one.
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines.mid(0, 3),
             QStringList({"1. Global Genre: " + dfG[0], "Core Need: " + dfG[1], "Core Value: " + dfG[2]}));
    QCOMPARE(lines.mid(4, 3),
             QStringList({"2. Supportive Genre: " + dfS[0], "Core Need: " + dfS[1], "Core Value: " + dfS[2]}));
    QCOMPARE(lines.mid(7).join('\n'),
             QStringLiteral("\nFactor 1: Global Genre\n"
                            "a) Choice of the protagonist: If the protagonist chooses (Core Need of Global Genre) "
                            "he/she will not be able to (Core Need of Supportive Genre).\n"
                            "b) Effect on the Core Value of the Supportive Genre: \n"
                            "c) Verb that fits best for the decision of the protagonist: \n\n"
                            "Factor 2: Supportive Genre\n"
                            "a) Choice of the protagonist: If the protagonist chooses (Core Need of Supportive Genre) "
                            "he/she will not be able to (Core Need of Global Genre).\n"
                            "b) Effect on the Core Value of the Global Genre: \n"
                            "c) Verb that fits best for the decision of the protagonist: \n\n"
                            "Fill in the verbs - this is your Double Factor Problem:\n\n"
                            "\"When is the right time to (verb 1) / (verb 2)?\""));
    // Shown, not stored.
    QCOMPARE(popCell(alpha, "popCoreNeedsDetermined").toString(), QString());
    QCOMPARE(popCell(alpha, "popDoubleFactorProblem").toString(), QString());
}

void TestPop::projectSwitchReloadsEveryFieldWithoutWriting()
{
    // Distinct values for each column, including a two-line value and origin 1, so any field
    // loading the wrong column shows up in the comparison.
    const QVariantList alphaValues{"A world",  "A rival", "A letter\narrives", "A explained", "A needs", 1,
                                   "A keeper", "A when?", "A factor",          "A want",      "A need",  "A desire"};
    for (int i = 0; i < kColumns.size(); ++i)
        setCell(alpha, kColumns[i], alphaValues[i]);
    // Beta gets only three columns set, so the remaining fields must show their scaffold, hint or
    // empty text after the switch.
    setCell(beta, "popAntagonism", "B rival");
    setCell(beta, "popProtagonistOrigin", 0);
    setCell(beta, "popATSNeed", "B need");
    setGenres(beta, kAction, kStatus, 0);
    renewState();

    wPOP* w = windows.open<wPOP>();
    ctPOP* p = w->ctPOP1;
    QCOMPARE(shown(p), alphaValues);
    fx::showPage(p->tpPOP, 3);
    // Hovering the want question sets the help key, which the switch must keep.
    hover(p->Label12);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("POPTrinityPlanes"));
    const Rows before = popColumns();
    const fx::Writes writes;

    // Every field shows Beta's value or what stands in for an empty one,
    // also on the pages not shown; the page and the help key stay.
    env->modal.expectBoxes(1);
    chooseIdea(p, QStringLiteral("Beta"));
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Current project has been changed.")}));
    QCOMPARE(p->projectId(), beta);
    const QVariantList betaShown = shown(p);
    QCOMPARE(betaShown[0].toString(), kReality);
    QCOMPARE(betaShown[1].toString(), QStringLiteral("B rival"));
    QCOMPARE(betaShown[2].toString(), QString());
    QCOMPARE(betaShown[3].toString(), QString());
    // The core needs follow the new project's genres.
    QVERIFY(betaShown[4].toString().startsWith("Core Need of your Global Genre \"" + genreSlot(kAction).first));
    QCOMPARE(betaShown[5].toInt(), 0);
    QCOMPARE(betaShown[6].toString(), kProtagonist);
    QCOMPARE(betaShown[7].toString(), QString());
    QVERIFY(betaShown[8].toString().startsWith("1. Global Genre: " + genreTexts(kAction)[0]));
    QCOMPARE(betaShown[9].toString(), kWantHint);
    QCOMPARE(betaShown[10].toString(), QStringLiteral("B need"));
    QVERIFY(p->popBTSDesire->isShowingHint());
    // Page, panel help key and explanation key survive the reload.
    QCOMPARE(p->tpPOP->currentIndex(), 3);
    QCOMPARE(p->fld(), QStringLiteral("POPTrinityPlanes"));
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("POPTrinityPlanes"));
    // Reloading every field writes nothing to either idea.
    QCOMPARE(popColumns(), before);
    QCOMPARE(writes.count(), 0u);

    env->modal.expectBoxes(1);
    chooseIdea(p, QStringLiteral("Alpha"));
    // Switching back shows exactly Alpha's stored values again.
    QCOMPARE(shown(p), alphaValues);
    QCOMPARE(popColumns(), before);
    QCOMPARE(writes.count(), 0u);

    // A switch in another window reloads this one too: what it shows is
    // what it writes.
    wPOP* other = windows.open<wPOP>();
    env->modal.expectBoxes(1);
    // The switch is made in the second window; the first panel must follow it.
    chooseIdea(other->ctPOP1, QStringLiteral("Beta"));
    QCOMPARE(p->projectId(), beta);
    QCOMPARE(p->popAntagonism->toPlainText(), QStringLiteral("B rival"));
    QCOMPARE(writes.count(), 0u);
    // Edits made after that reload go to Beta, and Alpha's row stays as it was.
    fx::typeInto(p->popAntagonism, QStringLiteral("!"));
    QTest::mouseClick(p->popProtagonistOrigin->button(1), Qt::LeftButton);
    QCOMPARE(popCell(beta, "popAntagonism").toString(), QStringLiteral("B rival!"));
    QCOMPARE(popCell(beta, "popProtagonistOrigin").toInt(), 1);
    QCOMPARE(popColumns().at(0), before.at(0));
}

void TestPop::withoutProjectFieldsTakeNoInput()
{
    // Clearing Alpha's currentproject leaves no idea current, since only Alpha was current.
    setCell(alpha, "currentproject", 0);
    renewState();
    const Rows before = popColumns();
    const fx::Writes writes;

    wPOP* w = windows.open<wPOP>();
    ctPOP* p = w->ctPOP1;
    QCOMPARE(p->projectId(), 0);
    QCOMPARE(p->ctChooseIdea1->popIdea->currentIndex(), -1);
    QCOMPARE(p->ctChooseIdea1->taIdea->toPlainText(), ctChooseIdea::noIdeaText());
    // No scaffold, no hint, nothing to type into or to enlarge.
    QCOMPARE(shown(p), QVariantList({"", "", "", "", "", -1, "", "", "", "", "", ""}));
    // Every text area of the panel is read-only, not just the ones checked by name.
    for (vlmTextArea* area : p->findChildren<vlmTextArea*>())
        QVERIFY2(area->isReadOnly(), qPrintable(area->objectName()));
    QVERIFY(p->popDFPQuestion->isReadOnly());
    QVERIFY(!p->popProtagonistOrigin->isEnabled());
    for (QPushButton* b : {p->Button2, p->Button3, p->Button4, p->Button5, p->Button6, p->Button7})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // Typing into a read-only field changes neither the widget nor the database.
    fx::typeInto(p->popReality, QStringLiteral("lost"));
    p->popDFPQuestion->setFocus();
    fx::type(p->popDFPQuestion, QStringLiteral("lost"));
    QCOMPARE(p->popReality->toPlainText(), QString());
    QCOMPARE(p->popDFPQuestion->text(), QString());
    QCOMPARE(popColumns(), before);
    QCOMPARE(writes.count(), 0u);

    // Choosing an idea opens the fields for it.
    env->modal.expectBoxes(1);
    // Picking an idea unlocks fields, buttons and radio group and loads its scaffolds.
    chooseIdea(p, QStringLiteral("Beta"));
    QCOMPARE(p->projectId(), beta);
    QVERIFY(!p->popReality->isReadOnly() && p->Button2->isEnabled() && p->popProtagonistOrigin->isEnabled());
    QCOMPARE(p->popReality->toPlainText(), kReality);
    fx::typeInto(p->popReality, QStringLiteral("."));
    QCOMPARE(popCell(beta, "popReality").toString(), kReality + ".");

    // When the project stops being current elsewhere, the panel lets go of it.
    QVERIFY(Globals::vlm->dbUdateCurrentProject(0));
    renewState();
    QCOMPARE(p->projectId(), 0);
    QVERIFY(p->popReality->isReadOnly());
    QVERIFY(!p->Button2->isEnabled());
    QCOMPARE(p->popReality->toPlainText(), QString());
    fx::typeInto(p->popReality, QStringLiteral("x"));
    // Beta's value keeps the earlier "." edit, so the rejected typing reached nothing.
    QCOMPARE(popCell(beta, "popReality").toString(), kReality + ".");
}

void TestPop::helpKeysReachExplanationPanel()
{
    wPOP* w = windows.open<wPOP>();
    ctPOP* p = w->ctPOP1;
    // The panel opens with the definition as help key, and the explanation panel shows its
    // dictionary caption as heading.
    QCOMPARE(p->fld(), QStringLiteral("POPDefinition"));
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("POPDefinition"));
    const auto caption = [](const QString& key) {
        return fx::value(QStringLiteral("SELECT caption FROM Dictionary WHERE fldName=?"), {key}).toString();
    };
    QVERIFY(w->ctHTML1->htmlCode().contains("<h1>" + caption("POPDefinition") + "</h1>"));

    QSignalSpy help(p, &ToolPanel::GetHelp);
    // Entering the tab panel, twice in a row, shows the definition twice.
    hover(p->tpPOP);
    hover(p->tpPOP);
    // Two hovers emit two signals: a repeated key is not suppressed.
    QCOMPARE(help.size(), 2);
    QCOMPARE(help.at(1).at(0).toString(), QStringLiteral("POPDefinition"));
    // The want question names the three planes; the other questions, the
    // groups and a page change name nothing.
    fx::showPage(p->tpPOP, 3);
    hover(p->Label12);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("POPTrinityPlanes"));
    QVERIFY(w->ctHTML1->htmlCode().contains("<h1>" + caption("POPTrinityPlanes") + "</h1>"));
    hover(p->Label13);
    hover(p->GroupBox6);
    fx::showPage(p->tpPOP, 1);
    // Only the want question adds a signal, so the count reaches three while the explanation keeps
    // showing the trinity planes.
    QCOMPARE(help.size(), 3);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("POPTrinityPlanes"));

    // The close cross empties both until the next trigger.
    QTest::mouseClick(w->ctHTML1->lblClose, Qt::LeftButton);
    QCOMPARE(p->fld(), QString());
    QCOMPARE(w->ctHTML1->fld(), QString());
    QCOMPARE(help.size(), 4);
    hover(p->tpPOP);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("POPDefinition"));
    // HelpKeys lists the two keys the panel can show.
    QCOMPARE(p->HelpKeys(), QStringList({"POPDefinition", "POPTrinityPlanes"}));
}

void TestPop::enlargeButtonsEditTheirOwnField()
{
    // A stored value makes button 4's field non-empty, so the dialog's starting text is checked
    // against real content.
    setCell(alpha, "popIncitingIncidentExpl", "stored text");
    renewState();
    wPOP* w = windows.open<wPOP>();
    ctPOP* p = w->ctPOP1;
    // Six button and field pairs; the fields without a button are checked after the loop.
    const QList<QPair<QPushButton*, vlmTextArea*>> pairs{
        {p->Button2, p->popReality},
        {p->Button3, p->popAntagonism},
        {p->Button4, p->popIncitingIncidentExpl},
        {p->Button5, p->popCoreNeedsDetermined},
        {p->Button6, p->popProtagonistDescription},
        {p->Button7, p->popDoubleFactorProblem},
    };
    for (const auto& [button, field] : pairs) {
        // The field's object name is used as the Idea column to read back, so it must match the
        // column name.
        const QString column = field->objectName();
        const QString before = field->toPlainText();

        // Closed without a change: nothing happens.
        QString opened;
        const fx::Writes writes;
        // The handler reads the dialog's starting text and closes it unchanged; dialogs of another
        // type are left alone.
        env->modal.dialogHandlers << [&opened](QDialog* d) {
            auto* dlg = qobject_cast<dlgTextareaEnlarged*>(d);
            if (!dlg)
                return 0;
            opened = dlg->taEnlarged->toPlainText();
            QTest::mouseClick(dlg->lblClose, Qt::LeftButton);
            return 0;
        };
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(opened, before); // the dialog starts with what the field shows
        QCOMPARE(writes.count(), 0u);
        QCOMPARE(field->toPlainText(), before);

        // A change comes back into exactly this field and is stored.
        env->modal.dialogHandlers << [](QDialog* d) {
            auto* dlg = qobject_cast<dlgTextareaEnlarged*>(d);
            if (!dlg)
                return 0;
            dlg->taEnlarged->moveCursor(QTextCursor::End);
            QTest::keyClicks(dlg->taEnlarged, QStringLiteral(" more"));
            QTest::mouseClick(dlg->lblClose, Qt::LeftButton);
            return 0;
        };
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(field->toPlainText(), before + " more");
        // The appended text comes back into this field only and is stored in its column, with one
        // write.
        QCOMPARE(popCell(alpha, column).toString(), before + " more");
        QCOMPARE(writes.count(), 1u);
    }
    // Twelve dialogs: each of the six buttons opened one twice.
    QCOMPARE(env->modal.ofKind(QStringLiteral("dialog")).size(), 12);
    // The fields without a button kept their values.
    QCOMPARE(popCell(alpha, "fcOrphanIncitingIncident").toString(), QString());
    QCOMPARE(popCell(alpha, "popOTSWant").toString(), QString());
}

void TestPop::tallerWindowGrowsTheLastFieldOfEachPage()
{
    wPOP* w = windows.open<wPOP>();
    QVERIFY(w);
    ctPOP* p = w->ctPOP1;
    // The last field of each page, and what lies under it on its page.
    const QList<QWidget*> growing{p->popAntagonism, p->popCoreNeedsDetermined, p->popDoubleFactorProblem,
                                  p->popBTSDesire};
    const auto heights = [&] {
        QList<int> h;
        for (QWidget* field : growing)
            h << field->height();
        return h;
    };
    const QList<int> before = heights();
    const QRect question = p->popDFPQuestion->geometry();
    const QRect first = p->popReality->geometry();
    // GroupBox5's height before the resize measures how much height the pages actually gained.
    const int box = p->GroupBox5->height();

    w->resize(w->width(), w->height() + 200);
    QCoreApplication::processEvents();
    // The page's boxes take the added height, the fields too, to whole
    // lines; what lies under a field moves down; the other fields stay.
    const int added = p->GroupBox5->height() - box;
    // Of the 200 added pixels, more than 190 reach the page's boxes.
    QVERIFY(added > 190 && added <= 200);
    const QList<int> after = heights();
    for (int i = 0; i < growing.size(); ++i)
        QVERIFY2(qAbs(after[i] - before[i] - added) < WholeLines::lineHeight(p->popReality),
                 qPrintable(growing[i]->objectName()));
    // The question under a field moves down by exactly the added height; the first field does not
    // move or grow.
    QCOMPARE(p->popDFPQuestion->geometry(), question.translated(0, added));
    QCOMPARE(p->popReality->geometry(), first);

    // Back at its first size, every field has the size it had.
    w->resize(w->width(), w->height() - 200);
    QCoreApplication::processEvents();
    // Shrinking back restores every field height exactly, with no rounding left over.
    QCOMPARE(heights(), before);
}

void TestPop::summaryPageMatchesGolden()
{
    // The idea's text includes a CRLF line end, so the golden page also covers how the page treats
    // it.
    QVERIFY(fx::db().exec(QStringLiteral("UPDATE Idea SET whatif=?, incitingincident=?, protagonist=? WHERE id=?"),
                          {QStringLiteral("a keeper finds a letter\r\nthat was never sent"),
                           QStringLiteral("the letter"), QStringLiteral("the keeper"), alpha}));
    setGenres(alpha, kAction, kStatus, 0);
    // Reality and the core needs stay empty and print their scaffolds.
    setCell(alpha, "popAntagonism", "Rival houses\nsee @popIncitingExpl");
    setCell(alpha, "fcOrphanIncitingIncident", "A letter\narrives");
    setCell(alpha, "popIncitingIncidentExpl", "It names her <b>brother</b>.");
    setCell(alpha, "popProtagonistDescription", "A keeper\r\nof lights");
    setCell(alpha, "popATSNeed", "to be forgiven");
    setCell(alpha, "popBTSDesire", "light for all\nships");
    renewState();
    wPOP* w = windows.open<wPOP>();
    ctPOP* p = w->ctPOP1;

    fx::Printed printed;
    // The print button and Return in the one-line field both print, and the two pages are
    // identical.
    QTest::mouseClick(p->Button1, Qt::LeftButton);
    // Return in the one-line field presses the default button; in a text
    // area it is a line end of the writer's.
    p->popDFPQuestion->setFocus();
    QTest::keyClick(p->popDFPQuestion, Qt::Key_Return);
    QCOMPARE(printed.titles,
             QStringList({"Print Proposition Of Possibilty POP", "Print Proposition Of Possibilty POP"}));
    QCOMPARE(printed.pages.at(1), printed.pages.at(0));
    // Return in a text area adds a line end that is stored and prints nothing.
    fx::typeInto(p->popATSNeed, QStringLiteral("\n"));
    QCOMPARE(printed.titles.size(), 2);
    QCOMPARE(popCell(alpha, "popATSNeed").toString(), QStringLiteral("to be forgiven\n"));

    // The fixture keeps the shared style block and the footer (which names
    // the build's host) as their placeholders.
    VLM_COMPARE_GOLDEN(
        printed.pages.at(0), QStringLiteral(VLM_FIXTURES "/pop_page.html"),
        {{QStringLiteral("@css"), Pages::StyleBlock()}, {QStringLiteral("@copyright"), Pages::CreditFooter()}});

    // A chosen category prints its caption.
    QTest::mouseClick(p->popProtagonistOrigin->button(1), Qt::LeftButton);
    QTest::mouseClick(p->Button1, Qt::LeftButton);
    QVERIFY(printed.pages.last().contains(QStringLiteral(
        "<p>The protagonist is: Indigenous member of the pond incited to get an intruder to conform to their "
        "world</p>")));
}

QTEST_MAIN(TestPop)
#include "test_pop.moc"
