#include "ctfivecommandments.h"

#include "boundsql.h"
#include "database.h"
#include "dlgtppc.h"
#include "fivecommandmentspage.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "recordedits.h"
#include "toolrecords.h"
#include "vellumory.h"
#include "vlmpopup.h"
#include "vlmradiogroup.h"
#include "vlmtextarea.h"
#include "vlmtextfield.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kPleaseSelect = QStringLiteral("-- Please select --");

// The help keys of the tabs; the "TPPC" tab follows its editor's category.
const char* const kTabKeys[6] = {"FiveCommandments", "FiveC_IncitingIncident", nullptr,
                                 "FiveC_Crisis",     "FiveC_Climax",           "FiveC_Resolution"};
const char* const kTPPCKeys[3] = {"FiveC_TPPC", "FiveC_ProgressiveComplications", "FiveC_TurningPoint"};

vlmRadioGroup* makeRadios(QWidget* parent, const char* column, const QStringList& items, const QRect& geometry)
{
    auto* group = new vlmRadioGroup(QString::fromLatin1(column), QStringLiteral("Scenes"), items, Qt::Horizontal,
                                    parent);
    group->setGeometry(geometry);
    return group;
}

} // namespace

ctFiveCommandments::ctFiveCommandments(QWidget* parent)
    : ctScenePanel(QStringLiteral("ctFiveCommandments"), QSize(764, 700), parent)
{
    buildForm();

    // The openings: the pop-ups tag their rows and show their placeholder.
    for (vlmPopup* popup : {fcincitingincidentcategory, fcincitingincidentappearance, tppccategory, fcclimax}) {
        popup->Event_Opening();
        popup->ClearField(0);
    }

    // In its "Add" state the editor stores only on the button: its edits are
    // asked about on every way out, a switch of the current project included.
    // In its "Update" state it holds none (every change is stored at once).
    m_tppcEdits = new RecordEdits(GroupBox2,
                                  {QStringLiteral("turning point"), QStringLiteral("Event or Category"),
                                   [this] { return m_tppcId == 0 ? tppcValues() : QVariantList(); },
                                   [this] { return btnTPPCAction_Pressed(); }, [this] { ClearFieldsTPPC(); }, true});
    connect(lbTPPC, &QTreeWidget::itemSelectionChanged, this, &ctFiveCommandments::lbTPPC_SelectionChanged);
    connect(btnTPPCAction, &QPushButton::clicked, this, &ctFiveCommandments::btnTPPCAction_Pressed);
    connect(btnTPPCDelete, &QPushButton::clicked, this, &ctFiveCommandments::btnTPPCDelete_Pressed);
    connect(btnTPPCDetails, &QPushButton::clicked, this, &ctFiveCommandments::btnTPPCDetails_Pressed);
    connect(tppccategory, &vlmPopup::SelectionChanged, this, [this] { SelectHelptext(); });
    connect(bntPrintSES, &QPushButton::clicked, this, &ctFiveCommandments::bntPrintSES_Pressed);
    connect(TPPCTimer, &QTimer::timeout, this, &ctFiveCommandments::TPPCTimer_Action);
    connect(
        Globals::events(), &GlobalsEvents::columnWritten, this,
        [this](const QString& table, const QString& column, qint64 row, QObject*) { tppcWritten(table, column, row); });

    QStringList keys;
    for (const char* key : kTabKeys)
        if (key)
            keys << QLatin1String(key);
    for (const char* key : kTPPCKeys)
        keys << QLatin1String(key);
    declareHelpKeys(keys);

    openScenePanel();
    Event_Opening();
}

ctFiveCommandments::~ctFiveCommandments()
{
    // The children go after this part of the panel: a selection change
    // while they are taken down must not reach it.
    for (QObject* sender : std::initializer_list<QObject*>{lbTPPC, tppccategory, Globals::events()})
        sender->disconnect(this);
}

