// The Scene Event Synthesis tool driven through its window over a fresh
// database with two projects and a few scenes: loading a scene into the tabs
// and typing into its row, the two formula models with the default model,
// the no-scene state after a project switch, two windows on two scenes, a
// scene deleted elsewhere, the help keys and the printed page.

#include "boundsql.h"
#include "ctchooseidea.h"
#include "cthtml.h"
#include "ctscenedata.h"
#include "ctsceneeventsynthesis.h"
#include "ctscenes.h"
#include "database.h"
#include "globals.h"
#include "goldenpage.h"
#include "pages.h"
#include "registertools.h"
#include "registry.h"
#include "toolfixture.h"
#include "vellumory.h"
#include "vlmpopup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"
#include "wholelines.h"
#include "wsceneeventsynthesis.h"
#include "wstart.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace fx;

namespace {

// Reads the program's default formula model as text, fresh on each call, so a test sees what the
// panel wrote there after its own setup.
QString setting()
{
    return value(QStringLiteral("SELECT value FROM SysSettings WHERE caption='SES_Formula'")).toString();
}

// The scene's synthesis columns in the order the expected row in loadingFillsTabsAndTypingStores
// lists its values; a column added or moved here must move there too.
const QString kSceneColumns = QStringLiteral(
    "otsaction, atstacticglobaprot, atstacticsceneprot, atstacticglobalant, atstacticsceneant, btsvaluechange, "
    "btsvaluefrom, btsvalueto, tooptions, tooptionstxt, toybna, toybnatxt, sesformulaid, seformula");

} // namespace

// Drives the tool's window over a fresh environment for each test function: QtTest runs init
// before each slot and cleanup after it, so no test sees the rows or windows of another.
class TestSynthesis : public QObject {
    Q_OBJECT
private slots:
    // Builds the environment, two projects and three scenes; any failure here fails the test
    // function before its body runs.
    void init();
    // Closes every window the test opened, then drops the environment.
    void cleanup();

    void tileOpensWithoutWrites();
    // Stored codes show as texts in the tabs, and each keystroke or choice writes straight into
    // the scene's row.
    void loadingFillsTabsAndTypingStores();
    // Each row gives a stored scene code, a default setting, the model row expected on show and
    // the setting expected after loading.
    void formulaModels_data();
    void formulaModels();
    void loadingStoresWhatItShows_data();
    // Loading a scene rewrites the codes it holds so that the row and the default match what the
    // panel shows.
    void loadingStoresWhatItShows();
    void writerChoosesModel();
    void addedSceneTakesDefaultModel();
    void projectSwitchEmptiesPanel();
    // "Update!" with nothing changed lets go of the scene but keeps its tradeoff rows on show,
    // disabled, and writes nothing.
    void updateKeepsTradeoffShown();
    void twoWindowsTwoScenes();
    void sceneDeletedElsewhere();
    void helpKeys();
    void summaryPageMatchesGolden();

private:
    // Selects a scene in a panel's list and fails the test at once if the panel did not load it.
    void pick(ctSceneEventSynthesis* p, qint64 scene);

    // Owned through a pointer so init can make a new environment and cleanup can destroy it before
    // the next test function.
    std::unique_ptr<TestEnv> env;
    // Keeps the windows a test opens so cleanup can close all of them, however the test ended.
    ToolWindowFixture windows;
    // Ids of the two projects, set in init.
    qint64 alpha = 0, beta = 0;
    // Ids of the scenes set in init: s15 and s21 belong to Alpha, b12 to Beta.
    qint64 s15 = 0, s21 = 0, b12 = 0;
};

void TestSynthesis::init()
{
    env = std::make_unique<TestEnv>();
    // The clock is fixed before the environment starts, so anything read through the modal seam's
    // now() is the same on every run.
    env->modal.clock = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    QVERIFY(env->start());
    registerAllTools();
    alpha = insertIdea(QStringLiteral("Alpha"), QStringLiteral("what if\nAlpha"));
    beta = insertIdea(QStringLiteral("Beta"), QStringLiteral("what if\nBeta"));
    // Alpha is made current before its scenes are added, so a fresh panel lists Alpha's two scenes
    // and Beta's list holds one.
    makeCurrent(alpha);
    s15 = addScene(alpha, 1, 5, QStringLiteral("Hook climax"), 0);
    s21 = addScene(alpha, 2, 1, QStringLiteral("Midpoint"), 1);
    b12 = addScene(beta, 1, 2, QStringLiteral("Beta turn"), 1);
}

void TestSynthesis::cleanup()
{
    // Windows close before the environment goes, so that no window outlives the environment it was
    // opened in.
    windows.closeAll();
    env.reset();
}

