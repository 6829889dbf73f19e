/*
 * Drives the avatar panel: a form with tabs for the record, the Build Up and Break Down value
 * lists, SAM's learnings, the archetypes and the notes of the avatar whose id is mAvatarID within
 * the current project. setAvatarID is where the shown avatar changes: it clears everything through
 * ClearFields and, for an id above zero, loads the row in ShowAvatar. The seven record fields are
 * stored only through the action button or a way-out question, by insert or update as m_editor's
 * mode says, while the popValence arrays, SAMExperience and AvatarNotes read their row through a
 * rowSource that returns mAvatarID at call time. m_edits compares recordValues with the values
 * last marked stored, so leaving with record edits asks first. After add, update and delete the
 * list is reloaded through reloadList, which flags the reload so the selection it causes asks
 * nothing.
 */
#include "ctavatar.h"

#include "avatarpage.h"
#include "ctavatararchetypes.h"
#include "ctavatarlist.h"
#include "ctchooseidea.h"
#include "database.h"
#include "dlgchooseidea.h"
#include "enlargedtext.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "modal.h"
#include "onelinelabel.h"
#include "popvalence.h"
#include "recordedits.h"
#include "tooldialog.h"
#include "toolrecords.h"
#include "vellumory.h"
#include "vlmlabel.h"
#include "vlmtextarea.h"
#include "wayout.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Both the table the bound controls write and the name RowVanished compares, case-insensitively,
// with a vanished row's table.
const QString kTable = QStringLiteral("Avatar");
const QString kNoAvatar = QStringLiteral("The avatar no longer exists.");
const QString kSamFallback = QStringLiteral("No informations about SAM. Please visit Narrative Device.");

// One help key per page of the Build Up tabs, indexed by the page index: the valence page and the
// four subsource, time and degree pages.
const char* const kBuildUpKeys[5] = {"BuildUpValence", "BuildUpExternalSubsource", "BuildUpInternalSubsource",
                                     "BuildUpTime", "BuildUpDegree"};

// One control array: its name, group caption, member labels, columns, value table and factors.
struct ArrayDef {
    const char* name;
    const char* group;
    const char* caption;
    // labels and columns must hold at least three entries each: makeArray reads indices 0 to 2 of
    // both.
    QStringList labels;
    QStringList columns;
    // The value table the members take their rows from.
    const char* table;
    // One multiplier per member. Only ExternalSource and InternalSource carry non-zero factors,
    // and only those two arrays enter CalcValence.
    int factors[3];
};

// The seven record values as add and update store them.
QVariantList recordValues(const ctAvatar* p)
{
    // The order is binding: showRecordValues reads by index, and insertRecord and updateRecord
    // bind these values to their columns in this order, appending the project id or the avatar id
    // last. Role and sex are the combo items' data passed through RowTagValue.
    return {p->AvatarName->text(),
            Globals::RowTagValue(p->AvatarRole_id->currentData()),
            Globals::RowTagValue(p->AvatarSex_id->currentData()),
            p->AvatarAge->text(),
            p->AvatarWant->text(),
            p->AvatarNeed->text(),
            p->AvatarDesire->text()};
}

// Shows the seven record values in the order recordValues gives them.
void showRecordValues(ctAvatar* p, const QVariantList& r)
{
    p->AvatarName->setText(r.value(0).toString());
    // The stored id is turned back into the combo index whose item data matches it.
    p->AvatarRole_id->setCurrentIndex(Globals::SelectPopupItemByID(p->AvatarRole_id, r.value(1).toLongLong()));
    p->AvatarSex_id->setCurrentIndex(Globals::SelectPopupItemByID(p->AvatarSex_id, r.value(2).toLongLong()));
    p->AvatarAge->setText(r.value(3).toString());
    p->AvatarWant->setText(r.value(4).toString());
    p->AvatarNeed->setText(r.value(5).toString());
    p->AvatarDesire->setText(r.value(6).toString());
}

const QList<ArrayDef>& arrayDefs()
{
    // The position in this list is what buildForm relies on: 0 and 1 are the valence groups, 2 to
    // 5 the four other Build Up pages, 6 and 7 the Break Down groups.
    static const QList<ArrayDef> defs{
        {"ExternalSource",
         "GroupBox1",
         "External Source: Goal of interacting with others",
         {"Enabling Agency", "Redirecting Agency", "Defeating Agency"},
         {"ExternalSourceEnabling", "ExternalSourceRedirecting", "ExternalSourceDefeating"},
         "BeatsValenceItems",
         {2, -1, -1}},
        {"InternalSource",
         "GroupBox4",
         "Internal Source: Viewing angle when interacting",
         {"Perspectival Complexity", "Propositional Order", "Participatory Chaos"},
         {"InternalSourcePerspectival", "InternalSourcePropositional", "InternalSourceParticipatory"},
         "BeatsValenceItems",
         {2, -1, -1}},
        {"popExtSubSource",
         "GroupBox5",
         "How is the avatar trying to achieve their goal in interactions with others?",
         {"Pointing out similarities: Luminary. \"We are on the same team.\"",
          "Pointing out differences: Shadow. \"We are in different teams.\"",
          "Balance similarities and differences: Sovereign. \"We have something in common.\""},
         {"ExternalSubsourceLuminary", "ExternalSubsourceShadow", "ExternalSubsourceSovereign"},
         "BeatsValenceItems",
         {0, 0, 0}},
        {"popIntSubSource",
         "GroupBox6",
         "Why is the avatar pursuing their goal?",
         {"Egoic: Making points. An attempt to get an external benefit for oneself.",
          "self: An attempt to do what is best for the entire system.",
          "Soul: An attempt to make the world conform to one's own internal belief."},
         {"InternalSubsourceEgoic", "InternalSubsourceSelf", "InternalSubsourceSoul"},
         "BeatsValenceItems",
         {0, 0, 0}},
        {"popTime",
         "GroupBox7",
         "How immediate are the actions and the behavior of the avatar?",
         {"Potential: Non-verbal communications (gesturing, etc.)",
          "Possibilty: Verbal communications (speaking, writing, etc.)",
          "Actuality: Physical impact (hitting, hugging, etc.) or transfer of resources"},
         {"TimePotential", "TimePossibility", "TimeActuality"},
         "BeatsValenceItems",
         {0, 0, 0}},
        {"popDegree",
         "GroupBox8",
         "How does the avatar experience the Now?",
         {"Micro: The avatar lives in the moment.", "Macro: The avatar is constantly planning for the future.",
          "Meta: The avatar enjoys the moment and also won't forget to plan for the future."},
         {"DegreeMicro", "DegreeMacro", "DegreeMeta"},
         "BeatsValenceItems",
         {0, 0, 0}},
        {"BreakDownRT",
         "GroupBox10",
         "Reaction time: How fast does the avatar react?",
         {"From Novelty to Freeze", "From Freeze to Flight", "From Flight to Fight"},
         {"BDRTNovFreeze", "BDRTFreezeFlight", "BDRTFlightFight"},
         "BreakDownReactionTime",
         {0, 0, 0}},
        {"BreakDownDT",
         "GroupBox11",
         "Dwell time: How long will the avatar stay in the mode?",
         {"Freeze", "Flight", "Fight"},
         {"BDDTNovFreeze", "BDDTFreezeFlight", "BDDTFlightFight"},
         "BreakDownDwellTime",
         {0, 0, 0}},
    };
    return defs;
}

} // namespace

