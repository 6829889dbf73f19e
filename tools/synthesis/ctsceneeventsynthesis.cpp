#include "ctsceneeventsynthesis.h"

#include "boundsql.h"
#include "database.h"
#include "formparts.h"
#include "globals.h"
#include "synthesispage.h"
#include "vellumory.h"
#include "vlmpopup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString kPleaseSelect = QStringLiteral("-- Please select --");
const QString kFormulaSetting = QStringLiteral("SES_Formula");

// The help keys of the tabs; the "Formula" tab follows the model shown.
const char* const kTabKeys[5] = {"SES_SceneData", "SES_OTS", "SES_ATS", "SES_BTS", "SES_Tradeoff"};

// Tab pages start about 440 below the panel's top: the form's places are
// given in panel coordinates, minus this and the page's left edge.
constexpr int kPageTop = 440;
constexpr int kPageLeft = 20;
QRect onPage(int x, int y, int w, int h)
{
    return QRect(x - kPageLeft, y - kPageTop, w, h);
}

const ctSceneEventSynthesis::FormulaModel kModels[2] = {
    {QStringLiteral("What Story Event sums up the scene\u2019s OTS, ATS, and BTS change?"),
     QStringLiteral("[Ending Value BTS] results when [POV-avatar performs ATS Essential Tactic] by [Climax OTS] "
                    "despite [Tradeoff]."),
     20, 80, QStringLiteral("SES_FormulaPL")},
    {QStringLiteral("Describe initial action, progressive complications, turning point and climax"),
     QStringLiteral("When the POV-Avatar has/does/wants/gets A, he experiences/tries/learns B, only to discover that C "
                    "now happens; and he must respond by doing D."),
     40, 60, QStringLiteral("SES_FormulaEV")},
};

} // namespace

const ctSceneEventSynthesis::FormulaModel* ctSceneEventSynthesis::Model(qint64 code)
{
    return code == 1 || code == 2 ? &kModels[code - 1] : nullptr;
}

qint64 ctSceneEventSynthesis::SysFormulaModel()
{
    if (!Globals::db || !Globals::db->isOpen())
        return 0;
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM SysSettings WHERE caption=?"),
                                              {kFormulaSetting});
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        return 0;
    }
    if (r.isEmpty())
        return 0;
    // The last row holds; a value that is no row's code reads as 0, no
    // model (the placeholder row), rather than leaving the popup blank.
    const qint64 code = r.text(r.size() - 1, QStringLiteral("value")).trimmed().toLongLong();
    return Model(code) ? code : 0;
}

ctSceneEventSynthesis::ctSceneEventSynthesis(QWidget* parent)
    : ctScenePanel(QStringLiteral("ctSceneEventSynthesis"), QSize(764, 680), parent)
{
    buildForm();

    for (vlmPopup* popup : {tooptions, toybna, sesformulaid}) {
        popup->Event_Opening();
        popup->ClearField(0);
    }

    connect(sesformulaid, &vlmPopup::SelectionChanged, this, &ctSceneEventSynthesis::sesformulaid_SelectionChanged);
    connect(btnCommandments, &QPushButton::clicked, this, &ctSceneEventSynthesis::btnCommandments_Pressed);
    connect(bntPrintSES, &QPushButton::clicked, this, &ctSceneEventSynthesis::bntPrintSES_Pressed);
    sesformulaid->installEventFilter(this);

    QStringList keys;
    for (const char* key : kTabKeys)
        keys << QLatin1String(key);
    for (const FormulaModel& m : kModels)
        keys << m.helpKey;
    declareHelpKeys(keys);

    // Nothing is written at opening.
    openScenePanel();
}

ctSceneEventSynthesis::~ctSceneEventSynthesis()
{
    // The children go after this part of the panel: a selection change
    // while they are taken down must not reach it.
    sesformulaid->disconnect(this);
}