void TestSynthesis::pick(ctSceneEventSynthesis* p, qint64 scene)
{
    // Clicks the list row holding this scene id; loading follows from the click alone.
    clickRow(p->ctScenes1->lbScenes, scene);
    QCOMPARE(p->id(), scene);
}

// ---------------------------------------------------------------------------

void TestSynthesis::tileOpensWithoutWrites()
{
    // A non-default value is set before opening, so the test can show that opening leaves it at
    // "2" and frames the tab with model 2.
    run(QStringLiteral("UPDATE SysSettings SET value='2' WHERE caption='SES_Formula'"));
    // A snapshot of every scene row, compared again at the end to prove that opening wrote
    // nothing.
    const Rows before = rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id"));
    wStart start;
    // Opened from the start window's tile, whose name is used as it stands, so the test also
    // covers the path a writer takes.
    auto* w = windows.openByTile<wSceneEventSynthesis>(start, QStringLiteral("ImageViewer7"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Vellumory: Scene Event Synthesis"));
    QVERIFY(QTest::qWaitForWindowExposed(w));
    ctSceneEventSynthesis* p = w->ctSceneEventSynthesis1;

    // An id of 0 means the panel has no scene loaded.
    QCOMPARE(p->id(), 0);
    // Alpha's two scenes, since Alpha is current.
    QCOMPARE(p->ctScenes1->lbScenes->topLevelItemCount(), 2);
    QCOMPARE(p->bntPrintSES->text(), QStringLiteral("Print Scene Event Analysis"));
    QVERIFY(!p->bntPrintSES->isEnabled());
    QCOMPARE(p->ctSceneData1->btnAction->text(), QStringLiteral("Add!"));
    // Six tabs; index 5 is the formula tab, the one whose help key follows the model.
    QCOMPARE(p->tpSES->count(), 6);
    QCOMPARE(p->tpSES->tabText(5), QStringLiteral("Formula"));
    // The default model frames the tab; no scene, so nothing takes input.
    QCOMPARE(p->sesformulaid->currentText(), QStringLiteral("Scene Synopsis"));
    QCOMPARE(p->lblFormulaHeadline->text(),
             QStringLiteral("Describe initial action, progressive complications, turning point and climax"));
    for (vlmTextArea* a : {p->otsaction, p->atstacticglobaprot, p->btsvaluechange, p->tooptionstxt, p->seformula})
        QVERIFY2(a->isReadOnly(), qPrintable(a->objectName()));
    for (vlmTextfield* f : {p->btsvaluefrom, p->btsvalueto})
        QVERIFY2(f->isReadOnly(), qPrintable(f->objectName()));
    for (vlmPopup* popup : {p->tooptions, p->toybna, p->sesformulaid})
        QVERIFY2(!popup->isEnabled(), qPrintable(popup->objectName()));
    // With no scene loaded, the action area shows this guiding text instead of a stored value.
    QCOMPARE(p->otsaction->toPlainText(), QStringLiteral("Describe the actions on the page"));
    // Opening wrote nothing and asked nothing.
    QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id")), before);
    QCOMPARE(setting(), QStringLiteral("2"));
    QVERIFY(env->modal.records.isEmpty());
}

void TestSynthesis::loadingFillsTabsAndTypingStores()
{
    // The scene is filled by SQL before the window opens, so everything shown afterwards comes
    // from loading: tooptions 2 reads "Irreconcilable Goods", toybna 1 reads "Yes, but" and
    // sesformulaid 1 reads "Plotlattice".
    run(QStringLiteral("UPDATE Scenes SET otsaction='They climb', atstacticglobaprot='Hold on', "
                       "btsvaluefrom='fear', btsvalueto='hope', tooptions=2, toybna=1, toybnatxt='Barely', "
                       "sesformulaid=1, seformula='All of it' WHERE id=?"),
        {s15});
    wSceneEventSynthesis* w = windows.open<wSceneEventSynthesis>();
    ctSceneEventSynthesis* p = w->ctSceneEventSynthesis1;
    pick(p, s15);
    // Picking in the panel also moves the program-wide current scene.
    QCOMPARE(Globals::vlm->CurrentSceneID, s15);
    QCOMPARE(p->ctSceneData1->caption->text(), QStringLiteral("Hook climax"));
    // "Update!" instead of "Add!" marks a scene that has been loaded.
    QCOMPARE(p->ctSceneData1->btnAction->text(), QStringLiteral("Update!"));
    QVERIFY(p->bntPrintSES->isEnabled());
    QCOMPARE(p->otsaction->Value(), QStringLiteral("They climb"));
    QCOMPARE(p->atstacticglobaprot->Value(), QStringLiteral("Hold on"));
    QCOMPARE(p->atstacticsceneprot->Value(), QString());
    QCOMPARE(p->btsvaluefrom->text(), QStringLiteral("fear"));
    QCOMPARE(p->btsvalueto->text(), QStringLiteral("hope"));
    QCOMPARE(p->tooptions->currentText(), QStringLiteral("Irreconcilable Goods"));
    QCOMPARE(p->toybna->currentText(), QStringLiteral("Yes, but"));
    QCOMPARE(p->toybnatxt->Value(), QStringLiteral("Barely"));
    QCOMPARE(p->sesformulaid->currentText(), QStringLiteral("Plotlattice"));
    QCOMPARE(p->seformula->Value(), QStringLiteral("All of it"));
    QVERIFY(!p->otsaction->isReadOnly());
    QVERIFY(p->tooptions->isEnabled());

    // Every synthesis field writes what the writer types into the scene's row.
    showPage(p->tpSES, 1);
    // typeInto appends to the text already there ("They climb" becomes "They climb fast"), while
    // retype below replaces it ("hope" becomes "trust"); each field is typed into with its own tab
    // on show.
    typeInto(p->otsaction, QStringLiteral(" fast"));
    showPage(p->tpSES, 2);
    typeInto(p->atstacticsceneprot, QStringLiteral("Bluff"));
    typeInto(p->atstacticglobalant, QStringLiteral("Crush"));
    typeInto(p->atstacticsceneant, QStringLiteral("Wait"));
    showPage(p->tpSES, 3);
    typeInto(p->btsvaluechange, QStringLiteral("Turns"));
    retype(p->btsvalueto, QStringLiteral("trust"));
    showPage(p->tpSES, 4);
    choose(p->tooptions, 1);
    typeInto(p->tooptionstxt, QStringLiteral("Jump or stay"));
    choose(p->toybna, 2);
    showPage(p->tpSES, 5);
    typeInto(p->seformula, QStringLiteral("!"));
    // Traced into the columns of kSceneColumns: choose at index 1 stores tooptions 1, index 2
    // stores toybna 2, and the untouched toybnatxt and sesformulaid keep "Barely" and 1.
    QCOMPARE(rowsOf(QStringLiteral("SELECT ") + kSceneColumns + QStringLiteral(" FROM Scenes WHERE id=?"), {s15}),
             Rows({{QStringLiteral("They climb fast"), QStringLiteral("Hold on"), QStringLiteral("Bluff"),
                    QStringLiteral("Crush"), QStringLiteral("Wait"), QStringLiteral("Turns"), QStringLiteral("fear"),
                    QStringLiteral("trust"), 1, QStringLiteral("Jump or stay"), 2, QStringLiteral("Barely"), 1,
                    QStringLiteral("All of it!")}}));
    // The other scene is untouched.
    QCOMPARE(rowsOf(QStringLiteral("SELECT otsaction, tooptions, sesformulaid FROM Scenes WHERE id=?"), {s21}),
             Rows({{QString(), 0, 0}}));

    // "Five Commandments" on a scene: not built yet, says so.
    showPage(p->tpSES, 1);
    // One box is announced, so the recording modal answers it instead of failing the test, and its
    // text can be read back.
    env->modal.expectBoxes(1);
    click(p->btnCommandments);
    QCOMPARE(env->modal.messages(), QStringList({QStringLiteral("Coming soon!")}));
}

void TestSynthesis::formulaModels_data()
{
    // The scene's stored sesformulaid; an invalid QVariant stands for NULL.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("defaultModel");
    // The index into models below: 0 is the placeholder row, 1 and 2 are the two models.
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("settingAfter");

    // A scene with no model takes the default and stores it. A stored model wins and becomes the
    // default (1 over "2" leaves "1"). An unknown code such as 7 shows the default instead. A
    // default that is no model code ("x", "9") reads 0, and 0 is written back.
    QTest::newRow("no model takes default 1") << QVariant(0) << "1" << 1 << "1";
    QTest::newRow("no model takes default 2") << QVariant(0) << "2" << 2 << "2";
    QTest::newRow("NULL takes the default") << QVariant() << "2" << 2 << "2";
    QTest::newRow("stored 1 becomes default") << QVariant(1) << "2" << 1 << "1";
    QTest::newRow("stored 2 becomes default") << QVariant(2) << "1" << 2 << "2";
    QTest::newRow("unknown stored code shows default") << QVariant(7) << "2" << 2 << "2";
    QTest::newRow("default 0 shows no model") << QVariant(0) << "0" << 0 << "0";
    QTest::newRow("no number as default reads 0") << QVariant(0) << "x" << 0 << "0";
    QTest::newRow("unknown default reads 0") << QVariant(0) << "9" << 0 << "0";
}

void TestSynthesis::formulaModels()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, defaultModel);
    QFETCH(int, shown);
    QFETCH(QString, settingAfter);
    // The scene and the setting are both written before the window opens, so loading is the only
    // thing that can change them.
    setScene(s15, QStringLiteral("sesformulaid"), stored);
    run(QStringLiteral("UPDATE SysSettings SET value=? WHERE caption='SES_Formula'"), {defaultModel});

    wSceneEventSynthesis* w = windows.open<wSceneEventSynthesis>();
    ctSceneEventSynthesis* p = w->ctSceneEventSynthesis1;
    showPage(p->tpSES, 0);
    pick(p, s15);
    // Row 0 keeps the form's texts and layout, which are model 1's.
    const struct {
        const char* item;
        const char* headline;
        const char* recipeStart;
        int recipeHeight, formulaTop, formulaHeight;
        const char* key;
    } models[3] = {
        {"-- Please select --", "What Story Event sums up the scene\u2019s OTS, ATS, and BTS change?",
         "[Ending Value BTS]", 20, 104, 80, ""},
        {"Plotlattice", "What Story Event sums up the scene\u2019s OTS, ATS, and BTS change?", "[Ending Value BTS]", 20,
         104, 80, "SES_FormulaPL"},
        {"Scene Synopsis", "Describe initial action, progressive complications, turning point and climax",
         "When the POV-Avatar", 40, 124, 60, "SES_FormulaEV"},
    };
    // The expected entry for the row this case should show.
    const auto& m = models[shown];
    QCOMPARE(p->sesformulaid->currentText(), QString::fromUtf8(m.item));
    QCOMPARE(p->lblFormulaHeadline->text(), QString::fromUtf8(m.headline));
    QVERIFY(p->lblFormulaReceipt->text().startsWith(QLatin1String(m.recipeStart)));
    // Traced through both models: the recipe label grows from 20 to 40 pixels, and the formula
    // area moves from y 104 to 124 and shrinks from 80 to 60. Both keep the label's top at 72,
    // since 72 + 20 + 12 = 104 and 72 + 40 + 12 = 124.
    QCOMPARE(p->lblFormulaReceipt->height(), m.recipeHeight);
    QCOMPARE(p->seformula->y(), m.formulaTop);
    // The model's height, to whole lines.
    QVERIFY(qAbs(p->seformula->height() - m.formulaHeight) < WholeLines::lineHeight(p->seformula));
    // The 12-pixel gap between the recipe and the text area holds whatever the model.
    QCOMPARE(p->seformula->y(), p->lblFormulaReceipt->y() + p->lblFormulaReceipt->height() + 12);
    // The model shown is the scene's and the program's default; the other
    // scene is not written.
    QCOMPARE(setting(), settingAfter);
    // The scene now stores the code on show, so a NULL or an unknown 7 has been rewritten to the
    // default.
    QCOMPARE(cell(QStringLiteral("Scenes"), QStringLiteral("sesformulaid"), s15), QVariant(shown));
    QCOMPARE(cell(QStringLiteral("Scenes"), QStringLiteral("sesformulaid"), s21), QVariant(0));
    // The tab's key follows the model.
    showPage(p->tpSES, 5);
    // The formula tab's help key names the model on show; for the placeholder it is empty.
    QCOMPARE(w->ctHTML1->fld(), QString::fromLatin1(m.key));
    QVERIFY(env->modal.records.isEmpty());
}