ctAvatar::ctAvatar(QWidget* parent) : ToolPanel(QStringLiteral("ctAvatar"), parent)
{
    // Every widget used below, and every pointer member, exists only after buildForm.
    buildForm();

    // The role and sex lists hold their rows before any avatar is shown.
    for (const auto& [popup, table] : {std::pair{AvatarRole_id, QStringLiteral("AvatarRole")},
                                       std::pair{AvatarSex_id, QStringLiteral("AvatarSex")}}) {
        // Adding rows to an empty combo changes its current index; blocking keeps those changes
        // from reaching any handler.
        const QSignalBlocker quiet(popup);
        // Rows in id order, each with its caption shown and its id as item data; on a failed query
        // the error is shown and the loop adds whatever rows the result holds.
        const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
        if (!r.ok)
            Globals::ShowQueryError(r.error);
        for (int i = 0; i < r.size(); ++i)
            popup->addItem(r.text(i, QStringLiteral("caption")), r.integer(i, QStringLiteral("id")));
    }
    // Every bound control of the avatar writes the avatar this panel shows;
    // the double factor problem belongs to the project shown.
    const auto avatarRow = [this] { return mAvatarID; };
    for (const auto& array : arrays())
        for (popValence* member : array) {
            // The lambda reads mAvatarID each time it is called, so after setAvatarID the same
            // controls address the new row without being bound again.
            member->rowSource = avatarRow;
            member->Event_Opening();
        }
    SAMExperience->rowSource = avatarRow;
    AvatarNotes->rowSource = avatarRow;
    // The double factor problem is read from the project's row, not the avatar's.
    popDFPQuestion->rowSource = [this] { return projectId(); };

    for (popValence* member : ExternalSource + InternalSource)
        connect(member, &vlmPopup::SelectionChanged, this, [this, member] {
            // While a member shows loaded data its selection changes are ignored here; ShowAvatar
            // computes the score once after all of them are loaded.
            if (!member->isDisplayData())
                CalcValence();
        });
    connect(popDFPQuestion, &vlmLabel::NoData, this,
            [this] { popDFPQuestion->setText(QStringLiteral("No Double Factor Problem defined. Please visit POP.")); });
    connect(tpAvatarDev, &QTabWidget::currentChanged, this, &ctAvatar::tpAvatarDev_PanelChanged);
    connect(tpBuildUp, &QTabWidget::currentChanged, this, [this] { SelectHelptext(); });
    connect(btnAction, &QPushButton::clicked, this, &ctAvatar::btnAction_Pressed);
    connect(btnDelete, &QPushButton::clicked, this, &ctAvatar::btnDelete_Pressed);
    connect(btnCopyAvatar, &QPushButton::clicked, this, &ctAvatar::btnCopyAvatar_Pressed);
    connect(btnPrintAvatar, &QPushButton::clicked, this, &ctAvatar::btnPrintAvatar_Pressed);
    // The window closes on its way to the other tool: the record is asked
    // about first, and the close that follows asks nothing again. What was
    // answered takes effect once the window has closed, which it does only
    // when the other tool has opened.
    const auto callWindow = [this](const QString& item) {
        const QPointer<QWidget> w = window();
        WayOut::Answers answers;
        // If the way-out question is cancelled, no window is called and nothing changes.
        if (!WayOut::ask({w}, answers))
            return;
        const WayOut::Decided decided(w);
        // The callback emits CallWindow and reports done once the window is gone or no longer
        // visible, which is when the answers take effect.
        answers.carryOutAfter([this, &w, &item] {
            emit CallWindow(item);
            return !w || !w->isVisible();
        });
    };
    connect(Button1, &QPushButton::clicked, this, [callWindow] { callWindow(QStringLiteral("POP")); });
    connect(Button2, &QPushButton::clicked, this, [callWindow] { callWindow(QStringLiteral("ND")); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3->ShowDlgEnlargedTxt(SAMExperience); });
    // The record fields store only on the button: their edits are asked
    // about on every way out, a switch of the current project included
    // (here or in another window: it empties the panel).
    m_edits = new RecordEdits(
        this, {QStringLiteral("avatar"),
               QStringLiteral("Name, Role, Sex, Age, Want, Need or Desire"),
               [this] { return recordValues(this); },
               [this] { return fieldsComplete() && (m_editor.isUpdating() ? dbUpdateAvatar() : dbAddAvatar()); },
               [this] { showRecordValues(this, m_edits->storedValues()); },
               true,
               {},
               // Every field of the record lies on the "Avatar" tab.
               [this](qsizetype) -> QWidget* { return AvatarName; }});
    connect(ctAvatarList1, &ctAvatarList::AvatarSelected, this, &ctAvatar::ctAvatarList1_AvatarSelected);
    // The archetypes part found its avatar row deleted: the writer is told and the panel lets go
    // of it and reloads the list.
    connect(Archetypes, &ctAvatarArchetypes::AvatarGone, this, [this] {
        Globals::PlainBox(kNoAvatar);
        avatarVanished();
    });
    // Entering either tab widget or the role combo switches the help key, through eventFilter.
    tpAvatarDev->installEventFilter(this);
    tpBuildUp->installEventFilter(this);
    AvatarRole_id->installEventFilter(this);

    QStringList keys{QStringLiteral("AvatarData"),          QStringLiteral("BreakDown"),
                     QStringLiteral("AvatarSAMExperience"), QStringLiteral("AvatarNotes"),
                     QStringLiteral("AvatarRoles"),         QLatin1String(ctAvatarArchetypes::kNoMethodologyKey)};
    // The five Build Up keys follow, in the order SelectHelptext indexes them.
    for (const char* key : kBuildUpKeys)
        keys << QLatin1String(key);
    declareHelpKeys(keys);
    setDefaultButton(btnAction, tpAvatarDev->widget(0));

    // An avatar belongs to a project: without one, nothing can be typed
    // that no row could take.
    lockWithoutProject(
        {AvatarName, AvatarRole_id, AvatarSex_id, AvatarAge, AvatarWant, AvatarNeed, AvatarDesire, btnAction});

    // m_opening is cleared only here: while it is true ProjectChanged selects the avatar current
    // in Globals::vlm, afterwards a project switch starts with none.
    Archetypes->popATMethodology_Opening();
    ClearFields();
    openChooser();
    m_opening = false;
}