void ctFiveCommandments::buildForm()
{
    setUpForm();
    buildHeader(QStringLiteral("Five Commandments"),
                QStringLiteral("Five commandments to rule them all: Structural components for each unit of story that "
                               "work together to communicate the Controlling Idea. "));

    // The five commandments of one scene: tabs and the print button; tab 0
    // "Scene data".
    tpFiveC = buildSceneTabs(QStringLiteral("Five Commandments"), QRect(0, 404, 764, 296), QStringLiteral("tpFiveC"),
                             QStringLiteral("Print Five Commandments"), QPoint(18, 14));
    const auto page = [this](const char* name, const QString& caption) {
        return FormParts::addPage(tpFiveC, QString::fromLatin1(name), caption);
    };

    // Tab 1 "Inciting Incident".
    QWidget* inciting = page("pageIncitingIncident", QStringLiteral("Inciting Incident"));
    Label3 = FormParts::label(inciting, "Label3", QStringLiteral("Caption"), QRect(20, 14, 150, 22));
    fcincitingincident = makeField(
        inciting, "fcincitingincident",
        QStringLiteral("Describe the inciting incident that knocks your protagonist out of balance"),
        QRect(180, 14, 516, 22));
    Label15 = FormParts::label(inciting, "Label15", QStringLiteral("Category"), QRect(20, 48, 150, 22));
    fcincitingincidentcategory = makePopup(inciting, "fcincitingincidentcategory",
                                           {kPleaseSelect, QStringLiteral("Causal"), QStringLiteral("Coincidental")},
                                           QRect(180, 48, 250, 22));
    Label16 = FormParts::label(inciting, "Label16", QStringLiteral("Appearance"), QRect(20, 82, 150, 22));
    fcincitingincidentappearance = makePopup(
        inciting, "fcincitingincidentappearance",
        {kPleaseSelect, QStringLiteral("Immediate"), QStringLiteral("Delayed"), QStringLiteral("Off-page")},
        QRect(180, 82, 250, 22));
    Label17 = FormParts::label(inciting, "Label17", QStringLiteral("Goal of POV-avatar"), QRect(20, 116, 150, 22));
    fcincitingincidentgoal = makeField(inciting, "fcincitingincidentgoal",
                                       QStringLiteral("What is the object of desire that your protagonist wants to "
                                                      "achieve because of the inciting incident?"),
                                       QRect(180, 116, 516, 22));

    // Tab 2 "TPPC": the list and its editor.
    QWidget* tppc = page("pageTPPC", QStringLiteral("TPPC"));
    lbTPPC = new QTreeWidget(tppc);
    lbTPPC->setObjectName(QStringLiteral("lbTPPC"));
    FormParts::setUpList(lbTPPC,
                         {QStringLiteral("Progressive Complications and Turning Point"), QStringLiteral("TP/PC")});
    // "*, 50": the event takes what the kind leaves.
    FormParts::setColumnWidths(lbTPPC, {0, 50});
    lbTPPC->setDragDropMode(QAbstractItemView::NoDragDrop);
    // The scroll bar shows only when the rows need it.
    lbTPPC->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbTPPC->setGeometry(20, 8, 676, 90);
    GroupBox2 = FormParts::group(tppc, "GroupBox2", QString(), QRect(20, 104, 676, 80));
    Label18 = FormParts::label(GroupBox2, "Label18", QStringLiteral("Event"), QRect(12, 12, 70, 22));
    tppcevent = makeField(GroupBox2, "tppcevent", QString(), QRect(90, 12, 574, 22), QStringLiteral("TPPC"));
    Label19 = FormParts::label(GroupBox2, "Label19", QStringLiteral("Category"), QRect(12, 46, 70, 22));
    tppccategory = makePopup(
        GroupBox2, "tppccategory",
        {kPleaseSelect, QStringLiteral("Progressive Complication"), QStringLiteral("Turning Point")},
        QRect(90, 46, 220, 22), QStringLiteral("TPPC"));
    btnTPPCDetails = FormParts::button(GroupBox2, "btnTPPCDetails", QStringLiteral("Details ..."),
                                       QRect(330, 46, 110, 22));
    btnTPPCDetails->hide();
    btnTPPCDelete = FormParts::button(GroupBox2, "btnTPPCDelete", QStringLiteral("Delete"), QRect(452, 46, 100, 22));
    btnTPPCAction = FormParts::button(GroupBox2, "btnTPPCAction", QString(), QRect(564, 46, 100, 22));
    m_tppcEditor.attach(btnTPPCAction, btnTPPCDelete);
    // The editor stores what the writer typed with "Add"; in its "Update"
    // state every change goes to the row at once.
    tppcevent->inputWithoutRow = true;
    tppccategory->inputWithoutRow = true;
    const auto tppcRow = [this] { return m_tppcId; };
    tppcevent->rowSource = tppcRow;
    tppccategory->rowSource = tppcRow;
    // Return in the editor adds or updates the row.
    setReturnButton(GroupBox2, btnTPPCAction);

    // Tab 3 "Crisis".
    QWidget* crisis = page("pageCrisis", QStringLiteral("Crisis"));
    fccrisisbbcig = makeRadios(crisis, "fccrisisbbcig",
                               {QStringLiteral("Best Bad Choice"), QStringLiteral("Irreconcilable Goods")},
                               QRect(20, 8, 676, 22));
    GroupBox3 = FormParts::group(crisis, "GroupBox3", QStringLiteral("What two options does your POV-avatar have?"),
                                 QRect(20, 36, 676, 150));
    Label22 = FormParts::label(GroupBox3, "Label22", QStringLiteral("Option 1"), QRect(12, 24, 320, 20));
    Label23 = FormParts::label(GroupBox3, "Label23", QStringLiteral("Option 2"), QRect(344, 24, 320, 20));
    fccrisisoption1 = makeField(GroupBox3, "fccrisisoption1", QStringLiteral("Describe option 1"),
                                QRect(12, 46, 320, 22));
    fccrisisoption2 = makeField(GroupBox3, "fccrisisoption2", QStringLiteral("Describe option 2"),
                                QRect(344, 46, 320, 22));
    const auto stakes = [](int option) {
        return QStringLiteral("What is at stake in Option %1? Describe the costs, benefits, and risks for each course "
                              "of action.")
            .arg(option);
    };
    fccrisistake1 = makeArea(GroupBox3, "fccrisistake1", stakes(1), QRect(12, 76, 320, 40));
    fccrisistake2 = makeArea(GroupBox3, "fccrisistake2", stakes(2), QRect(344, 76, 320, 40));
    // Tab goes down each column: an option, then its stake.
    setTabOrder(fccrisisoption1, fccrisistake1);
    setTabOrder(fccrisistake1, fccrisisoption2);
    setTabOrder(fccrisisoption2, fccrisistake2);

    // Tab 4 "Climax".
    QWidget* climax = page("pageClimax", QStringLiteral("Climax"));
    Label20 = FormParts::label(climax, "Label20", QStringLiteral("Decision of the POV-avatar based on the crisis"),
                               QRect(20, 8, 676, 20));
    // No rows of its own: they come from the scene's crisis options.
    fcclimax = makePopup(climax, "fcclimax", {}, QRect(20, 30, 420, 22));
    GroupBox4 = FormParts::group(climax, "GroupBox4", QStringLiteral("Type of climax"), QRect(20, 60, 676, 62));
    fcclimaxtype = makeRadios(GroupBox4, "fcclimaxtype", {QStringLiteral("Heroic"), QStringLiteral("Antiheroic")},
                              QRect(12, 28, 200, 22));
    fcclimaxtypehow = makeField(GroupBox4, "fcclimaxtypehow", QStringLiteral("Why and how?"), QRect(220, 28, 444, 22));
    fcclimaxcharacter = makeArea(climax, "fcclimaxcharacter",
                                 QStringLiteral("Describe the complications of the POV-avatar's decision and how "
                                                "they reveal character"),
                                 QRect(20, 130, 676, 39));

    // Tab 5 "Resolution".
    QWidget* resolution = page("pageResolution", QStringLiteral("Resolution"));
    Label21 = FormParts::label(resolution, "Label21", QStringLiteral("How does the Resolution pay off the Crisis?"),
                               QRect(20, 8, 676, 20));
    fcresolution = makeArea(resolution, "fcresolution",
                            QStringLiteral("Explain how the stakes outlined in the Crisis apply in the resolution"),
                            QRect(20, 30, 676, 67));
    GroupBox5 = FormParts::group(resolution, "GroupBox5", QStringLiteral("Valence: Positive or negative resolution?"),
                                 QRect(20, 106, 676, 62));
    fcresolutionvalence = makeRadios(GroupBox5, "fcresolutionvalence",
                                     {QStringLiteral("Prescreptive"), QStringLiteral("Cautionary")},
                                     QRect(12, 28, 240, 22));
    fcresolutionvalencehow = makeField(GroupBox5, "fcresolutionvalencehow", QStringLiteral("How and why?"),
                                       QRect(260, 28, 404, 22));

    // Every field of the scene tabs writes to the scene the panel shows.
    bindToScene();
    tpFiveC->setCurrentIndex(0);
    buildSceneList(QRect(0, 241, 764, 151));

    TPPCTimer = new QTimer(this);
    TPPCTimer->setObjectName(QStringLiteral("TPPCTimer"));
    TPPCTimer->setSingleShot(true);
    TPPCTimer->setInterval(100);
}