void TestSynthesis::loadingStoresWhatItShows_data()
{
    // Three stored codes, in the order of the UPDATE's placeholders in the test below.
    QTest::addColumn<QVariantList>("stored"); // tooptions, toybna, sesformulaid
    QTest::addColumn<QString>("defaultModel");
    QTest::addColumn<QVariantList>("after");
    QTest::addColumn<QString>("settingAfter");

    // An unknown formula code is replaced, but an unknown tradeoff code such as 7 is kept, and a
    // NULL tradeoff becomes 0. A scene's model 2 overrides a default of "1", and " 2" is written
    // back as "2".
    QTest::newRow("all held: nothing changes") << QVariantList{2, 1, 2} << "2" << QVariantList{2, 1, 2} << "2";
    QTest::newRow("scene held, default follows") << QVariantList{2, 1, 2} << "1" << QVariantList{2, 1, 2} << "2";
    QTest::newRow("NULL tradeoff takes what is shown")
        << QVariantList{QVariant(), 1, 1} << "1" << QVariantList{0, 1, 1} << "1";
    QTest::newRow("unknown tradeoff code kept") << QVariantList{7, 1, 1} << "1" << QVariantList{7, 1, 1} << "1";
    QTest::newRow("default written as a plain number") << QVariantList{2, 1, 2} << " 2" << QVariantList{2, 1, 2} << "2";
}