ctAvatar::~ctAvatar()
{
    // Its handlers use the panel: they go before the panel's widgets do.
    delete Archetypes;
    Archetypes = nullptr;
    // Tab changes or list selections during widget teardown would otherwise reach slots of a panel
    // already being destroyed.
    for (QObject* sender : std::initializer_list<QObject*>{tpAvatarDev, tpBuildUp, ctAvatarList1})
        sender->disconnect(this);
}

QList<QList<popValence*>> ctAvatar::arrays() const
{
    // The eight arrays in the order of arrayDefs; the lists are returned by value, the popValence
    // pointers they hold are the panel's.
    return {ExternalSource, InternalSource, popExtSubSource, popIntSubSource,
            popTime,        popDegree,      BreakDownRT,     BreakDownDT};
}

void ctAvatar::buildForm()
{
    // Positions below are fixed coordinates for this 764 by 680 size; m_anchors moves the anchored
    // widgets when the panel is resized.
    FormParts::paintWhite(this, true);
    resize(764, 680);
    FormParts::boldGroupCaptions(this);

    addHeader(Header(QStringLiteral("Avatar Development"),
                     QStringLiteral("Your story lives from the avatars that act in it. Use Build Up and Break Down "
                                    "beats as default modes for your avatars and create avatars who are realer "
                                    "than real. "))
                  .titleAt({112, 0, 590, 30})
                  .subtitleAt({112, 42, 610, 58})
                  .chooserAt({0, 112, 764, 144}),
              &m_anchors);
    ctAvatarList1 = new ctAvatarList(this);
    ctAvatarList1->setObjectName(QStringLiteral("ctAvatarList1"));
    m_anchors.add(ctAvatarList1, QRect(0, 268, 764, 121), Anchors::Left | Anchors::Top | Anchors::Bottom);

    tpAvatarDev = new QTabWidget(this);
    tpAvatarDev->setObjectName(QStringLiteral("tpAvatarDev"));
    m_anchors.add(tpAvatarDev, QRect(0, 401, 764, 239), Anchors::Left | Anchors::Bottom);
    btnPrintAvatar = FormParts::button(this, "btnPrintAvatar", QStringLiteral("Print Avatar Characterization"),
                                       QRect(522, 652, 240, 20));
    // Printing needs a shown avatar: ShowAvatar enables the button, ClearFields disables it.
    btnPrintAvatar->setEnabled(false);
    m_anchors.add(btnPrintAvatar, QRect(522, 652, 240, 20), Anchors::Left | Anchors::Bottom);

    // Tab "Avatar": the record, stored by the action button.
    QWidget* avatar = FormParts::addPage(tpAvatarDev, "pageAvatar", QStringLiteral("Avatar"));
    gbAvatarData = new QGroupBox(QStringLiteral("Avatar data"), avatar);
    gbAvatarData->setObjectName(QStringLiteral("gbAvatarData"));
    gbAvatarData->setGeometry(20, 6, 724, 160);
    // Each such field gets a 50-wide label at x 20 and the field itself at x 75 on the same row.
    const auto field = [this](const char* name, const char* label, int y, int w) {
        FormParts::label(gbAvatarData, QStringLiteral("lbl") + QLatin1String(name), QString::fromLatin1(label),
                         QRect(20, y, 50, 20));
        return FormParts::field(gbAvatarData, name, QString(), QRect(75, y, w, 20));
    };
    AvatarName = field("AvatarName", "Name", 31, 183);
    FormParts::label(gbAvatarData, QStringLiteral("lblAvatarRole"), QStringLiteral("Role"), QRect(262, 31, 40, 20));
    AvatarRole_id = new QComboBox(gbAvatarData);
    AvatarRole_id->setObjectName(QStringLiteral("AvatarRole_id"));
    AvatarRole_id->setGeometry(305, 31, 158, 20);
    FormParts::label(gbAvatarData, QStringLiteral("lblAvatarSex"), QStringLiteral("Sex"), QRect(472, 31, 36, 20));
    AvatarSex_id = new QComboBox(gbAvatarData);
    AvatarSex_id->setObjectName(QStringLiteral("AvatarSex_id"));
    AvatarSex_id->setGeometry(512, 31, 107, 20);
    FormParts::label(gbAvatarData, QStringLiteral("lblAvatarAge"), QStringLiteral("Age"), QRect(626, 31, 32, 20));
    AvatarAge = FormParts::field(gbAvatarData, "AvatarAge", QString(), QRect(660, 31, 44, 20));
    AvatarWant = field("AvatarWant", "Want", 62, 629);
    AvatarNeed = field("AvatarNeed", "Need", 94, 629);
    AvatarDesire = field("AvatarDesire", "Desire", 125, 629);
    btnCopyAvatar = FormParts::button(avatar, "btnCopyAvatar", QStringLiteral("Copy to project ..."),
                                      QRect(20, 176, 150, 20));
    btnDelete = FormParts::button(avatar, "btnDelete", QStringLiteral("Delete"), QRect(522, 176, 80, 20));
    btnAction = FormParts::button(avatar, "btnAction", QString(), QRect(614, 176, 130, 20));
    // The editor switches between adding and updating and drives the two buttons it is given.
    m_editor.attach(btnAction, btnDelete);
    btnAction->setDefault(true);

    // The value-list popups: one array of three members per group.
    const auto makeArray = [](QWidget* box, const ArrayDef& def, int labelX, int labelW, int popX, int popW,
                              const QList<int>& rows) {
        QList<popValence*> members;
        for (int i = 0; i < 3; ++i) {
            auto* label = FormParts::label(box, QStringLiteral("lbl") + def.columns[i], def.labels[i],
                                           QRect(labelX, rows[i], labelW, 20));
            label->setToolTip(def.labels[i]);
            // The member's index within its array is passed at construction; its column and factor
            // are taken from the same index of the definition.
            auto* m = new popValence(box, i);
            // All three members of an array share the array's name as object name.
            m->setObjectName(QString::fromLatin1(def.name));
            m->vlmTable = kTable;
            m->vlmFldName = def.columns[i];
            m->TableItemValues = QString::fromLatin1(def.table);
            m->Factor = def.factors[i];
            m->setGeometry(popX, rows[i], popW, 20);
            members << m;
        }
        return members;
    };
    const auto group = [](QWidget* parent, const ArrayDef& def, const QRect& geometry) {
        auto* box = new QGroupBox(QString::fromLatin1(def.caption), parent);
        box->setObjectName(QString::fromLatin1(def.group));
        box->setGeometry(geometry);
        return box;
    };
    const QList<ArrayDef>& defs = arrayDefs();

    // Tab "Build Up".
    QWidget* buildUp = FormParts::addPage(tpAvatarDev, "pageBuildUp", QStringLiteral("Build Up"));
    tpBuildUp = new QTabWidget(buildUp);
    tpBuildUp->setObjectName(QStringLiteral("tpBuildUp"));
    tpBuildUp->setGeometry(20, 1, 724, 190);
    QWidget* valence = FormParts::addPage(tpBuildUp, "pageValence", QStringLiteral("Valence"));
    ExternalSource = makeArray(group(valence, defs[0], QRect(18, 4, 336, 117)), defs[0], 20, 156, 180, 136,
                               {30, 60, 89});
    InternalSource = makeArray(group(valence, defs[1], QRect(366, 4, 336, 117)), defs[1], 20, 156, 180, 136,
                               {30, 60, 89});
    lblScoreValence = FormParts::label(valence, QStringLiteral("lblScoreValence"), QString(), QRect(18, 126, 684, 20));
    lblScoreValence->setAlignment(Qt::AlignCenter);
    const char* const buildUpPages[4][2] = {{"pageExternalSubsource", "External Subsource"},
                                            {"pageInternalSubsource", "Internal Subsource"},
                                            {"pageTime", "Time"},
                                            {"pageDegree", "Degree"}};
    // Pointers let the loop assign each page's array into its member; page p takes definition 2 +
    // p.
    QList<popValence*>* buildUpArrays[4] = {&popExtSubSource, &popIntSubSource, &popTime, &popDegree};
    for (int p = 0; p < 4; ++p) {
        QWidget* page = FormParts::addPage(tpBuildUp, buildUpPages[p][0], QString::fromLatin1(buildUpPages[p][1]));
        QGroupBox* box = group(page, defs[2 + p], QRect(18, 6, 684, 132));
        *buildUpArrays[p] = makeArray(box, defs[2 + p], 20, 500, 528, 136, {36, 68, 100});
    }

    // Tab "Break Down". Each group is as wide as its bold title needs, the
    // dwell time's wider than half the tab: the frame around them keeps its
    // left edge and reaches nearly to the tab's right edge, and the lists
    // end as far from their group's right edge as before.
    QWidget* breakDown = FormParts::addPage(tpAvatarDev, "pageBreakDown", QStringLiteral("Break Down"));
    auto* gbBreakDown = new QGroupBox(QStringLiteral("Default Break Down Mode"), breakDown);
    gbBreakDown->setObjectName(QStringLiteral("gbBreakDown"));
    gbBreakDown->setGeometry(20, 6, 732, 181);
    BreakDownRT = makeArray(group(gbBreakDown, defs[6], QRect(8, 36, 328, 134)), defs[6], 12, 156, 172, 136,
                            {36, 68, 100});
    BreakDownDT = makeArray(group(gbBreakDown, defs[7], QRect(344, 36, 380, 134)), defs[7], 12, 80, 95, 265,
                            {36, 68, 100});

    // Tab "SAM's learnings".
    QWidget* sam = FormParts::addPage(tpAvatarDev, "pageSAM", QStringLiteral("SAM's learnings"));
    auto* GroupBox12 = new QGroupBox(sam);
    GroupBox12->setObjectName(QStringLiteral("GroupBox12"));
    GroupBox12->setGeometry(20, 6, 724, 181);
    FormParts::label(GroupBox12, QStringLiteral("lblDFPCaption"),
                     QStringLiteral("In the POP Proposition Of Possibility you defined the Double Factor Problem:"),
                     QRect(20, 10, 552, 20));
    Button1 = FormParts::button(GroupBox12, "Button1", QStringLiteral("POP"), QRect(574, 10, 130, 20));
    // Bound to the project's table, matching its rowSource that returns the project id.
    popDFPQuestion = new vlmLabel(QStringLiteral("popDFPQuestion"), QStringLiteral("Idea"), GroupBox12);
    popDFPQuestion->setText(QStringLiteral("DFP"));
    popDFPQuestion->setGeometry(20, 34, 684, 20);
    QFont italic = popDFPQuestion->font();
    italic.setItalic(true);
    popDFPQuestion->setFont(italic);
    FormParts::label(GroupBox12, QStringLiteral("lblSAMCaption"),
                     QStringLiteral("In the Narrative Device you described SAM, the Single Audience Member:"),
                     QRect(20, 66, 515, 20));
    Button2 = FormParts::button(GroupBox12, "Button2", QStringLiteral("Narrative Device"), QRect(574, 66, 130, 20));
    // It quotes the writer's description of SAM, which may run over lines.
    lblSAM = new OneLineLabel(QStringLiteral("SAM"), GroupBox12);
    lblSAM->setObjectName(QStringLiteral("lblSAM"));
    lblSAM->setGeometry(20, 90, 684, 20);
    FormParts::textColour(lblSAM, Qt::black);
    lblSAM->setFont(italic);
    auto* Label39 = FormParts::label(
        GroupBox12, QStringLiteral("Label39"),
        QStringLiteral(
            "Describe what SAM learns from the avatar's actions that are related to the Double Factor Problem:"),
        QRect(20, 122, 684, 20));
    Label39->setFont(FormStyle::font(font(), font().pointSize()));
    SAMExperience = new vlmTextArea(QStringLiteral("SAMExperience"), kTable, QString(), GroupBox12);
    SAMExperience->setGeometry(20, 149, 642, 20);
    Button3 = new vlmButtonEnlargeTA(GroupBox12);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setText(QStringLiteral("..."));
    Button3->setGeometry(674, 149, 30, 20);

    // Tab "Archetype".
    pageArchetype = FormParts::addPage(tpAvatarDev, "pageArchetype", QStringLiteral("Archetype"));
    // Built with the panel as its owner and the Archetype tab as its page.
    Archetypes = new ctAvatarArchetypes(this, pageArchetype);

    // Tab "Notes".
    QWidget* notes = FormParts::addPage(tpAvatarDev, "pageNotes", QStringLiteral("Notes"));
    AvatarNotes = new vlmTextArea(QStringLiteral("AvatarNotes"), kTable,
                                  QStringLiteral("Notes about your avatar: What did you learn while developing them?"),
                                  notes);
    AvatarNotes->setGeometry(20, 6, 724, 181);
    AvatarNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The Avatar tab is current before the anchors place everything for the first time.
    tpAvatarDev->setCurrentIndex(0);
    m_anchors.apply(size());
}