// ---- Help keys --------------------------------------------------------------

void ctFiveCommandments::SelectHelptext()
{
    const int tab = tpFiveC->currentIndex();
    if (tab == 2) {
        const int row = tppccategory->currentIndex();
        if (row >= 0 && row < 3)
            setFld(QLatin1String(kTPPCKeys[row]));
        return;
    }
    if (tab >= 0 && tab < 6 && kTabKeys[tab])
        setFld(QLatin1String(kTabKeys[tab]));
}

// ---- Scene state ------------------------------------------------------------

void ctFiveCommandments::Event_Opening()
{
    // Loads nothing while no scene is shown: the fields show their hints.
    DisplayVLMData();
}

void ctFiveCommandments::showNoScene()
{
    clearSceneFields();
    {
        const QSignalBlocker quiet(lbTPPC);
        lbTPPC->clear();
    }
    ClearFieldsTPPC();
    GetCrisisOptions();
    // With no row the text areas show their hints and the pop-ups their
    // placeholder rows; nothing takes input.
    DisplayVLMData();
}

void ctFiveCommandments::enableForScene(bool on)
{
    ctScenePanel::enableForScene(on);
    // Turning points belong to a scene: without one the editor is off.
    lbTPPC->setEnabled(on);
    GroupBox2->setEnabled(on);
}