void ctSceneEventSynthesis::buildForm()
{
    setUpForm();
    buildHeader(QStringLiteral("Scene Event Synthesis"),
                QStringLiteral("Summing up the change: OTS On-The-Surface, ATS Above-The-Surface and BTS "
                               "Beyond-The-Surface"));

    // Tab 0 "Scene data".
    tpSES = buildSceneTabs(QStringLiteral("Scene Event Synthesis"), QRect(0, 384, 764, 296), QStringLiteral("tpSES"),
                           QStringLiteral("Print Scene Event Analysis"), onPage(40, 452, 0, 0).topLeft());
    const auto page = [this](const char* name, const QString& caption) {
        return FormParts::addPage(tpSES, QString::fromLatin1(name), caption);
    };

    // Tab 1 "OTS On the surface".
    QWidget* ots = page("pageOTS", QStringLiteral("OTS On the surface"));
    Label3 = FormParts::label(ots, "Label3", QStringLiteral(" What are the avatars literally doing?"),
                              onPage(40, 452, 500, 20));
    btnCommandments = FormParts::button(ots, "btnCommandments", QStringLiteral("Five Commandments"),
                                        onPage(564, 450, 160, 22));
    otsaction = makeArea(ots, "otsaction", QStringLiteral("Describe the actions on the page"),
                         onPage(40, 480, 684, 137));

    // Tab 2 "ATS Above the surface".
    QWidget* ats = page("pageATS", QStringLiteral("ATS Above the surface"));
    Label4 = FormParts::label(
        ats, "Label4",
        QStringLiteral("What is the essential tactic of the avatars that is linked to a universal "
                       "human value?"),
        onPage(40, 452, 684, 20));
    // A box for each side, its global tactic above the one in the scene.
    const auto tactics = [&](const char* name, const QString& caption, int left, const char* global, const char* scene,
                             vlmTextArea** globalArea, vlmTextArea** sceneArea) {
        QGroupBox* box = FormParts::group(ats, QString::fromLatin1(name), caption, onPage(left, 478, 336, 137));
        *globalArea = makeArea(box, global, QStringLiteral("Global"), QRect(20, 26, 296, 43));
        *sceneArea = makeArea(box, scene, QStringLiteral("Scene"), QRect(20, 80, 296, 43));
        return box;
    };
    gbProtagonist = tactics("gbProtagonist", QStringLiteral("Protagonist"), 40, "atstacticglobaprot",
                            "atstacticsceneprot", &atstacticglobaprot, &atstacticsceneprot);
    gbAntagonist = tactics("gbAntagonist", QStringLiteral("Antagonist"), 388, "atstacticglobalant", "atstacticsceneant",
                           &atstacticglobalant, &atstacticsceneant);

    // Tab 3 "BTS Beyond the surface".
    QWidget* bts = page("pageBTS", QStringLiteral("BTS Beyond the surface"));
    Label5 = FormParts::label(bts, "Label5",
                              QStringLiteral("What universal human values have changed for one or more avatars in the "
                                             "scene?"),
                              onPage(40, 452, 684, 20));
    btsvaluechange = makeArea(bts, "btsvaluechange",
                              QStringLiteral("Describe what happens in connection with the core value of your global "
                                             "genre."),
                              onPage(40, 478, 684, 108));
    Label8 = FormParts::label(bts, "Label8", QStringLiteral("From"), onPage(40, 596, 44, 22));
    btsvaluefrom = makeField(bts, "btsvaluefrom", QStringLiteral("Value after inciting incident"),
                             onPage(88, 596, 301, 22));
    Label9 = FormParts::label(bts, "Label9", QStringLiteral("to"), onPage(397, 596, 20, 22));
    btsvalueto = makeField(bts, "btsvalueto", QStringLiteral("Value at the end of the scene"),
                           onPage(423, 596, 301, 22));

    // Tab 4 "Tradeoff".
    QWidget* tradeoff = page("pageTradeoff", QStringLiteral("Tradeoff"));
    // Two columns alike: the question, the choice and its description.
    const auto tradeoffColumn = [&](int left, QLabel** question, const char* questionName, const QString& text,
                                    vlmPopup** choice, const char* choiceName, const QStringList& rows,
                                    vlmTextArea** description, const char* descriptionName, const QString& hint) {
        *question = FormParts::label(tradeoff, questionName, text, onPage(left, 452, 336, 20));
        *choice = makePopup(tradeoff, choiceName, QStringList{kPleaseSelect} + rows, onPage(left, 476, 336, 22));
        *description = makeArea(tradeoff, descriptionName, hint, onPage(left, 506, 336, 107));
    };
    tradeoffColumn(40, &Label13, "Label13", QStringLiteral("Crisis options for the POV-avatar:"), &tooptions,
                   "tooptions", {QStringLiteral("Best Bad Choice"), QStringLiteral("Irreconcilable Goods")},
                   &tooptionstxt, "tooptionstxt", QStringLiteral("Describe the options"));
    tradeoffColumn(388, &Label14, "Label14", QStringLiteral("Essential Tactic fulfilled?"), &toybna, "toybna",
                   {QStringLiteral("Yes, but"), QStringLiteral("No, and")}, &toybnatxt, "toybnatxt",
                   QStringLiteral("Describe how the Essential Tactic was fulfilled (Yes, but) or failed (No, and)"));

    // Tab 5 "Formula".
    QWidget* formula = page("pageFormula", QStringLiteral("Formula"));
    sesformulaid = makePopup(formula, "sesformulaid",
                             {kPleaseSelect, QStringLiteral("Plotlattice"), QStringLiteral("Scene Synopsis")},
                             onPage(40, 456, 264, 22));
    // The form starts with the first model's texts and layout.
    lblFormulaHeadline = FormParts::label(formula, "lblFormulaHeadline", kModels[0].headline, onPage(40, 485, 684, 20));
    lblFormulaReceipt = FormParts::label(formula, "lblFormulaReceipt", kModels[0].recipe, onPage(40, 512, 684, 20));
    lblFormulaReceipt->setWordWrap(true);
    lblFormulaReceipt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    seformula = makeArea(formula, "seformula", QStringLiteral("Use the formula above to synthesize the scene event"),
                         onPage(40, 544, 684, 80));

    // Every field of the tabs writes to the scene the panel shows.
    bindToScene();
    tpSES->setCurrentIndex(0);
    buildSceneList(QRect(0, 241, 764, 131));
}