void ctAvatar::resizeEvent(QResizeEvent* event)
{
    ToolPanel::resizeEvent(event);
    // The base class handles the event first; the anchors then place the widgets for the new size.
    m_anchors.apply(size());
}

// ---- Help keys --------------------------------------------------------------

void ctAvatar::SelectHelptext()
{
    // The cases follow the order the tabs are added: Avatar, Build Up, Break Down, SAM's
    // learnings, Archetype, Notes.
    switch (tpAvatarDev->currentIndex()) {
    case 0:
        setFld(QStringLiteral("AvatarData"));
        break;
    case 1: {
        const int page = tpBuildUp->currentIndex();
        // An index of -1, which the tab widget reports with no page, sets no key.
        if (page >= 0 && page < 5)
            setFld(QLatin1String(kBuildUpKeys[page]));
        break;
    }
    case 2:
        setFld(QStringLiteral("BreakDown"));
        break;
    case 3:
        // The SAM line is read again from the project each time this tab's help is chosen.
        GetSam();
        setFld(QStringLiteral("AvatarSAMExperience"));
        break;
    case 4: {
        // Sent again only when it changed: the writer may be reading it.
        const QString key = Archetypes->HelpKey();
        if (key != fld())
            setFld(key);
        break;
    }
    case 5:
        setFld(QStringLiteral("AvatarNotes"));
        break;
    default:
        break;
    }
}