void TestSynthesis::loadingStoresWhatItShows()
{
    QFETCH(QVariantList, stored);
    QFETCH(QString, defaultModel);
    QFETCH(QVariantList, after);
    QFETCH(QString, settingAfter);
    run(QStringLiteral("UPDATE Scenes SET tooptions=?, toybna=?, sesformulaid=? WHERE id=?"),
        stored + QVariantList{s15});
    run(QStringLiteral("UPDATE SysSettings SET value=? WHERE caption='SES_Formula'"), {defaultModel});
    // This test needs only the panel, so the window pointer is not kept.
    ctSceneEventSynthesis* p = windows.open<wSceneEventSynthesis>()->ctSceneEventSynthesis1;
    pick(p, s15);
    // The scene and the default hold the codes shown, however they were
    // stored before; the other scene is not written.
    QCOMPARE(rowsOf(QStringLiteral("SELECT tooptions, toybna, sesformulaid FROM Scenes WHERE id=?"), {s15}),
             Rows({after}));
    QCOMPARE(setting(), settingAfter);
    QCOMPARE(rowsOf(QStringLiteral("SELECT tooptions, toybna, sesformulaid FROM Scenes WHERE id=?"), {s21}),
             Rows({{0, 0, 0}}));
    QVERIFY(env->modal.records.isEmpty());
}