QList<RecordEdits::Part> ctFiveCommandments::sceneEditParts() const
{
    // The editor lets go of what it holds with the scene.
    return {{m_tppcEdits}};
}

void ctFiveCommandments::loadScene()
{
    // The editor may show a row of the scene shown before.
    ClearFieldsTPPC();
    ShowTPPC();
    GetCrisisOptions();
    DisplayVLMData();
}

void ctFiveCommandments::RowVanished(const QString& table, qint64 id)
{
    if (table.compare(QLatin1String("TPPC"), Qt::CaseInsensitive) == 0 && id == m_tppcId && id != 0) {
        ClearFieldsTPPC();
        ShowTPPC();
        return;
    }
    ctScenePanel::RowVanished(table, id);
}

void ctFiveCommandments::tabChanged(int index)
{
    ctScenePanel::tabChanged(index);
    if (index == 4)
        GetCrisisOptions();
}

void ctFiveCommandments::GetCrisisOptions()
{
    // Raising the flag binds the pop-up to the scene shown; what follows is
    // the program's own and writes nothing.
    fcclimax->displayData = true;
    {
        const QSignalBlocker quiet(fcclimax);
        fcclimax->clear();
    }
    qint64 code = 0;
    int options = 0;
    if (id() > 0 && Globals::db && Globals::db->isOpen()) {
        const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM Scenes WHERE id=?"), {id()});
        if (!r.ok)
            Globals::ShowQueryError(r.error);
        for (int i = 0; i < r.size(); ++i) {
            // The tag names the option, whatever row it stands in.
            const QString option1 = r.text(i, QStringLiteral("fccrisisoption1"));
            const QString option2 = r.text(i, QStringLiteral("fccrisisoption2"));
            if (!option1.isEmpty()) {
                fcclimax->AddRow(FormStyle::oneLine(option1), 1);
                ++options;
            }
            if (!option2.isEmpty()) {
                fcclimax->AddRow(FormStyle::oneLine(option2), 2);
                ++options;
            }
            code = r.integer(i, QStringLiteral("fcclimax"));
        }
    }
    {
        const QSignalBlocker quiet(fcclimax);
        fcclimax->insertItem(
            0, options > 0 ? kPleaseSelect : QStringLiteral("-- Please enter the options in the Crisis --"),
            QVariant(qint64(0)));
        fcclimax->setCurrentIndex(-1);
    }
    fcclimax->setCurrentIndex(vlmPopup::FindRowByTag(fcclimax, code));
    fcclimax->displayData = false;
}