bool ctAvatar::eventFilter(QObject* watched, QEvent* event)
{
    // Only Enter events change the help key; every event is passed on to the base class either
    // way.
    if (event->type() == QEvent::Enter) {
        if (watched == tpAvatarDev || watched == tpBuildUp)
            SelectHelptext();
        else if (watched == AvatarRole_id)
            setFld(QStringLiteral("AvatarRoles"));
    }
    return ToolPanel::eventFilter(watched, event);
}

void ctAvatar::tpAvatarDev_PanelChanged(int index)
{
    SelectHelptext();
    // A tab turned for a question warns of nothing: the question comes next.
    if (index > 0 && mAvatarID == 0 && !WayOut::isTurningForQuestion())
        Globals::MsgBox(QStringLiteral("Please add or select an avatar before entering informations"),
                        QStringLiteral("If you enter data now, it will not be saved."));
}

// ---- The avatar shown -------------------------------------------------------

void ctAvatar::ProjectChanged()
{
    // A new window selects the avatar current at its opening; a project
    // switch starts with none.
    const qint64 select = m_opening && Globals::vlm ? Globals::vlm->CurrentAvatarID : 0;
    // Clearing first lets go of the old project's avatar before the project's question and list
    // are read.
    setAvatarID(0);
    popDFPQuestion->dbDisplayData();
    reloadList(select);
}