void TestSynthesis::writerChoosesModel()
{
    // Model 1 is stored first, so the choice of model 2 below is a change both in the scene and in
    // the default.
    setScene(s15, QStringLiteral("sesformulaid"), 1);
    wSceneEventSynthesis* w = windows.open<wSceneEventSynthesis>();
    ctSceneEventSynthesis* p = w->ctSceneEventSynthesis1;
    pick(p, s15);
    showPage(p->tpSES, 5);
    // A choice writes the scene's code and the program's default at once, and moves the recipe and
    // text area to model 2's layout at x 20, width 684.
    choose(p->sesformulaid, 2);
    QCOMPARE(cell(QStringLiteral("Scenes"), QStringLiteral("sesformulaid"), s15), QVariant(2));
    QCOMPARE(setting(), QStringLiteral("2"));
    QCOMPARE(p->lblFormulaReceipt->height(), 40);
    QCOMPARE(p->seformula->geometry(), QRect(20, 124, 684, 60));
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("SES_FormulaEV"));
    // The next scene without a model takes the default and stores it.
    pick(p, s21);
    QCOMPARE(p->sesformulaid->currentText(), QStringLiteral("Scene Synopsis"));
    QCOMPARE(cell(QStringLiteral("Scenes"), QStringLiteral("sesformulaid"), s21), QVariant(2));
    // Back to model 1: the recipe and the text area move back.
    choose(p->sesformulaid, 1);
    QCOMPARE(p->lblFormulaReceipt->height(), 20);
    QCOMPARE(p->seformula->geometry(), QRect(20, 104, 684, 80));
    QCOMPARE(setting(), QStringLiteral("1"));
    // The placeholder: no model in the scene, none as the default; the
    // labels keep the last model and the explanation empties.
    choose(p->sesformulaid, 2);
    // The placeholder writes 0 to the loaded scene s21 and to the default, while s15 keeps the 2
    // it took before.
    pickRow(p->sesformulaid, 0);
    QCOMPARE(cell(QStringLiteral("Scenes"), QStringLiteral("sesformulaid"), s21), QVariant(0));
    QCOMPARE(setting(), QStringLiteral("0"));
    QCOMPARE(p->lblFormulaHeadline->text(),
             QStringLiteral("Describe initial action, progressive complications, turning point and climax"));
    QCOMPARE(p->seformula->geometry(), QRect(20, 124, 684, 60));
    QCOMPARE(w->ctHTML1->fld(), QString());
    QCOMPARE(cell(QStringLiteral("Scenes"), QStringLiteral("sesformulaid"), s15), QVariant(2));
    QVERIFY(env->modal.records.isEmpty());
}