// ---- Turning points and progressive complications ---------------------------

void ctFiveCommandments::ShowTPPC()
{
    const QSignalBlocker quiet(lbTPPC);
    lbTPPC->clear();
    if (id() <= 0)
        return;
    ToolRecords::eachRow(
        QStringLiteral("SELECT id, tppcevent, tppccategory, CASE WHEN tppccategory=1 THEN 'PC' ELSE 'TP' END AS what "
                       "FROM TPPC WHERE Scenes_id=? ORDER BY tppccategory, id"),
        {id()}, [this](const Statement& st) {
            auto* item = new QTreeWidgetItem({ToolRecords::text(st, "tppcevent"), ToolRecords::text(st, "what")});
            item->setData(0, Qt::UserRole, st.value(QStringLiteral("id")).toLongLong());
            item->setData(1, Qt::UserRole, st.value(QStringLiteral("tppccategory")).toLongLong());
            lbTPPC->addTopLevelItem(item);
        });
}

void ctFiveCommandments::lbTPPC_SelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = lbTPPC->selectedItems();
    if (selected.isEmpty())
        return;
    const qint64 row = Globals::RowTagValue(selected.first()->data(0, Qt::UserRole));
    // Saved here, the new row is stored alone: the row chosen is shown next,
    // and the new one listed after.
    if (row != m_tppcId && !RecordEdits::settleChoice(
                               this, {{m_tppcEdits, [this] { return tppcComplete() && AddUpdateTPPC(); }}},
                               [this] { ToolRecords::selectQuietly(lbTPPC, m_tppcId); },
                               [this] {
                                   ShowTPPC();
                                   const QSignalBlocker quiet(lbTPPC);
                                   selectTPPC(m_tppcId);
                               }))
        return;
    // The row chosen, as the list holds it now (a save may have let go of
    // the scene and its list, a discard of the selection).
    QTreeWidgetItem* item = ToolRecords::rowOfTag(lbTPPC, row);
    if (!item)
        return;
    if (lbTPPC->currentItem() != item) {
        const QSignalBlocker quiet(lbTPPC);
        lbTPPC->setCurrentItem(item);
    }
    Globals::SetCurrentTPPC(row);
    m_tppcId = row;
    // The list's texts, put in as the program's own: nothing is written, and
    // the flags are taken down here even when nothing changed.
    tppcevent->displayData = true;
    FormStyle::showLine(tppcevent, item->text(0));
    tppcevent->displayData = false;
    tppccategory->displayData = true;
    tppccategory->setCurrentIndex(
        Globals::SelectPopupItemByID(tppccategory, Globals::RowTagValue(item->data(1, Qt::UserRole))));
    tppccategory->displayData = false;
    btnTPPCDetails->show();
    m_tppcEditor.setUpdating();
    m_tppcEdits->markStored();
}