void ctAvatar::reloadList(qint64 select)
{
    // The flag is true only for this scope and restored on return, so a selection the list reports
    // while reloading skips the way-out question.
    const QScopedValueRollback<bool> ours(m_listReload, true);
    if (projectId() > 0)
        ctAvatarList1->ShowAvatars(projectId(), select);
    else
        ctAvatarList1->Clear();
}

void ctAvatar::ctAvatarList1_AvatarSelected(qint64 id)
{
    // The avatar shown found again (a reload, or its row chosen once more)
    // stays as it is, edits and all.
    if (id == mAvatarID)
        return;
    // The panel's own reload asks nothing. Otherwise the archetype choice
    // and the record are one way out; saved here, the record is stored
    // alone: the writer's choice is shown next, and a new avatar is listed
    // once the list's own selection handling is over.
    if (!m_listReload && !RecordEdits::settleChoice(
                             this, {{Archetypes->edits()}, {m_edits, [this] { return storeForChoice(); }}},
                             [this] { keepListOnShown(); }, [this] { reloadList(mAvatarID); }))
        return;
    setAvatarID(id);
}

bool ctAvatar::storeForChoice()
{
    // Incomplete fields have already been reported by fieldsComplete; the choice then goes no
    // further.
    if (!fieldsComplete())
        return false;
    const StoreOutcome result = storeRecord();
    if (result.failed())
        return false;
    // Gone meanwhile: said, and no row is left to keep the edits for.
    if (result.vanished())
        Globals::PlainBox(kNoAvatar);
    // A vanished row counts as done, so the switch goes on to the chosen avatar.
    return true;
}

void ctAvatar::keepListOnShown()
{
    // The list's selection moves back to the shown avatar without being reported again, and the
    // global current avatar follows it.
    ctAvatarList1->selectQuietly(mAvatarID);
    if (Globals::vlm && Globals::vlm->CurrentAvatarID != mAvatarID)
        Globals::SetCurrentAvatar(mAvatarID);
}

void ctAvatar::setAvatarID(qint64 v)
{
    // Any id below one means none: setAvatarID(-5) clears the form and resets the global current
    // avatar to 0.
    mAvatarID = v > 0 ? v : 0;
    ClearFields();
    if (mAvatarID > 0)
        ShowAvatar();
    else if (Globals::vlm && Globals::vlm->CurrentAvatarID != 0)
        Globals::SetCurrentAvatar(0);
}

void ctAvatar::ClearFields()
{
    for (QLineEdit* f : {AvatarName, AvatarAge, AvatarWant, AvatarNeed, AvatarDesire})
        f->clear();
    m_editor.setAdding();
    btnCopyAvatar->setEnabled(false);
    btnPrintAvatar->setEnabled(false);
    // The bound controls let go of the avatar (the row source now names
    // none or the new one) and show nothing, writing nothing.
    DisplayVLMData();
    ClearVLMFields();
    for (const auto& array : arrays())
        for (popValence* member : array)
            member->ClearField(0);
    // Both combos return to their first row, or to no selection when empty, which CheckFields
    // rejects.
    AvatarRole_id->setCurrentIndex(AvatarRole_id->count() > 0 ? 0 : -1);
    AvatarSex_id->setCurrentIndex(AvatarSex_id->count() > 0 ? 0 : -1);
    Archetypes->ClearFields();
    // Every popup is back on its placeholder: that is the true score.
    CalcValence();
    // The cleared values become the baseline, so an empty form counts as unedited; skipped while
    // m_edits is unset.
    if (m_edits)
        m_edits->markStored();
}

void ctAvatar::ShowAvatar()
{
    bool ok = true;
    // ok tells a failed query from a missing row: the first shows the error, the second means the
    // avatar was deleted.
    const QVariantMap row = Globals::db->selectRow(QStringLiteral("SELECT * FROM Avatar WHERE id=?"), {mAvatarID}, &ok);
    if (!ok) {
        Globals::ShowQueryError(Globals::db->lastError());
    } else if (row.isEmpty()) {
        // Deleted elsewhere. This may run inside the list's own selection
        // handling: the list is reloaded once that is over.
        Globals::PlainBox(kNoAvatar);
        setAvatarID(0);
        QMetaObject::invokeMethod(
            this, [this] { reloadList(mAvatarID); }, Qt::QueuedConnection);
        return;
    }
    // Values are given in recordValues's order, with role and sex passed through RowTagValue as
    // they are when stored.
    showRecordValues(this, {row.value(QStringLiteral("AvatarName")),
                            Globals::RowTagValue(row.value(QStringLiteral("AvatarRole_id"))),
                            Globals::RowTagValue(row.value(QStringLiteral("AvatarSex_id"))),
                            row.value(QStringLiteral("AvatarAge")), row.value(QStringLiteral("AvatarWant")),
                            row.value(QStringLiteral("AvatarNeed")), row.value(QStringLiteral("AvatarDesire"))});
    // The loaded record becomes the baseline before anything else runs, so only later edits count
    // as unsaved.
    m_edits->markStored();
    DisplayVLMData();
    m_editor.setUpdating();
    btnCopyAvatar->setEnabled(true);
    btnPrintAvatar->setEnabled(true);
    // Computed once here because member selection changes made while showing data are ignored by
    // the valence handlers.
    CalcValence();
    GetSam();
    Archetypes->ShowArchetypes();
}