void TestSynthesis::addedSceneTakesDefaultModel()
{
    // A default of 2 is set first, so the new scene must show and store model 2 rather than a
    // value taken from the form.
    run(QStringLiteral("UPDATE SysSettings SET value='2' WHERE caption='SES_Formula'"));
    wSceneEventSynthesis* w = windows.open<wSceneEventSynthesis>();
    ctSceneEventSynthesis* p = w->ctSceneEventSynthesis1;
    ctSceneData* data = p->ctSceneData1;
    // Fills the scene data tab's caption and two popups before "Add!"; the new row is found
    // afterwards by that caption.
    retype(data->caption, QStringLiteral("Fresh"));
    choose(data->popQuadrant, 3);
    choose(data->popCommandment, 2);
    click(data->btnAction);
    const qint64 fresh = value(QStringLiteral("SELECT id FROM Scenes WHERE caption='Fresh'")).toLongLong();
    QVERIFY(fresh > 0);
    // The new scene is loaded, shows the default model and stores it.
    QCOMPARE(p->id(), fresh);
    QCOMPARE(data->btnAction->text(), QStringLiteral("Update!"));
    QCOMPARE(p->sesformulaid->currentText(), QStringLiteral("Scene Synopsis"));
    QCOMPARE(cell(QStringLiteral("Scenes"), QStringLiteral("sesformulaid"), fresh), QVariant(2));
    QVERIFY(!p->otsaction->isReadOnly());
    QVERIFY(env->modal.records.isEmpty());
}

void TestSynthesis::projectSwitchEmptiesPanel()
{
    setScene(s15, QStringLiteral("otsaction"), QStringLiteral("They climb"));
    wSceneEventSynthesis* w = windows.open<wSceneEventSynthesis>();
    ctSceneEventSynthesis* p = w->ctSceneEventSynthesis1;
    pick(p, s15);
    showPage(p->tpSES, 1);
    // A snapshot of the rows, the setting and the count of UPDATEs, all checked after the switch
    // and the typing.
    const Rows before = rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id"));
    const QString settingBefore = setting();
    const quint64 writes = BoundSql::updateCount();

    env->modal.expectBoxes(1); // the tab warning: the panel has no scene now
    // Switching to Beta unloads the scene; tab 1 is on show, so the switch raises the no-scene tab
    // warning announced above.
    choose(p->ctChooseIdea1->popIdea, p->ctChooseIdea1->popIdea->findText(QStringLiteral("Beta")));
    env->modal.clear();
    QCOMPARE(p->id(), 0);
    QCOMPARE(p->ctScenes1->projectId(), beta);
    QCOMPARE(p->ctScenes1->lbScenes->topLevelItemCount(), 1);
    QCOMPARE(p->otsaction->toPlainText(), QStringLiteral("Describe the actions on the page"));
    QVERIFY(p->otsaction->isReadOnly());
    QVERIFY(!p->bntPrintSES->isEnabled());
    QCOMPARE(p->ctSceneData1->caption->text(), QString());
    QCOMPARE(p->ctSceneData1->btnAction->text(), QStringLiteral("Add!"));
    // Typing now stores nothing anywhere.
    QTest::keyClicks(p->otsaction, QStringLiteral("lost"));
    QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM Scenes ORDER BY id")), before);
    QCOMPARE(setting(), settingBefore);
    QCOMPARE(BoundSql::updateCount(), writes);

    // Without a scene: the tab warning, and the button's answer is the same.
    const QStringList warning{QStringLiteral("Please add or select a scene before entering informations")};
    env->modal.clear();
    // Showing a synthesis tab without a scene warns once, with an explanation that typed data will
    // not be saved.
    env->modal.expectBoxes(1);
    showPage(p->tpSES, 2);
    QCOMPARE(env->modal.messages(), warning);
    QCOMPARE(env->modal.records.first().explanation, QStringLiteral("If you enter data now, it will not be saved."));
    env->modal.clear();
    // Two boxes: showing tab 1 warns once, and the Five Commandments button gives the same warning
    // when there is no scene.
    env->modal.expectBoxes(2);
    showPage(p->tpSES, 1);
    click(p->btnCommandments);
    QCOMPARE(env->modal.messages(), warning + warning);
    env->modal.clear();
    showPage(p->tpSES, 0); // the scene data tab takes no warning
    QVERIFY(env->modal.records.isEmpty());
}