void ctFiveCommandments::tppcWritten(const QString& table, const QString& column, qint64 row)
{
    if (table.compare(QLatin1String("TPPC"), Qt::CaseInsensitive) != 0 ||
        (column != QLatin1String("tppcevent") && column != QLatin1String("tppccategory")))
        return;
    const int index = Globals::SelectListboxItemByID(lbTPPC, row);
    Database* db = Globals::openDb();
    if (index < 0 || !db)
        return;
    const QueryResult r = db->select(QStringLiteral("SELECT tppcevent, tppccategory FROM TPPC WHERE id=?"), {row});
    if (!r.ok || r.isEmpty())
        return;
    if (column == QLatin1String("tppcevent")) {
        lbTPPC->topLevelItem(index)->setText(0, r.text(0, QStringLiteral("tppcevent")));
        return;
    }
    // Another category moves the row to its place in the list; the row
    // selected stays selected and the editor is left as it is.
    const qint64 keep = ToolRecords::selectedTag(lbTPPC);
    ShowTPPC();
    const QSignalBlocker quiet(lbTPPC);
    ToolRecords::selectTagged(lbTPPC, keep);
}

bool ctFiveCommandments::selectTPPC(qint64 tppcId)
{
    return ToolRecords::selectTagged(lbTPPC, tppcId);
}

void ctFiveCommandments::ClearFieldsTPPC()
{
    tppcevent->ClearField();
    tppccategory->ClearField(0);
    btnTPPCDetails->hide();
    m_tppcEditor.setAdding();
    m_tppcId = 0;
    const QSignalBlocker quiet(lbTPPC);
    lbTPPC->clearSelection();
    lbTPPC->setCurrentItem(nullptr);
    if (m_tppcEdits)
        m_tppcEdits->markStored();
}

bool ctFiveCommandments::CheckFields() const
{
    return !tppcevent->text().isEmpty() && tppccategory->currentIndex() > 0;
}

bool ctFiveCommandments::tppcComplete() const
{
    // A row without its scene would be listed nowhere.
    return ToolRecords::required(id() > 0, QStringLiteral("Please add or select a scene before entering informations"),
                                 QStringLiteral("Turning points and progressive complications belong to a scene.")) &&
           ToolRecords::required(CheckFields(), QStringLiteral("Something is missing!"),
                                 QStringLiteral("Please enter the event and select the category."));
}

bool ctFiveCommandments::btnTPPCAction_Pressed()
{
    if (!tppcComplete())
        return false;
    const bool adding = m_tppcEditor.isAdding();
    if (!AddUpdateTPPC())
        return false;
    ShowTPPC();
    if (adding)
        selectTPPC(m_lastInsertedTPPC);
    else
        ClearFieldsTPPC();
    return true;
}

QVariantList ctFiveCommandments::tppcValues() const
{
    // The columns tppcevent and tppccategory.
    return {tppcevent->text(), tppccategory->RowTag(tppccategory->currentIndex())};
}

bool ctFiveCommandments::AddUpdateTPPC()
{
    if (!Globals::db || !Globals::db->isOpen())
        return false;
    if (m_tppcEditor.isUpdating() && m_tppcId <= 0)
        return false;
    const QVariantList values = tppcValues();
    // A new row hangs on the scene shown, which may have been deleted in
    // another window: then nothing is inserted.
    const StoreOutcome outcome = ToolRecords::store(
        *Globals::db, m_tppcEditor,
        QStringLiteral("INSERT INTO TPPC (id, tppcevent, tppccategory, Scenes_id) SELECT NULL, ?, ?, id FROM Scenes "
                       "WHERE id=?"),
        values + QVariantList{id()}, QStringLiteral("UPDATE TPPC SET tppcevent=?, tppccategory=? WHERE id=?"),
        values + QVariantList{m_tppcId});
    if (outcome.stored()) {
        if (m_tppcEditor.isAdding())
            m_lastInsertedTPPC = outcome.newId;
        // What the editor shows is stored: nothing is left to ask about.
        m_tppcEdits->markStored();
        return true;
    }
    if (outcome.failed())
        return false;
    Globals::ShowDBError(BoundSql::rowVanishedText());
    if (m_tppcEditor.isAdding()) {
        sceneVanished();
    } else {
        // Deleted in another window: the editor lets go of it.
        ClearFieldsTPPC();
        ShowTPPC();
    }
    return false;
}