void ctAvatar::avatarVanished()
{
    setAvatarID(0);
    reloadList(0);
}

void ctAvatar::RowVanished(const QString& table, qint64 id)
{
    // Only the avatar shown matters here, and only a non-zero one; every other vanished row goes
    // to the base class.
    if (table.compare(kTable, Qt::CaseInsensitive) == 0 && id == mAvatarID && id != 0)
        avatarVanished();
    else
        ToolPanel::RowVanished(table, id);
}

// ---- Record -----------------------------------------------------------------

bool ctAvatar::CheckFields() const
{
    // Name, role, sex, age and want are required; need and desire may stay empty.
    return !AvatarName->text().isEmpty() && AvatarRole_id->currentIndex() >= 0 && AvatarSex_id->currentIndex() >= 0 &&
           !AvatarAge->text().isEmpty() && !AvatarWant->text().isEmpty();
}

bool ctAvatar::fieldsComplete() const
{
    if (CheckFields())
        return true;
    Globals::MsgBox(QStringLiteral("Ooops - missing data!"),
                    QStringLiteral("Please fill at least Name, Role, Sex, Age and Want."));
    return false;
}

void ctAvatar::btnAction_Pressed()
{
    if (!fieldsComplete())
        return;
    if (m_editor.isAdding())
        dbAddAvatar();
    else
        dbUpdateAvatar();
}

StoreOutcome ctAvatar::insertRecord()
{
    // An avatar of no project would be listed nowhere (the form is locked
    // then; this holds for every other caller too).
    if (projectId() <= 0)
        return {};
    Database& db = *Globals::db;
    // The row and its idOrigin together, or neither.
    Transaction t(db);
    QVariantList values = recordValues(this);
    values << projectId();
    StoreOutcome stored;
    if (t.ok())
        stored = RecordEditor::insertRow(db,
                                         QStringLiteral("INSERT INTO Avatar (AvatarName, AvatarRole_id, AvatarSex_id, "
                                                        "AvatarAge, AvatarWant, AvatarNeed, AvatarDesire, Idea_id) "
                                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                         values);
    const qint64 id = stored.newId;
    // The new row's idOrigin is set to its own id, and exactly one row must change; commitStore
    // commits when all of this held and otherwise leaves nothing stored and returns an empty
    // outcome.
    const bool ok = stored.stored() && db.exec(QStringLiteral("UPDATE Avatar SET idOrigin=? WHERE id=?"), {id, id}) &&
                    db.changes() == 1;
    if (!ToolRecords::commitStore(db, t, ok))
        return {};
    return stored;
}

StoreOutcome ctAvatar::updateRecord()
{
    QVariantList values = recordValues(this);
    // The avatar id is appended last for the WHERE clause.
    values << mAvatarID;
    const StoreOutcome stored = RecordEditor::updateRow(
        *Globals::db,
        QStringLiteral("UPDATE Avatar SET AvatarName=?, AvatarRole_id=?, AvatarSex_id=?, "
                       "AvatarAge=?, AvatarWant=?, AvatarNeed=?, AvatarDesire=? WHERE id=?"),
        values);
    stored.reportUnstored();
    return stored;
}

StoreOutcome ctAvatar::storeRecord()
{
    return m_editor.isAdding() ? insertRecord() : updateRecord();
}

bool ctAvatar::dbAddAvatar()
{
    const StoreOutcome stored = insertRecord();
    if (!stored.stored())
        return false;
    // The new avatar becomes the current one globally and the reloaded list selects it.
    Globals::SetCurrentAvatar(stored.newId);
    reloadList(stored.newId);
    return true;
}

bool ctAvatar::dbUpdateAvatar()
{
    switch (updateRecord().result) {
    case StoreResult::Failed:
        return false;
    case StoreResult::Vanished:
        // Deleted in another window: say so, and let go of it.
        Globals::PlainBox(kNoAvatar);
        avatarVanished();
        return false;
    case StoreResult::Stored:
        break;
    }
    // After a successful update the form is cleared and the list reloaded with no selection.
    setAvatarID(0);
    reloadList(0);
    return true;
}

void ctAvatar::btnDelete_Pressed()
{
    if (Globals::Alert(QStringLiteral("Do you really want to delete the avatar?"),
                       QStringLiteral("This can't be undone."), QStringLiteral("Delete")))
        dbDeleteAvatar();
}

bool ctAvatar::dbDeleteAvatar()
{
    Database& db = *Globals::db;
    {
        // The archetype rows go with their avatar explicitly, whatever the
        // foreign-key setting, in the same transaction.
        Transaction t(db);
        // The avatar's archetype rows are deleted before the avatar itself; if the avatar delete
        // then changes no row, it was already gone.
        bool ok = t.ok() && db.exec(QStringLiteral("DELETE FROM AvatarArchetype WHERE Avatar_id=?"), {mAvatarID}) &&
                  db.exec(QStringLiteral("DELETE FROM Avatar WHERE id=?"), {mAvatarID});
        const bool gone = ok && db.changes() == 0;
        if (!ok || gone || !t.commit()) {
            // The error text is taken before rollback, which could replace it.
            const QString reason = db.lastError();
            t.rollback();
            if (gone) {
                Globals::PlainBox(kNoAvatar);
                avatarVanished();
            } else {
                Globals::ShowDBError(reason);
            }
            return false;
        }
    }
    setAvatarID(0);
    reloadList(0);
    return true;
}

// ---- Copy -------------------------------------------------------------------

void ctAvatar::btnCopyAvatar_Pressed()
{
    dlgChooseIdea dialog(window());
    RunDialog(dialog, [this](dlgChooseIdea* d) { dbCopyAvatar(d); });
}

void ctAvatar::dbCopyAvatar(dlgChooseIdea* dialog)
{
    // Nothing happens without a chosen project in the dialog or an avatar shown.
    if (!dialog || dialog->IdeaID == 0 || mAvatarID == 0)
        return;
    const qint64 target = dialog->IdeaID;
    const QString title = dialog->SelectedTitle();
    Database& db = *Globals::db;
    const QueryResult r = db.select(QStringLiteral("SELECT * FROM Avatar WHERE id=?"), {mAvatarID});
    if (!r.ok) {
        Globals::ShowQueryError(r.error);
        return;
    }
    if (r.isEmpty()) {
        Globals::PlainBox(kNoAvatar);
        avatarVanished();
        return;
    }
    // The columns are the table's own (those of its row), quoted; the values bound.
    QStringList columns;
    QStringList marks;
    QVariantList values;
    // Every column of the stored row is copied except id and Idea_id, which is added last with the
    // target project: for columns id, AvatarName, Idea_id, AvatarAge the insert names AvatarName,
    // AvatarAge, Idea_id. The copy takes the source's idOrigin along with the rest.
    for (int c = 0; c < r.columns.size(); ++c) {
        const QString& name = r.columns.at(c);
        if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("Idea_id"), Qt::CaseInsensitive) == 0)
            continue;
        columns << quoteIdentifier(name);
        marks << QStringLiteral("?");
        values << r.rows.first().at(c);
    }
    columns << quoteIdentifier(QStringLiteral("Idea_id"));
    marks << QStringLiteral("?");
    values << target;
    if (!db.exec(QStringLiteral("INSERT INTO Avatar (") + columns.join(QLatin1String(", ")) +
                     QStringLiteral(") VALUES (") + marks.join(QLatin1String(", ")) + QLatin1Char(')'),
                 values)) {
        Globals::ShowDBError(db.lastError());
        return;
    }
    Globals::PlainBox(QStringLiteral("The avatar was successfully copied to '") + title + QStringLiteral("'."));
    // A copy into the project shown appears in the list at once.
    if (target == projectId())
        reloadList(mAvatarID);
}