void TestSynthesis::updateKeepsTradeoffShown()
{
    // Both tradeoff codes are set so that their texts can be seen to stay after the scene is let
    // go.
    setScene(s15, QStringLiteral("tooptions"), 2);
    setScene(s15, QStringLiteral("toybna"), 1);
    wSceneEventSynthesis* w = windows.open<wSceneEventSynthesis>();
    ctSceneEventSynthesis* p = w->ctSceneEventSynthesis1;
    pick(p, s15);
    QCOMPARE(p->tooptions->currentText(), QStringLiteral("Irreconcilable Goods"));
    const quint64 writes = BoundSql::updateCount();

    // "Update!" with nothing changed: no scene now, the tradeoff rows stay
    // on show and take no input; nothing is written over them.
    click(p->ctSceneData1->btnAction);
    QCOMPARE(p->id(), 0);
    QCOMPARE(p->tooptions->currentText(), QStringLiteral("Irreconcilable Goods"));
    QCOMPARE(p->toybna->currentText(), QStringLiteral("Yes, but"));
    QVERIFY(!p->tooptions->isEnabled());
    QVERIFY(!p->toybna->isEnabled());
    QCOMPARE(BoundSql::updateCount(), writes);
    QCOMPARE(rowsOf(QStringLiteral("SELECT tooptions, toybna FROM Scenes WHERE id=?"), {s15}), Rows({{2, 1}}));

    // The next scene shows its own.
    pick(p, s21);
    // s21's codes are 0, so both popups go back to their placeholder row; the texts left over from
    // s15 do not stay.
    QCOMPARE(p->tooptions->currentText(), QStringLiteral("-- Please select --"));
    QCOMPARE(p->toybna->currentText(), QStringLiteral("-- Please select --"));
    pick(p, s15);
    QCOMPARE(p->tooptions->currentText(), QStringLiteral("Irreconcilable Goods"));
    QVERIFY(env->modal.records.isEmpty());
}

void TestSynthesis::twoWindowsTwoScenes()
{
    setScene(s15, QStringLiteral("sesformulaid"), 1);
    setScene(s21, QStringLiteral("sesformulaid"), 2);
    wSceneEventSynthesis* w1 = windows.open<wSceneEventSynthesis>();
    wSceneEventSynthesis* w2 = windows.open<wSceneEventSynthesis>();
    ctSceneEventSynthesis* p1 = w1->ctSceneEventSynthesis1;
    ctSceneEventSynthesis* p2 = w2->ctSceneEventSynthesis1;
    // Each panel keeps its own scene, while the program-wide current scene follows the last pick,
    // s21.
    pick(p1, s15);
    pick(p2, s21);
    QCOMPARE(Globals::vlm->CurrentSceneID, s21);

    showPage(p1->tpSES, 1);
    showPage(p2->tpSES, 1);
    // A window is activated before each typing, so the keystrokes land in that window's panel and
    // write only its scene.
    QVERIFY(activate(w1));
    typeInto(p1->otsaction, QStringLiteral("one"));
    QVERIFY(activate(w2));
    typeInto(p2->otsaction, QStringLiteral("two"));
    QVERIFY(activate(w1));
    showPage(p1->tpSES, 4);
    choose(p1->toybna, 2);
    // s15 gets "one" and toybna 2 from its own window; s21 gets "two" and keeps toybna 0, so a
    // choice in one window never reaches the other's scene.
    QCOMPARE(
        rowsOf(QStringLiteral("SELECT id, otsaction, toybna FROM Scenes WHERE id IN (?, ?) ORDER BY id"), {s15, s21}),
        Rows({{s15, QStringLiteral("one"), 2}, {s21, QStringLiteral("two"), 0}}));

    // A third window opens with no scene and writes no model anywhere.
    wSceneEventSynthesis* w3 = windows.open<wSceneEventSynthesis>();
    QCOMPARE(w3->ctSceneEventSynthesis1->id(), 0);
    QCOMPARE(rowsOf(QStringLiteral("SELECT sesformulaid FROM Scenes WHERE id IN (?, ?) ORDER BY id"), {s15, s21}),
             Rows({{1}, {2}}));
    QCOMPARE(p1->id(), s15);
    QCOMPARE(p2->id(), s21);
    QVERIFY(activate(w2));
    typeInto(p2->otsaction, QStringLiteral("!"));
    QCOMPARE(cell(QStringLiteral("Scenes"), QStringLiteral("otsaction"), s21), QVariant("two!"));
    QCOMPARE(cell(QStringLiteral("Scenes"), QStringLiteral("otsaction"), s15), QVariant("one"));
}

