#include "ctsceneeventsynthesis.h"

#include "boundsql.h"
#include "ctchooseidea.h"
#include "ctscenedata.h"
#include "ctscenes.h"
#include "formparts.h"
#include "database.h"
#include "formstyle.h"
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

const QString kScenes = QStringLiteral("Scenes");
const QString kPleaseSelect = QStringLiteral("-- Please select --");
const QString kFormulaSetting = QStringLiteral("SES_Formula");

// The help keys of the tabs; the "Formula" tab follows the model shown.
const char* const kTabKeys[5] = {"SES_SceneData", "SES_OTS", "SES_ATS", "SES_BTS", "SES_Tradeoff"};
const char* const kSceneListKey = "SES_Scenes";

// Tab pages start about 440 below the panel's top: the form's places are
// given in panel coordinates, minus this and the page's left edge.
constexpr int kPageTop = 440;
constexpr int kPageLeft = 20;
QRect onPage(int x, int y, int w, int h)
{
    return QRect(x - kPageLeft, y - kPageTop, w, h);
}

vlmTextfield* makeField(QWidget* parent, const char* column, const QString& placeholder, const QRect& geometry)
{
    auto* field = new vlmTextfield(QString::fromLatin1(column), kScenes, parent);
    field->setPlaceholderText(placeholder);
    field->setGeometry(geometry);
    FormStyle::fieldColours(field, Qt::white, Qt::black);
    return field;
}

vlmTextArea* makeArea(QWidget* parent, const char* column, const QString& hint, const QRect& geometry)
{
    auto* area = new vlmTextArea(QString::fromLatin1(column), kScenes, hint, parent);
    FormParts::setupTextArea(area);
    area->setGeometry(geometry);
    return area;
}