// ---- Valence and SAM --------------------------------------------------------

void ctAvatar::CalcValence()
{
    qint64 enlivening = 0;
    qint64 depleting = 0;
    // Each of the six valence members adds its row's tag times its factor: a tag of 3 with factor
    // 2 adds 6 to enlivening, a tag of 2 with factor -1 adds 2 to depleting, and a product of 0
    // changes neither.
    for (int i = 0; i < 3; ++i)
        for (popValence* member : {ExternalSource.value(i), InternalSource.value(i)}) {
            if (!member || member->currentIndex() < 0)
                continue;
            const qint64 v = member->RowTag(member->currentIndex()) * member->Factor;
            if (v > 0)
                enlivening += v;
            else
                depleting += -v;
        }
    lblScoreValence->setText(QStringLiteral("Score: Enlivening @enl points, Depleting @depl points")
                                 .replace(QLatin1String("@enl"), QString::number(enlivening))
                                 .replace(QLatin1String("@depl"), QString::number(depleting)));
}

QString ctAvatar::GetSam()
{
    QString text = kSamFallback;
    bool ok = true;
    const QVariantMap row = Globals::db->selectRow(
        QStringLiteral("SELECT ndSAMOrigin, ndSAMSpecific FROM Idea WHERE id=?"), {projectId()}, &ok);
    if (!ok) {
        Globals::ShowQueryError(Globals::db->lastError());
    } else if (!row.isEmpty()) {
        // A missing origin (an imported idea) counts as none chosen.
        const QVariant rawOrigin = row.value(QStringLiteral("ndSAMOrigin"));
        bool isNumber = false;
        // A null origin becomes -1 and so keeps the fallback; text that is not a number converts
        // to 0 with isNumber false and is rejected by the test below.
        const qint64 origin = rawOrigin.isNull() ? -1 : rawOrigin.toString().toLongLong(&isNumber);
        const QString specific = row.value(QStringLiteral("ndSAMSpecific")).toString();
        // Origin 0 and 1 prefix the specific text: origin "1" with specific "X" gives "Fish out of
        // water X"; any higher origin is reported and shows the specific text alone.
        if ((rawOrigin.isNull() || isNumber) && origin >= 0 && !specific.isEmpty()) {
            if (origin == 0) {
                text = QStringLiteral("Member of the pond ") + specific;
            } else if (origin == 1) {
                text = QStringLiteral("Fish out of water ") + specific;
            } else {
                Globals::PlainBox(QStringLiteral("Ooops - I dont know this: sWhat = ") + QString::number(origin));
                text = specific;
            }
        }
    }
    // The label is set on every path, with the fallback when the query fails, the project has no
    // row or the row is incomplete.
    lblSAM->setText(text);
    return text;
}

// ---- Page -------------------------------------------------------------------

QString ctAvatar::AvatarPage()
{
    // The SAM line of the project shown now, whether or not its tab was opened.
    GetSam();
    return AvatarPages::HTMLAvatar(*this);
}

void ctAvatar::btnPrintAvatar_Pressed()
{
    // The page is built at the moment of printing, from the controls as they are.
    Globals::CallPrint(QStringLiteral("Print Avatar Development"), AvatarPage());
}