void TestSynthesis::sceneDeletedElsewhere()
{
    wSceneEventSynthesis* w = windows.open<wSceneEventSynthesis>();
    ctSceneEventSynthesis* p = w->ctSceneEventSynthesis1;
    pick(p, s15);
    showPage(p->tpSES, 1);
    // The row is deleted behind the panel's back while its scene is still loaded.
    run(QStringLiteral("DELETE FROM Scenes WHERE id=?"), {s15});
    // The first keystroke finds no row: said once, and the panel lets go.
    env->modal.expectBoxes(1);
    // The first keystroke finds no row: one box says so, the panel lets go, and the list shows
    // only s21. No row stores the typed "x".
    QTest::keyClicks(p->otsaction, QStringLiteral("x"));
    QVERIFY(env->modal.messages().first().contains(QLatin1String("no longer in the database")));
    QCOMPARE(p->id(), 0);
    QVERIFY(p->otsaction->isReadOnly());
    QCOMPARE(p->ctScenes1->lbScenes->topLevelItemCount(), 1);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Scenes WHERE otsaction<>''")), QVariant(0));
}

void TestSynthesis::helpKeys()
{
    wSceneEventSynthesis* w = windows.open<wSceneEventSynthesis>();
    ctSceneEventSynthesis* p = w->ctSceneEventSynthesis1;
    pick(p, s15);
    // Help keys indexed by tab. Tab 5's key is that of the model the scene shows, here
    // Plotlattice.
    const QStringList keys{QStringLiteral("SES_SceneData"), QStringLiteral("SES_OTS"),
                           QStringLiteral("SES_ATS"),       QStringLiteral("SES_BTS"),
                           QStringLiteral("SES_Tradeoff"),  QStringLiteral("SES_FormulaPL")};
    // Tab 0 is visited last, so its key is seen set by a change of tab and not only from the
    // start.
    for (int i : {1, 2, 3, 4, 5, 0}) {
        showPage(p->tpSES, i);
        QCOMPARE(w->ctHTML1->fld(), keys.at(i));
    }
    // The scene list's key goes out without changing the panel's own.
    hover(p->ctScenes1);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("SES_Scenes"));
    QCOMPARE(p->fld(), QStringLiteral("SES_SceneData"));
    hover(p->tpSES);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("SES_SceneData"));
    // The model popup raises its model's key.
    hover(p->sesformulaid);
    QCOMPARE(w->ctHTML1->fld(), QStringLiteral("SES_FormulaPL"));
    // Every key the panel declares must have help content in the dictionary.
    for (const QString& key : p->HelpKeys())
        QVERIFY2(
            !value(QStringLiteral("SELECT defContent FROM Dictionary WHERE fldName=?"), {key}).toString().isEmpty(),
            qPrintable(key));
    QVERIFY(env->modal.records.isEmpty());
}

void TestSynthesis::summaryPageMatchesGolden()
{
    // The scene's text holds line breaks and an ampersand, so the page is compared as it renders
    // such values.
    run(QStringLiteral("UPDATE Scenes SET otsaction=?, atstacticglobaprot='Hold on', atstacticsceneprot='Bluff', "
                       "atstacticglobalant='Crush', atstacticsceneant='Wait', btsvaluechange='Fear turns', "
                       "btsvaluefrom='fear', btsvalueto='hope & trust', tooptions=1, tooptionstxt='Jump\nor stay', "
                       "toybna=2, toybnatxt='Falls', sesformulaid=2, seformula='When A\nthen B' WHERE id=?"),
        {QStringLiteral("They climb\nthe mast"), s21});
    wSceneEventSynthesis* w = windows.open<wSceneEventSynthesis>();
    ctSceneEventSynthesis* p = w->ctSceneEventSynthesis1;
    pick(p, s21);

    // Collects each page the panel prints and its title, for the comparisons below.
    Printed printed;
    click(p->bntPrintSES);
    // The same scene out of the Foolscap: only its sentence changes.
    env->modal.expectBoxes(1); // "Remove" from the Foolscap
    clickBox(p->ctSceneData1->cbFoolscapScene);
    env->modal.clear();
    QVERIFY(!p->ctSceneData1->cbFoolscapScene->isChecked());
    click(p->bntPrintSES);
    QCOMPARE(printed.titles, QStringList({QStringLiteral("Print Scene Event Synthesis"),
                                          QStringLiteral("Print Scene Event Synthesis")}));
    VLM_COMPARE_GOLDEN(
        printed.pages.at(0), QStringLiteral(VLM_FIXTURES "/scene_event_synthesis_page.html"),
        {{QStringLiteral("@css"), Pages::StyleBlock()}, {QStringLiteral("@copyright"), Pages::CreditFooter()}});
    // The second page must be the first with only the Foolscap sentence changed.
    QString other = printed.pages.at(0);
    other.replace(QStringLiteral("This is a scene in the Foolscap"),
                  QStringLiteral("This is no scene in the Foolscap"));
    QCOMPARE(printed.pages.at(1), other);
}

QTEST_MAIN(TestSynthesis)
#include "test_synthesis.moc"