// ---- Help keys --------------------------------------------------------------

void ctSceneEventSynthesis::SelectHelptext()
{
    const int tab = tpSES->currentIndex();
    if (tab == 5)
        GetFormulaHelp();
    else if (tab >= 0 && tab < 5)
        setFld(QLatin1String(kTabKeys[tab]));
}

void ctSceneEventSynthesis::GetFormulaHelp()
{
    const int row = sesformulaid->currentIndex();
    if (row < 0)
        return;
    const FormulaModel* model = Model(sesformulaid->RowTag(row));
    setFld(model ? model->helpKey : QString());
}

bool ctSceneEventSynthesis::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && watched == sesformulaid)
        GetFormulaHelp();
    return ctScenePanel::eventFilter(watched, event);
}

// ---- Formula models ---------------------------------------------------------

void ctSceneEventSynthesis::layoutFormula()
{
    QRect recipe = lblFormulaReceipt->geometry();
    QRect area = seformula->geometry();
    area.moveTop(recipe.bottom() + 1 + 12);
    seformula->setGeometry(area);
}

void ctSceneEventSynthesis::showModel(qint64 code)
{
    ++m_quiet;
    ++m_modelFollows;
    sesformulaid->displayData = true;
    sesformulaid->setCurrentIndex(vlmPopup::FindRowByTag(sesformulaid, code));
    sesformulaid->displayData = false;
    --m_modelFollows;
    // Once, whether the row changed or was shown already (no signal then).
    sesformulaid_SelectionChanged(sesformulaid->currentIndex());
    --m_quiet;
}

void ctSceneEventSynthesis::sesformulaid_SelectionChanged(int index)
{
    if (m_modelFollows > 0)
        return;
    const qint64 code = index < 0 ? 0 : sesformulaid->RowTag(index);
    const FormulaModel* model = Model(code);
    GetFormulaHelp();
    if (model) {
        lblFormulaHeadline->setText(model->headline);
        lblFormulaReceipt->setText(model->recipe);
        QRect recipe = lblFormulaReceipt->geometry();
        recipe.setHeight(model->recipeHeight);
        lblFormulaReceipt->setGeometry(recipe);
        QRect area = seformula->geometry();
        area.setHeight(model->formulaHeight);
        seformula->setGeometry(area);
    }
    layoutFormula();
    // The writer's choice becomes the default (the popup has stored it in
    // the scene already); the placeholder makes it 0, no model. What the
    // program shows is stored once per scene loaded (storeDisplayed), and
    // nothing while no scene is shown.
    if (m_quiet > 0 || index < 0 || id() <= 0 || !Globals::db || !Globals::db->isOpen())
        return;
    Database& db = *Globals::db;
    // The setting is read and updated by key, never inserted.
    if (!db.exec(QStringLiteral("UPDATE SysSettings SET value=? WHERE caption=?"),
                 {QString::number(code), kFormulaSetting}))
        Globals::ShowDBError(db.lastError());
}