vlmPopup* makePopup(QWidget* parent, const char* column, const QStringList& rows, const QRect& geometry)
{
    auto* popup = new vlmPopup(QString::fromLatin1(column), kScenes, rows, parent);
    popup->setGeometry(geometry);
    return popup;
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
    const QueryResult r =
        Globals::db->select(QStringLiteral("SELECT * FROM SysSettings WHERE caption=?"), {kFormulaSetting});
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

ctSceneEventSynthesis::ctSceneEventSynthesis(QWidget* parent) : ToolPanel(QStringLiteral("ctSceneEventSynthesis"), parent)
{
    buildForm();

    for (vlmPopup* popup : {tooptions, toybna, sesformulaid}) {
        popup->Event_Opening();
        popup->ClearField(0);
    }
    ctSceneData1->ctScenes1 = ctScenes1;

    connect(tpSES, &QTabWidget::currentChanged, this, &ctSceneEventSynthesis::tpSES_PanelChanged);
    connect(ctSceneData1, &ctSceneData::SetID, this, &ctSceneEventSynthesis::ctSceneData1_SetID);
    connect(ctScenes1, &ctScenes::SceneSelected, this, &ctSceneEventSynthesis::ctScenes1_SceneSelected);
    connect(ctScenes1, &ctScenes::SceneGone, this, [this](qint64 sceneId) {
        if (sceneId == mid && mid != 0)
            sceneVanished();
    });
    connect(sesformulaid, &vlmPopup::SelectionChanged, this, &ctSceneEventSynthesis::sesformulaid_SelectionChanged);
    connect(btnCommandments, &QPushButton::clicked, this, &ctSceneEventSynthesis::btnCommandments_Pressed);
    connect(bntPrintSES, &QPushButton::clicked, this, &ctSceneEventSynthesis::bntPrintSES_Pressed);
    tpSES->installEventFilter(this);
    sesformulaid->installEventFilter(this);
    ctScenes1->installEventFilter(this);

    QStringList keys;
    for (const char* key : kTabKeys)
        keys << QLatin1String(key);
    for (const FormulaModel& m : kModels)
        keys << m.helpKey;
    keys << QLatin1String(kSceneListKey);
    declareHelpKeys(keys);

    // The no-scene state; the chooser's selection of the current project
    // then lists its scenes. Nothing is written at opening.
    setId(0);
    openChooser();
}

ctSceneEventSynthesis::~ctSceneEventSynthesis()
{
    // The children go after this part of the panel: a selection or page
    // change while they are taken down must not reach it.
    for (QObject* sender : std::initializer_list<QObject*>{tpSES, sesformulaid, ctScenes1, ctSceneData1})
        sender->disconnect(this);
}

void ctSceneEventSynthesis::buildForm()
{
    FormParts::paintWhite(this, true);
    resize(764, 680);
    FormParts::boldGroupCaptions(this);

    ctChooseIdea1 = addHeader(Header(QStringLiteral("Scene Event Synthesis"),
                                     QStringLiteral("Summing up the change: OTS On-The-Surface, ATS Above-The-Surface "
                                                    "and BTS Beyond-The-Surface"))
                                  .titleAt({112, 0, 590, 30})
                                  .subtitleAt({112, 42, 610, 58})
                                  .chooserAt({0, 112, 764, 117}),
                              &m_anchors);

    GroupBox1 = FormParts::group(this, "GroupBox1", QStringLiteral("Scene Event Synthesis"), QRect(0, 384, 764, 296));
    m_anchors.add(GroupBox1, QRect(0, 384, 764, 296), Anchors::Left | Anchors::Bottom);
    tpSES = new QTabWidget(GroupBox1);
    tpSES->setObjectName(QStringLiteral("tpSES"));
    tpSES->setGeometry(20, 31, 724, 224);
    bntPrintSES = FormParts::button(GroupBox1, "bntPrintSES", QStringLiteral("Print Scene Event Analysis"),
                             QRect(537, 267, 207, 20));
    bntPrintSES->setEnabled(false);

    const auto page = [this](const char* name, const QString& caption) {
        return FormParts::addPage(tpSES, QString::fromLatin1(name), caption);
    };

    // Tab 0 "Scene data".
    QWidget* sceneData = page("pageSceneData", QStringLiteral("Scene data"));
    ctSceneData1 = new ctSceneData(sceneData);
    ctSceneData1->setObjectName(QStringLiteral("ctSceneData1"));
    ctSceneData1->setGeometry(onPage(40, 452, ctSceneData::kDesignWidth, ctSceneData::kDesignHeight));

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
    Label4 = FormParts::label(ats,
                       "Label4",
                       QStringLiteral("What is the essential tactic of the avatars that is linked to a universal "
                                      "human value?"),
                       onPage(40, 452, 684, 20));
    gbProtagonist = FormParts::group(ats, "gbProtagonist", QStringLiteral("Protagonist"), onPage(40, 478, 336, 137));
    atstacticglobaprot = makeArea(gbProtagonist, "atstacticglobaprot", QStringLiteral("Global"), QRect(20, 26, 296, 43));
    atstacticsceneprot = makeArea(gbProtagonist, "atstacticsceneprot", QStringLiteral("Scene"), QRect(20, 80, 296, 43));
    gbAntagonist = FormParts::group(ats, "gbAntagonist", QStringLiteral("Antagonist"), onPage(388, 478, 336, 137));
    atstacticglobalant = makeArea(gbAntagonist, "atstacticglobalant", QStringLiteral("Global"), QRect(20, 26, 296, 43));
    atstacticsceneant = makeArea(gbAntagonist, "atstacticsceneant", QStringLiteral("Scene"), QRect(20, 80, 296, 43));

    // Tab 3 "BTS Beyond the surface".
    QWidget* bts = page("pageBTS", QStringLiteral("BTS Beyond the surface"));
    Label5 = FormParts::label(bts,
                       "Label5",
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
    btsvalueto = makeField(bts, "btsvalueto", QStringLiteral("Value at the end of the scene"), onPage(423, 596, 301, 22));

    // Tab 4 "Tradeoff".
    QWidget* tradeoff = page("pageTradeoff", QStringLiteral("Tradeoff"));
    Label13 = FormParts::label(tradeoff, "Label13", QStringLiteral("Crisis options for the POV-avatar:"),
                        onPage(40, 452, 336, 20));
    tooptions = makePopup(tradeoff, "tooptions",
                          {kPleaseSelect, QStringLiteral("Best Bad Choice"), QStringLiteral("Irreconcilable Goods")},
                          onPage(40, 476, 336, 22));
    tooptionstxt = makeArea(tradeoff, "tooptionstxt", QStringLiteral("Describe the options"),
                            onPage(40, 506, 336, 107));
    Label14 = FormParts::label(tradeoff, "Label14", QStringLiteral("Essential Tactic fulfilled?"), onPage(388, 452, 336, 20));
    toybna = makePopup(tradeoff, "toybna",
                       {kPleaseSelect, QStringLiteral("Yes, but"), QStringLiteral("No, and")},
                       onPage(388, 476, 336, 22));
    toybnatxt = makeArea(tradeoff, "toybnatxt",
                         QStringLiteral("Describe how the Essential Tactic was fulfilled (Yes, but) or failed (No, "
                                        "and)"),
                         onPage(388, 506, 336, 107));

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
    const auto sceneRow = [this] { return mid; };
    for (QWidget* w : OwnControls(this)) {
        auto* bound = dynamic_cast<BoundField*>(w);
        if (bound && bound->vlmTable == kScenes)
            bound->rowSource = sceneRow;
    }

    tpSES->setCurrentIndex(0);

    // The scene list takes the height the window gives beyond its design.
    ctScenes1 = new ctScenes(this);
    ctScenes1->setObjectName(QStringLiteral("ctScenes1"));
    m_anchors.add(ctScenes1, QRect(0, 241, 764, 131), Anchors::Left | Anchors::Top | Anchors::Bottom);

    m_anchors.apply(size());
}

void ctSceneEventSynthesis::resizeEvent(QResizeEvent* event)
{
    ToolPanel::resizeEvent(event);
    m_anchors.apply(size());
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
    if (event->type() == QEvent::Enter) {
        if (watched == tpSES)
            SelectHelptext();
        else if (watched == sesformulaid)
            GetFormulaHelp();
        else if (watched == ctScenes1)
            // The list's key goes out alone; the panel's own key stays.
            emit GetHelp(QLatin1String(kSceneListKey));
    }
    return ToolPanel::eventFilter(watched, event);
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
    sesformulaid->displayData = true;
    sesformulaid->setCurrentIndex(vlmPopup::FindRowByTag(sesformulaid, code));
    sesformulaid->displayData = false;
    // Shown again when the row was shown already: no signal then.
    sesformulaid_SelectionChanged(sesformulaid->currentIndex());
    --m_quiet;
}

void ctSceneEventSynthesis::sesformulaid_SelectionChanged(int index)
{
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
    if (m_quiet > 0 || index < 0 || mid <= 0 || !Globals::db || !Globals::db->isOpen())
        return;
    Database& db = *Globals::db;
    // The setting is read and updated by key, never inserted.
    if (!db.exec(QStringLiteral("UPDATE SysSettings SET value=? WHERE caption=?"), {QString::number(code), kFormulaSetting}))
        Globals::ShowDBError(db.lastError());
}

// ---- Scene state ------------------------------------------------------------

void ctSceneEventSynthesis::setId(qint64 v)
{
    if (v > 0)
        Globals::SetCurrentScene(v);
    mid = v;
    if (v == 0) {
        // The tradeoff pop-ups keep the rows they show (the scene stores
        // them already); without a scene they take no input.
        const int options = tooptions->currentIndex();
        const int ybna = toybna->currentIndex();
        ctSceneData1->ShowNoScene();
        ClearVLMFields();
        ++m_quiet;
        // With no row the fields show their hints and take no input.
        DisplayVLMData();
        --m_quiet;
        tooptions->ClearField(options);
        toybna->ClearField(ybna);
        // The default model frames the tab; nothing is written.
        showModel(SysFormulaModel());
    }
    ctSceneData1->btnDelete->setEnabled(v > 0);
    bntPrintSES->setEnabled(v > 0);
}

void ctSceneEventSynthesis::ctScenes1_SceneSelected(qint64 sceneId)
{
    ctSceneData1->isFoolscapScene = false;
    setId(sceneId);
    if (!ctSceneData1->LoadScene(sceneId)) {
        sceneVanished();
        return;
    }
    ++m_quiet;
    DisplayVLMData();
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
    if (mid <= 0 || !Globals::db || !Globals::db->isOpen())
        return false;
    Database& db = *Globals::db;
    const auto shown = [](const vlmPopup* popup) {
        return popup->currentIndex() < 0 ? qint64(-1) : popup->RowTag(popup->currentIndex());
    };
    const qint64 model = shown(sesformulaid);
    Transaction tx(db);
    if (!tx.ok()) {
        Globals::ShowDBError(db.lastError());
        return false;
    }
    // A pop-up that shows no row (an unknown stored code) keeps its value.
    const bool stored =
        db.exec(QStringLiteral("UPDATE Scenes SET tooptions=CASE WHEN ?1<0 THEN tooptions ELSE ?1 END, "
                               "toybna=CASE WHEN ?2<0 THEN toybna ELSE ?2 END, sesformulaid=?3 WHERE id=?4"),
                {shown(tooptions), shown(toybna), model, mid});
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

void ctSceneEventSynthesis::ctSceneData1_SetID(qint64 sceneId)
{
    setId(sceneId);
}

void ctSceneEventSynthesis::ProjectChanged()
{
    ctSceneData1->isFoolscapScene = false;
    setId(0);
    if (projectId() > 0)
        ctScenes1->ShowScenes();
    else
        ctScenes1->Clear();
}

void ctSceneEventSynthesis::sceneVanished()
{
    ctSceneData1->isFoolscapScene = false;
    setId(0);
    ctScenes1->ShowScenes();
}

void ctSceneEventSynthesis::RowVanished(const QString& table, qint64 id)
{
    if (table.compare(kScenes, Qt::CaseInsensitive) == 0 && id == mid && mid != 0)
        sceneVanished();
}

void ctSceneEventSynthesis::warnNoScene()
{
    Globals::MsgBox(QStringLiteral("Please add or select a scene before entering informations"),
                    QStringLiteral("If you enter data now, it will not be saved."));
}

void ctSceneEventSynthesis::tpSES_PanelChanged(int index)
{
    SelectHelptext();
    if (index > 0 && mid == 0)
        warnNoScene();
}

void ctSceneEventSynthesis::btnCommandments_Pressed()
{
    if (mid == 0)
        warnNoScene();
    else
        Globals::PlainBox(QStringLiteral("Coming soon!"));
}

// ---- Page -------------------------------------------------------------------

void ctSceneEventSynthesis::bntPrintSES_Pressed()
{
    Globals::CallPrint(QStringLiteral("Print Scene Event Synthesis"), SynthesisPage::Build(*this));
}