void ctFiveCommandments::btnTPPCDelete_Pressed()
{
    if (!ToolRecords::confirmDelete(QStringLiteral("Do you really want to delete the TPPC?"),
                                    QStringLiteral("This can't be made undone.")))
        return;
    Database* db = Globals::openDb();
    const qint64 id = m_tppcId;
    if (id <= 0 || !db)
        return;
    if (!db->exec(QStringLiteral("DELETE FROM TPPC WHERE id=?"), {id})) {
        Globals::ShowDBError(db->lastError());
        return;
    }
    if (db->changes() == 0)
        Globals::ShowDBError(QStringLiteral("The turning point or progressive complication is no longer in the "
                                            "database (it was deleted in another window)."));
    // The state object names no row that is gone.
    if (Globals::vlm && Globals::vlm->CurrentTPPCId == id)
        Globals::SetCurrentTPPC(0);
    ClearFieldsTPPC();
    ShowTPPC();
}

void ctFiveCommandments::btnTPPCDetails_Pressed()
{
    switch (tppccategory->currentIndex()) {
    case 0:
        Globals::PlainBox(QStringLiteral("Please choose a category before entering details."));
        break;
    case 1:
    case 2:
        openDetails(tppccategory->currentIndex(), m_tppcId);
        break;
    default:
        break;
    }
}

void ctFiveCommandments::openDetails(int kind, qint64 tppcId)
{
    if (tppcId <= 0)
        return;
    m_detailsKind = kind;
    if (kind == 1) {
        dlgPC dialog(tppcId, this);
        RunDialog(dialog, [this](dlgTPPCDetails* d) { CloseDlgPC(d); });
    } else if (kind == 2) {
        dlgTP dialog(tppcId, this);
        RunDialog(dialog, [this](dlgTPPCDetails* d) { CloseDlgTP(d); });
    }
}

void ctFiveCommandments::CloseDlgPC(dlgTPPCDetails* dialog)
{
    TPPCCategoryID = dialog->tppccategory->currentIndex();
    // The row the switch started from: the next dialog opens on it, whatever
    // row is current when the timer fires.
    const qint64 row = dialog->tppcId();
    // Compared with the kind the dialog opened as: the panel's own popup
    // already follows what the dialog stored.
    if (m_detailsKind != TPPCCategoryID) {
        m_reopenTPPCId = row;
        TPPCTimer->start();
    }
    ShowTPPC();
    selectTPPC(row);
}

void ctFiveCommandments::CloseDlgTP(dlgTPPCDetails* dialog)
{
    CloseDlgPC(dialog);
}

void ctFiveCommandments::TPPCTimer_Action()
{
    TPPCTimer->stop();
    if (TPPCCategoryID != 1 && TPPCCategoryID != 2)
        return;
    // A row deleted meanwhile gets no dialog.
    if (!Globals::db ||
        Globals::db->select(QStringLiteral("SELECT id FROM TPPC WHERE id=?"), {m_reopenTPPCId}).isEmpty())
        return;
    openDetails(TPPCCategoryID, m_reopenTPPCId);
}

// ---- Page -------------------------------------------------------------------

void ctFiveCommandments::bntPrintSES_Pressed()
{
    Globals::CallPrint(QStringLiteral("Print Five Commandments"), FiveCommandmentsPage::Build(*this));
}