// ---- Scene state ------------------------------------------------------------

void ctSceneEventSynthesis::showNoScene()
{
    // The tradeoff pop-ups keep the rows they show (the scene stores them
    // already); without a scene they take no input.
    const int options = tooptions->currentIndex();
    const int ybna = toybna->currentIndex();
    ++m_modelFollows;
    clearSceneFields();
    ++m_quiet;
    // With no row the fields show their hints and take no input.
    DisplayVLMData();
    --m_quiet;
    --m_modelFollows;
    tooptions->ClearField(options);
    toybna->ClearField(ybna);
    // The default model frames the tab; nothing is written.
    showModel(SysFormulaModel());
}

void ctSceneEventSynthesis::loadScene()
{
    ++m_quiet;
    ++m_modelFollows;
    DisplayVLMData();
    --m_modelFollows;
    --m_quiet;
    // A scene without a model, or with one unknown here, takes the default.
    const int row = sesformulaid->currentIndex();
    const qint64 stored = row < 0 ? 0 : sesformulaid->RowTag(row);
    showModel(Model(stored) ? stored : SysFormulaModel());
    bool vanished = false;
    if (!storeDisplayed(&vanished) && vanished)
        sceneVanished();
}

bool ctSceneEventSynthesis::storeDisplayed(bool* vanished)
{
    *vanished = false;
    if (id() <= 0 || !Globals::db || !Globals::db->isOpen())
        return false;
    Database& db = *Globals::db;
    const auto shown = [](const vlmPopup* popup) {
        return popup->currentIndex() < 0 ? qint64(-1) : popup->RowTag(popup->currentIndex());
    };
    const qint64 model = shown(sesformulaid);
    // A scene shown before holds what it shows and the default is already
    // its model: nothing to write, no commit to wait for. A scene that is
    // gone takes the write below, which says so.
    const QueryResult held = db.select(
        QStringLiteral("SELECT (SELECT count(*) FROM Scenes WHERE id=?4 AND (?1<0 OR tooptions IS ?1) AND "
                       "(?2<0 OR toybna IS ?2) AND sesformulaid IS ?3) AS same, "
                       "(SELECT count(*) FROM SysSettings WHERE caption=?5 AND value IS NOT ?6) AS stale"),
        {shown(tooptions), shown(toybna), model, id(), kFormulaSetting, QString::number(model)});
    if (held.ok && held.integer(0, QStringLiteral("same")) == 1 && held.integer(0, QStringLiteral("stale")) == 0)
        return true;
    Transaction tx(db);
    if (!tx.ok()) {
        Globals::ShowDBError(db.lastError());
        return false;
    }
    // A pop-up that shows no row (an unknown stored code) keeps its value.
    const bool stored = db.exec(
        QStringLiteral("UPDATE Scenes SET tooptions=CASE WHEN ?1<0 THEN tooptions ELSE ?1 END, "
                       "toybna=CASE WHEN ?2<0 THEN toybna ELSE ?2 END, sesformulaid=?3 WHERE id=?4"),
        {shown(tooptions), shown(toybna), model, id()});
    if (stored && db.changes() == 0) {
        tx.rollback();
        *vanished = true;
        Globals::ShowDBError(BoundSql::rowVanishedText());
        return false;
    }
    const bool ok = stored && db.exec(QStringLiteral("UPDATE SysSettings SET value=? WHERE caption=?"),
                                      {QString::number(model), kFormulaSetting});
    if (!ok || !tx.commit()) {
        const QString error = db.lastError();
        tx.rollback();
        Globals::ShowDBError(error);
        return false;
    }
    return true;
}

void ctSceneEventSynthesis::btnCommandments_Pressed()
{
    if (id() == 0)
        warnNoScene();
    else
        Globals::PlainBox(QStringLiteral("Coming soon!"));
}

// ---- Page -------------------------------------------------------------------

void ctSceneEventSynthesis::bntPrintSES_Pressed()
{
    Globals::CallPrint(QStringLiteral("Print Scene Event Synthesis"), SynthesisPage::Build(*this));
}
