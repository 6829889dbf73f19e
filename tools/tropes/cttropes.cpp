#include "cttropes.h"

#include "database.h"
#include "enlargedtext.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "radiogroup.h"
#include "recordedits.h"
#include "relaywidgets.h"
#include "reorderlist.h"
#include "tooldialog.h"
#include "toolrecords.h"
#include "tropesexchange.h"
#include "tropespage.h"
#include "wayout.h"
#include "wholelines.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

const QString kImport = QStringLiteral("Import");
const QString kExport = QStringLiteral("Export");

const QString kKeyDef = QStringLiteral("TropesDef");
const QString kKeySceneData = QStringLiteral("TropesSceneData");
const QString kKeyTropes = QStringLiteral("TropesData");

const QString kSceneGone = QStringLiteral("The scene no longer exists.");
const QString kTropeGone = QStringLiteral("The trope no longer exists.");

constexpr int kRowHeight = 20;

// Where the features stand among the trope's values, and a trope form
// with nothing in it.
constexpr int kFeaturesValue = 2;
const QVariantList kNoTrope{QString(), QString(), QString(), QString(), QVariant(), QString()};

constexpr int L = Anchors::Left;
constexpr int T = Anchors::Top;
constexpr int B = Anchors::Bottom;

QTreeWidgetItem* selectedRow(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

qint64 rowTag(const QTreeWidgetItem* item)
{
    return item ? Globals::RowTagValue(item->data(0, Qt::UserRole)) : 0;
}

// The width of the list's count column: its designed 50, or what a count of
// six digits needs as the list's style draws it, whichever is more.
int countColumnWidth(const QTreeWidget* list)
{
    return qMax(50, WholeLines::textItemSize(list, QStringLiteral("000000")).width());
}

} // namespace

ctTropes::ctTropes(QWidget* parent) : ToolPanel(QStringLiteral("ctTropes"), parent)
{
    FormParts::paintWhite(this, true);
    resize(764, 700);
    // Controls inside the boxes and tab pages are given in the panel's design.
    m_anchors.setForm(this);
    // Each control keeps its designed place, following the given edges.
    const auto at = [this](auto* widget, const QRect& designed, int sides) {
        m_anchors.add(widget, designed, sides);
        return widget;
    };
    const auto page = [](QTabWidget* tabs, const char* name, const QString& caption) {
        auto* p = new QWidget;
        p->setObjectName(QString::fromLatin1(name));
        tabs->addTab(p, caption);
        return p;
    };

    addHeader(Header(QStringLiteral("Tropes"),
                     QStringLiteral("Reusable scene structures and interactions: Graspable and portable building "
                                    "blocks that form the arc of your scene."))
                  .titleAt({112, 0, 215, 30})
                  .subtitleAt({112, 42, 624, 41}),
              &m_anchors);

    sfSearch = FormParts::field(this, "sfSearch", QStringLiteral("Search tropes"));
    sfSearch->setClearButtonEnabled(true);
    // Return searches; it presses no default button.
    keepReturn(sfSearch);
    m_anchors.add(sfSearch, QRect(564, 0, 200, 22), L | T);

    lbScenes = new QTreeWidget(this);
    lbScenes->setObjectName(QStringLiteral("lbScenes"));
    FormParts::setUpList(lbScenes, {QStringLiteral("Scene"), QStringLiteral("Source"), QStringLiteral("Tropes")});
    FormParts::setColumnWidths(lbScenes, {0, 0, countColumnWidth(lbScenes)});
    lbScenes->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_anchors.add(lbScenes, QRect(0, 112, 764, 152), L | T);

    gbScene = new QGroupBox(QStringLiteral("New scene"), this);
    gbScene->setObjectName(QStringLiteral("gbScene"));
    m_anchors.add(gbScene, QRect(0, 276, 764, 390), L | T | B);

    tpSceneTropes = new QTabWidget(gbScene);
    tpSceneTropes->setObjectName(QStringLiteral("tpSceneTropes"));
    m_anchors.add(tpSceneTropes, QRect(20, 312, 724, 344), L | T | B);

    btnPrint = FormParts::button(this, "btnPrint", QStringLiteral("Print Tropes"));
    btnPrint->setEnabled(false);
    m_anchors.add(btnPrint, QRect(644, 678, 120, 20), L | B);

    // ---- Page "Scene data" ------------------------------------------------
    QWidget* scenePage = page(tpSceneTropes, "pageSceneData", QStringLiteral("Scene data"));
    GroupBox3 = new QGroupBox(scenePage);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    m_anchors.add(GroupBox3, QRect(40, 350, 686, 297), L | T | B);

    const auto label = [this](const char* name, const QString& text, const QRect& r, int sides = L | T) {
        QLabel* l = FormParts::label(GroupBox3, name, text);
        m_anchors.add(l, r, sides);
        return l;
    };
    label("Label3", QStringLiteral("Scene caption"), QRect(60, 364, 140, 22));
    scene = at(FormParts::field(GroupBox3, "scene"), QRect(210, 364, 496, 22), L | T);

    label("Label4", QStringLiteral("Source"), QRect(60, 396, 140, 22));
    Sources_id = new RadioGroup({QStringLiteral("Book"), QStringLiteral("Movie")}, Qt::Horizontal, GroupBox3);
    Sources_id->setObjectName(QStringLiteral("Sources_id"));
    Sources_id->setSelectedIndex(0);
    m_anchors.add(Sources_id, QRect(210, 396, 150, 22), L | T);
    source = at(FormParts::field(GroupBox3, "source", QStringLiteral("Title of the work")), QRect(370, 396, 336, 22),
                L | T);

    lblPlaceSource = label("lblPlaceSource", QStringLiteral("Place in book"), QRect(60, 428, 140, 22));
    place = at(FormParts::field(GroupBox3, "place", QStringLiteral("Chapter, page")), QRect(210, 428, 396, 22), L | T);
    lblLink = new LinkLabel(QStringLiteral("Link"), GroupBox3);
    lblLink->setObjectName(QStringLiteral("lblLink"));
    {
        QFont f = lblLink->font();
        f.setUnderline(true);
        lblLink->setFont(f);
        QPalette p = lblLink->palette();
        p.setColor(QPalette::WindowText, QColor(0x04, 0x33, 0xFF));
        lblLink->setPalette(p);
    }
    m_anchors.add(lblLink, QRect(618, 428, 40, 22), L | T);
    btnLink = at(FormParts::button(GroupBox3, "btnLink", QStringLiteral("...")), QRect(662, 428, 44, 22), L | T);

    label("Label5", QStringLiteral("Goal of the avatar"), QRect(60, 460, 140, 22));
    goal = at(FormParts::field(GroupBox3, "goal"), QRect(210, 460, 496, 22), L | T);

    label("Label6", QStringLiteral("Essential Tactic"), QRect(60, 492, 140, 22));
    tactic = at(FormParts::field(GroupBox3, "tactic"), QRect(210, 492, 496, 22), L | T);

    label("Label7", QStringLiteral("Your annotations"), QRect(60, 524, 140, 22));
    annotations = new QPlainTextEdit(GroupBox3);
    annotations->setObjectName(QStringLiteral("annotations"));
    annotations->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    annotations->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    annotations->setTabChangesFocus(true);
    m_anchors.add(annotations, QRect(210, 524, 496, 80), L | T | B);

    btnImport = at(FormParts::button(GroupBox3, "btnImport", kImport), QRect(210, 616, 100, 20), L | B);
    btnDelete = at(FormParts::button(GroupBox3, "btnDelete", QStringLiteral("Delete ...")), QRect(494, 616, 100, 20),
                   L | B);
    btnAction = FormParts::button(GroupBox3, "btnAction", QString());
    m_sceneEditor.attach(btnAction, btnDelete);
    m_anchors.add(btnAction, QRect(606, 616, 100, 20), L | B);

    // ---- Page "Tropes" ------------------------------------------------------
    QWidget* tropesPage = page(tpSceneTropes, "pageTropes", QStringLiteral("Tropes"));

    lbTropes = new ReorderList(tropesPage);
    lbTropes->setObjectName(QStringLiteral("lbTropes"));
    FormParts::setUpList(lbTropes, {QStringLiteral("No."), QStringLiteral("Trope"), QStringLiteral("Outcome")});
    FormParts::setColumnWidths(lbTropes, {30, 0, 0});
    m_anchors.add(lbTropes, QRect(40, 350, 684, 72), L | T | B);

    gbTrope = new QGroupBox(QStringLiteral("New trope"), tropesPage);
    gbTrope->setObjectName(QStringLiteral("gbTrope"));
    m_anchors.add(gbTrope, QRect(40, 434, 684, 213), L | B);

    // Everything in the trope box follows the bottom edge with it.
    tpTrope = new QTabWidget(gbTrope);
    tpTrope->setObjectName(QStringLiteral("tpTrope"));
    m_anchors.add(tpTrope, QRect(56, 458, 652, 148), L | B);
    QWidget* basicPage = page(tpTrope, "pageBasicData", QStringLiteral("Basic data"));
    QWidget* featuresPage = page(tpTrope, "pageEssentialFeatures", QStringLiteral("Essential features"));

    const auto tropeLabel = [this](QWidget* page, const char* name, const QString& text, const QRect& r) {
        m_anchors.add(FormParts::label(page, name, text), r, L | B);
    };
    tropeLabel(basicPage, "Label8", QStringLiteral("Micro strategy"), QRect(72, 496, 100, 22));
    trope = at(FormParts::field(basicPage, "trope"), QRect(180, 496, 512, 22), L | B);

    tropeLabel(basicPage, "Label9", QStringLiteral("Outcome"), QRect(72, 528, 100, 22));
    ctOutcome = new ctTextareaEnlarge(basicPage);
    ctOutcome->setObjectName(QStringLiteral("ctOutcome"));
    m_anchors.add(ctOutcome, QRect(180, 528, 281, 22), L | B);
    outcomeybna = new RadioGroup({QStringLiteral("Yes, but"), QStringLiteral("No, and"), QStringLiteral("N/A")},
                                 Qt::Horizontal, basicPage);
    outcomeybna->setObjectName(QStringLiteral("outcomeybna"));
    m_anchors.add(outcomeybna, QRect(472, 528, 220, 22), L | B);

    tropeLabel(basicPage, "Label12", QStringLiteral("Value shift"), QRect(72, 560, 100, 22));
    tropeLabel(basicPage, "Label10", QStringLiteral("from"), QRect(180, 560, 36, 22));
    devfrom = at(FormParts::field(basicPage, "devfrom"), QRect(218, 560, 210, 22), L | B);
    tropeLabel(basicPage, "Label11", QStringLiteral("to"), QRect(440, 560, 20, 22));
    devto = at(FormParts::field(basicPage, "devto"), QRect(462, 560, 230, 22), L | B);

    ctFeatures = new ctTextareaEnlarge(featuresPage);
    ctFeatures->setObjectName(QStringLiteral("ctFeatures"));
    m_anchors.add(ctFeatures, QRect(72, 494, 604, 100), L | B);

    btnDeleteTrope = at(FormParts::button(gbTrope, "btnDeleteTrope", QStringLiteral("Delete ...")),
                        QRect(496, 616, 100, 20), L | B);
    btnActionTrope = FormParts::button(gbTrope, "btnActionTrope", QString());
    m_tropeEditor.attach(btnActionTrope, btnDeleteTrope);
    m_anchors.add(btnActionTrope, QRect(608, 616, 100, 20), L | B);

    // Bold captions on the two group boxes; what they hold is not bold.
    const QFont plain = FormStyle::font(font(), 0, false);
    gbScene->setFont(FormStyle::font(font(), 0, true));
    gbTrope->setFont(FormStyle::font(font(), 0, true));
    tpSceneTropes->setFont(plain);
    for (QWidget* w : gbTrope->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setFont(plain);
    {
        QFont f = lblLink->font();
        f.setBold(false);
        f.setUnderline(true);
        lblLink->setFont(f);
    }

    // Three default buttons, each for its part of the panel.
    setDefaultButton(btnAction, scenePage);
    setDefaultButton(btnActionTrope, gbTrope);
    setDefaultButton(btnPrint, lbScenes);

    // Help keys: the tabs, the scene caption, and the cleared scene.
    helpOn(scene, kKeySceneData);
    declareHelpKeys({kKeyDef, kKeySceneData, kKeyTropes});

    // The layout follows the tab pages and boxes as the style places them.
    m_layoutHosts = {scenePage, tropesPage, GroupBox3, gbTrope, basicPage, featuresPage};
    for (QObject* host : std::as_const(m_layoutHosts))
        host->installEventFilter(this);

    connect(lbScenes, &QTreeWidget::itemSelectionChanged, this, &ctTropes::lbScenes_SelectionChanged);
    connect(sfSearch, &QLineEdit::returnPressed, this, &ctTropes::sfSearch_Pressed);
    connect(tpSceneTropes, &QTabWidget::currentChanged, this, &ctTropes::tpSceneTropes_PanelChanged);
    connect(lbTropes, &QTreeWidget::itemSelectionChanged, this, &ctTropes::lbTropes_SelectionChanged);
    connect(lbTropes, &ReorderList::DragReorderRows, this, &ctTropes::lbTropes_DragReorderRows);
    connect(ctFeatures, &ctTextareaEnlarge::TextChanged, this, &ctTropes::ctFeatures_TextChanged);
    m_features = std::make_unique<UnstoredValue>(
        ctFeatures->ta,
        [this](qint64 trope, const QVariant& text, QString* error) {
            return storeFeatures(trope, text.toString(), error);
        },
        [this](qint64 trope, const QString&) { featuresTropeGone(trope); });
    connect(btnDeleteTrope, &QPushButton::clicked, this, &ctTropes::btnDeleteTrope_Pressed);
    connect(btnActionTrope, &QPushButton::clicked, this, &ctTropes::btnActionTrope_Pressed);
    connect(btnLink, &QPushButton::clicked, this, &ctTropes::btnLink_Pressed);
    connect(Sources_id, &RadioGroup::SelectionChanged, this, &ctTropes::Sources_id_SelectionChanged);
    // The place's label and hint are those of the source shown from the start.
    showPlaceHint(Sources_id->SelectedIndex());
    connect(btnAction, &QPushButton::clicked, this, &ctTropes::btnAction_Pressed);
    connect(btnDelete, &QPushButton::clicked, this, &ctTropes::btnDelete_Pressed);
    connect(btnImport, &QPushButton::clicked, this, &ctTropes::btnImport_Pressed);
    connect(btnPrint, &QPushButton::clicked, this, &ctTropes::btnPrint_Pressed);
    // Each form stores only on its button: its edits are asked about on
    // every way out. The library belongs to no project.
    m_sceneEdits = new RecordEdits(this,
                                   {QStringLiteral("scene"),
                                    QStringLiteral("Scene caption, Source, Place, Link, Goal, Tactic or Annotations"),
                                    [this] { return sceneValues(); },
                                    [this] { return relistAfter(storeSceneAlone()); },
                                    [this] { showSceneValues(m_sceneEdits->storedValues()); },
                                    false,
                                    {},
                                    // Every field of the scene lies on its "Scene data" tab.
                                    [this](qsizetype) -> QWidget* { return scene; }});
    m_tropeEdits = new RecordEdits(this,
                                   {QStringLiteral("trope"), QString(), [this] { return tropeEditValues(); },
                                    [this] { return relistAfter(storeTropeAlone()); },
                                    [this] { showTropeValues(m_tropeEdits->storedValues()); }, false,
                                    [this] {
                                        return midTrope > 0 ? QStringLiteral("Micro strategy, Outcome, Yes-No-N/A or "
                                                                             "Value shift")
                                                            : QStringLiteral("Micro strategy, Outcome, Yes-No-N/A, "
                                                                             "Value shift or Essential features");
                                    },
                                    [this](qsizetype value) -> QWidget* {
                                        return value == kFeaturesValue ? static_cast<QWidget*>(ctFeatures) : devfrom;
                                    }});

    setTabOrder(sfSearch, lbScenes);
    setTabOrder(lbScenes, tpSceneTropes);
    setTabOrder(tpSceneTropes, scene);
    setTabOrder(scene, Sources_id);
    setTabOrder(Sources_id, source);
    setTabOrder(source, place);
    setTabOrder(place, btnLink);
    setTabOrder(btnLink, goal);
    setTabOrder(goal, tactic);
    setTabOrder(tactic, annotations);

    tpSceneTropes->setCurrentIndex(0);
    // Four whole scenes in the list; the height it gives up goes to the
    // scene's tabs below, where the list of tropes would show only two.
    WholeLines::setRowHeight(lbScenes, kRowHeight);
    WholeLines::setRowHeight(lbTropes, kRowHeight);
    m_anchors.setDesignedHeight(lbScenes, WholeLines::heightForRows(lbScenes, 4));
    layOut();

    // The scene list's opening: every scene, none selected.
    GetScenes(0);
}

ctTropes::~ctTropes()
{
    // The controls go after this part of the panel: what they report while
    // they are taken down (a tab page change, a cleared list) must not reach it.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    for (QObject* host : std::as_const(m_layoutHosts))
        host->removeEventFilter(this);
}

void ctTropes::layOut()
{
    // Placing a box moves the pages inside it, which asks for another pass.
    if (m_layingOut)
        return;
    m_layingOut = true;
    m_anchors.apply(size());
    m_layingOut = false;
}

void ctTropes::resizeEvent(QResizeEvent* event)
{
    ToolPanel::resizeEvent(event);
    layOut();
}

bool ctTropes::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_layoutHosts.contains(watched))
        layOut();
    return ToolPanel::eventFilter(watched, event);
}

// ---- Selection state ----------------------------------------------------------

void ctTropes::setId(qint64 value)
{
    mid = value > 0 ? value : 0;
    if (value <= 0) {
        ClearFields();
        setFld(kKeyDef);
    } else if (loaded(GetSceneSelected(), &ctTropes::dropScene)) {
        m_sceneEditor.setUpdating();
        btnPrint->setEnabled(true);
        btnImport->setText(kExport);
    }
}

bool ctTropes::loaded(RowResult result, void (ctTropes::*drop)(RowResult))
{
    if (result != RowResult::Done)
        (this->*drop)(result);
    return result == RowResult::Done;
}

void ctTropes::Opening()
{
    setFld(kKeyDef);
}

void ctTropes::dropScene(RowResult why)
{
    // No form of an earlier scene may stay under an id whose row is not shown.
    mid = 0;
    if (why == RowResult::Vanished) {
        Globals::PlainBox(kSceneGone);
        // The refill drops the row, and the lost selection clears the form.
        GetScenes(0);
    } else {
        setId(0);
    }
}

void ctTropes::setIdTrope(qint64 value)
{
    midTrope = value;
    if (value <= 0)
        ClearFieldsTrope();
    else if (loaded(GetTropeSelected(), &ctTropes::dropTrope))
        m_tropeEditor.setUpdating();
}

void ctTropes::dropTrope(RowResult why)
{
    midTrope = 0;
    if (why == RowResult::Vanished) {
        Globals::PlainBox(kTropeGone);
        GetTropes(0);
        return;
    }
    {
        const QSignalBlocker quiet(lbTropes);
        lbTropes->clearSelection();
    }
    ClearFieldsTrope();
}

void ctTropes::lbScenes_SelectionChanged()
{
    // A list read again under forms that stay tells them nothing.
    if (m_keepForms)
        return;
    const qint64 chosen = ToolRecords::selectedTag(lbScenes);
    if (m_sceneListReload) {
        setId(chosen);
        return;
    }
    // The scene shown chosen again stays as it is, edits and all. Otherwise
    // the writer chose another scene, or none (the new-scene form).
    if (chosen == mid || !settleForAnotherScene())
        return;
    setId(chosen);
}

bool ctTropes::settleForAnotherScene()
{
    // The scene first: a new trope saved then goes to the scene just added.
    // Both forms are one way out; Cancel leaves the list on the scene shown.
    return RecordEdits::settleChoice(
        this,
        {{m_sceneEdits, [this] { return storeSceneAlone(); }}, {m_tropeEdits, [this] { return storeTropeAlone(); }}},
        [this] { ToolRecords::selectQuietly(lbScenes, mid); }, [this] { relistLists(); });
}

void ctTropes::relistLists()
{
    relistScenes();
    relistTropes();
}

bool ctTropes::relistAfter(bool stored)
{
    // Once the way out's handling is over, should it stop after all.
    if (stored)
        QMetaObject::invokeMethod(
            this, [this] { relistLists(); }, Qt::QueuedConnection);
    return stored;
}

void ctTropes::relistScenes()
{
    const QScopedValueRollback<bool> keep(m_keepForms, true);
    GetScenes(mid);
    if (mid > 0 && ToolRecords::selectedTag(lbScenes) != mid) {
        // The search text hides it: the whole list shows it.
        sfSearch->clear();
        GetScenes(mid);
    }
}

void ctTropes::sfSearch_Pressed()
{
    // The refill lets go of the scene shown, and with it of both forms.
    if (ToolRecords::selectedTag(lbScenes) > 0 && !settleForAnotherScene())
        return;
    GetScenes(0);
}

void ctTropes::tpSceneTropes_PanelChanged()
{
    GetHelptext();
}

void ctTropes::GetHelptext()
{
    switch (tpSceneTropes->currentIndex()) {
    case 0:
        setFld(kKeySceneData);
        break;
    case 1:
        // A tab turned for a question warns of nothing: the question comes next.
        if (mid == 0 && !WayOut::isTurningForQuestion())
            Globals::MsgBox(QStringLiteral("Please add or select a scene first."),
                            QStringLiteral("Entered data for tropes will not be saved."));
        setFld(kKeyTropes);
        break;
    default:
        break;
    }
}

// ---- Scenes ---------------------------------------------------------------

void ctTropes::GetScenes(qint64 selectId)
{
    const QString text = sfSearch->text();
    QString sql = QStringLiteral("SELECT TropeScenes.*, COUNT( TropeTropes.id ) AS anz FROM TropeScenes LEFT OUTER "
                                 "JOIN TropeTropes ON TropeScenes.id = TropeTropes.TropeScenes_id");
    QVariantList params;
    if (text.isEmpty()) {
        sql += QStringLiteral(" GROUP BY TropeScenes.id ORDER BY TropeScenes.scene");
    } else {
        // The pattern as typed: "_" and "%" in it match as LIKE says.
        const QString pattern = QStringLiteral("%") + text + QStringLiteral("%");
        sql += QStringLiteral(" WHERE ( TropeScenes.scene LIKE ? ) OR ( TropeScenes.goal LIKE ? ) OR "
                              "( TropeScenes.tactic LIKE ? ) OR ( TropeScenes.annotations LIKE ? ) OR "
                              "( TropeTropes.trope LIKE ? ) GROUP BY TropeScenes.id");
        params = {pattern, pattern, pattern, pattern, pattern};
    }
    QueryResult r;
    if (Database* db = Globals::openDb())
        r = db->select(sql, params);
    else
        r = {false, QStringLiteral("database is not open"), {}, {}};

    const qint64 before = ToolRecords::selectedTag(lbScenes);
    QTreeWidgetItem* remembered = nullptr;
    {
        // Removing the rows and selecting one are reported below, once.
        const QSignalBlocker quiet(lbScenes);
        lbScenes->clear();
        if (r.ok) {
            QList<QTreeWidgetItem*> items;
            for (int i = 0; i < r.size(); ++i) {
                auto* item = new QTreeWidgetItem({r.text(i, QStringLiteral("scene")),
                                                  r.text(i, QStringLiteral("source")),
                                                  r.text(i, QStringLiteral("anz"))});
                const qint64 sceneId = r.integer(i, QStringLiteral("id"));
                item->setData(0, Qt::UserRole, sceneId);
                item->setSizeHint(0, QSize(0, kRowHeight));
                if (selectId > 0 && sceneId == selectId)
                    remembered = item;
                items << item;
            }
            lbScenes->addTopLevelItems(items);
        }
        if (remembered)
            lbScenes->setCurrentItem(remembered);
        else
            lbScenes->setCurrentItem(nullptr);
    }
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    // The list's selection changed when a row was selected before (the refill
    // removed it) or is selected now: the form follows, asking nothing.
    if (before > 0 || remembered) {
        const QScopedValueRollback<bool> own(m_sceneListReload, true);
        lbScenes_SelectionChanged();
    }
}

ctTropes::RowResult ctTropes::GetSceneSelected()
{
    return ToolRecords::readRow(
        QStringLiteral("SELECT * FROM TropeScenes WHERE id=?"), mid, [this](const QueryResult& r) {
            const auto text = [&r](const char* column) { return r.text(0, QString::fromLatin1(column)); };
            FormParts::showText(annotations, text("annotations"));
            FormStyle::showLine(scene, text("scene"));
            FormStyle::showLine(place, text("place"));
            FormStyle::showLine(goal, text("goal"));
            lblLink->URL = text("link");
            FormStyle::showLine(source, text("source"));
            // 1 book, 2 movie; any other code chooses neither.
            const qint64 kind = r.integer(0, QStringLiteral("Sources_id"));
            Sources_id->setSelectedIndex(kind == 1 || kind == 2 ? int(kind - 1) : -1);
            // The same choice reports no change: the hint is set all the same.
            showPlaceHint(Sources_id->SelectedIndex());
            FormStyle::showLine(tactic, text("tactic"));
            gbScene->setTitle(FormStyle::literalCaption(text("scene")));
            sceneShown();
            GetTropes(0);
        });
}

void ctTropes::ClearFields()
{
    for (QLineEdit* field : {scene, source, place, goal, tactic})
        field->clear();
    annotations->clear();
    // The trope form with it, features included: nothing typed for one
    // scene's trope goes into a trope of another.
    showTropeValues(kNoTrope);
    Sources_id->setSelectedIndex(0);
    showPlaceHint(0);
    gbScene->setTitle(QStringLiteral("New scene"));
    lblLink->URL.clear();
    m_sceneEditor.setAdding();
    {
        const QScopedValueRollback<bool> own(m_tropeListReload, true);
        ToolRecords::emptyList(lbTropes, [this] { lbTropes_SelectionChanged(); });
    }
    m_tropeEditor.setAdding();
    // Reported to the list's handler, which clears once more and stops.
    lbScenes->clearSelection();
    btnPrint->setEnabled(false);
    btnImport->setText(kImport);
    sceneShown();
    tropeShown();
}

QVariantList ctTropes::sceneValues() const
{
    return {annotations->toPlainText(),
            scene->text(),
            place->text(),
            goal->text(),
            lblLink->URL,
            source->text(),
            qlonglong(Sources_id->SelectedIndex() + 1),
            tactic->text()};
}

void ctTropes::showSceneValues(const QVariantList& values)
{
    FormParts::showText(annotations, values.value(0).toString());
    scene->setText(values.value(1).toString());
    place->setText(values.value(2).toString());
    goal->setText(values.value(3).toString());
    lblLink->URL = values.value(4).toString();
    source->setText(values.value(5).toString());
    const qint64 kind = values.value(6).toLongLong();
    Sources_id->setSelectedIndex(kind == 1 || kind == 2 ? int(kind - 1) : -1);
    showPlaceHint(Sources_id->SelectedIndex());
    tactic->setText(values.value(7).toString());
}

void ctTropes::sceneShown()
{
    if (m_sceneEdits)
        m_sceneEdits->markStored();
}

bool ctTropes::sceneComplete() const
{
    if (MandantoryScene())
        return true;
    Globals::MsgBox(QStringLiteral("Please enter necessary fields!"),
                    QStringLiteral("Scene caption, Source and Place are obligatory."));
    return false;
}

bool ctTropes::MandantoryScene() const
{
    return !scene->text().isEmpty() && !source->text().isEmpty() && !place->text().isEmpty();
}

StoreOutcome ctTropes::dbScene()
{
    Database* db = ToolRecords::dbToWrite();
    if (!db || (m_sceneEditor.isUpdating() && mid <= 0))
        return {};
    const QVariantList values = sceneValues();
    return ToolRecords::store(*db, m_sceneEditor,
                              QStringLiteral("INSERT INTO TropeScenes (annotations, scene, place, goal, link, source, "
                                             "Sources_id, tactic) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                              values,
                              QStringLiteral("UPDATE TropeScenes SET annotations=?, scene=?, place=?, goal=?, link=?, "
                                             "source=?, Sources_id=?, tactic=? WHERE id=?"),
                              values + QVariantList{mid});
}

bool ctTropes::dbDelete()
{
    Database* db = ToolRecords::dbToWrite();
    if (!db || mid <= 0)
        return false;
    // The tropes go with their scene in the same transaction, whether or
    // not the connection enforces the cascading reference.
    Transaction tx(*db);
    if (!ToolRecords::commit(*db, tx,
                             tx.ok() &&
                                 db->exec(QStringLiteral("DELETE FROM TropeTropes WHERE TropeScenes_id=?"), {mid}) &&
                                 db->exec(QStringLiteral("DELETE FROM TropeScenes WHERE id=?"), {mid})))
        return false;
    setId(0);
    GetScenes(0);
    return true;
}

void ctTropes::Sources_id_SelectionChanged(int index)
{
    showPlaceHint(index);
}

void ctTropes::showPlaceHint(int index)
{
    if (index < 0)
        return;
    lblPlaceSource->setText(QStringLiteral("Place in ") + Sources_id->SelectedCaption().toLower());
    place->setPlaceholderText(index == 0 ? QStringLiteral("Chapter, page from - to")
                                         : QStringLiteral("Time in movie from - to"));
}

void ctTropes::btnLink_Pressed()
{
    dlgGenTxtFld dialog(window());
    dialog.txtInput->setText(lblLink->URL);
    RunDialog(dialog, [this](dlgGenTxtFld* d) { ahGetSource(d); });
}

void ctTropes::ahGetSource(dlgGenTxtFld* dialog)
{
    // Taken whichever way the dialog closes; stored with the next Add!/Update!.
    lblLink->URL = dialog->txtInput->text();
}

void ctTropes::btnAction_Pressed()
{
    storeSceneForm();
}

bool ctTropes::storeSceneForm()
{
    const bool adding = m_sceneEditor.isAdding();
    // A new trope typed before its scene existed stays for it, unstored.
    const bool keepTrope = adding && m_tropeEdits->edited();
    const QVariantList typed = tropeValues();
    StoreOutcome stored;
    // A failed store keeps what the writer typed, so it can be stored again.
    if (!storeSceneAlone(&stored))
        return false;
    if (stored.vanished()) {
        GetScenes(0);
        return true;
    }
    if (adding) {
        // The new scene is shown as stored: a second press updates it
        // instead of storing it again.
        const qint64 added = mid;
        GetScenes(added);
        if (ToolRecords::selectedTag(lbScenes) != added) {
            // The search text hides it: the whole list shows it.
            sfSearch->clear();
            GetScenes(added);
        }
        if (keepTrope && mid == added)
            showTropeValues(typed);
        return true;
    }
    // Updated: the form goes back to a new scene, and lets go of the trope
    // form with it, whose edits come first. Kept, they keep the scene shown.
    if (!m_tropeEdits->settle([this] { return storeTropeAlone(); })) {
        relistLists();
        return true;
    }
    GetScenes(0);
    return true;
}

bool ctTropes::storeSceneAlone(StoreOutcome* outcome)
{
    if (!sceneComplete())
        return false;
    const StoreOutcome result = dbScene();
    if (outcome)
        *outcome = result;
    if (result.failed())
        return false;
    if (result.vanished()) {
        // Gone meanwhile: said, and no row is left to keep the edits for.
        Globals::PlainBox(kSceneGone);
        sceneShown();
        return true;
    }
    if (result.newId > 0) {
        // Should the way out stop after all, the form shows the scene it added.
        mid = result.newId;
        m_sceneEditor.setUpdating();
        btnPrint->setEnabled(true);
        btnImport->setText(kExport);
    }
    sceneShown();
    gbScene->setTitle(FormStyle::literalCaption(scene->text()));
    return true;
}

void ctTropes::btnDelete_Pressed()
{
    if (mid <= 0)
        return;
    if (ToolRecords::confirmDelete(QStringLiteral("Do you really want to delete this scene with tropes?")))
        dbDelete();
}

void ctTropes::btnImport_Pressed()
{
    // The scene-with-tropes file: "Export" writes the selected scene,
    // "Import" (while none is selected) adds the file's scene as a new one.
    if (m_sceneEditor.isUpdating()) {
        if (mid > 0 &&
            TropesExchange::ExportScene(this, mid, scene->text()) == TropesExchange::ExportOutcome::SceneGone)
            GetScenes(0);
    } else if (TropesExchange::ImportScene(this)) {
        GetScenes(0);
    }
}

// ---- Tropes ---------------------------------------------------------------

QTreeWidgetItem* ctTropes::fillTropes(qint64 select)
{
    QTreeWidgetItem* remembered = nullptr;
    const QSignalBlocker quiet(lbTropes);
    lbTropes->clear();
    // After a failure the rows read so far stay.
    ToolRecords::eachRow(
        QStringLiteral("SELECT * FROM TropeTropes WHERE TropeScenes_id=? ORDER BY nr ASC"), {mid},
        [&](const Statement& st) {
            using ToolRecords::text;
            const qint64 tropeId = st.value(QStringLiteral("id")).toLongLong();
            QTreeWidgetItem* item = lbTropes->addRow({text(st, "nr"), text(st, "trope"), text(st, "outcome")}, tropeId);
            item->setSizeHint(0, QSize(0, kRowHeight));
            if (select > 0 && tropeId == select)
                remembered = item;
        });
    return remembered;
}

void ctTropes::relistTropes()
{
    QTreeWidgetItem* shown = fillTropes(midTrope);
    // The order as stored: no drop waits any more.
    DragPosition = -1;
    const QSignalBlocker quiet(lbTropes);
    if (shown)
        lbTropes->setCurrentItem(shown);
}

void ctTropes::keepTropesOnShown()
{
    ToolRecords::selectQuietly(lbTropes, midTrope);
}

void ctTropes::GetTropes(qint64 select)
{
    const bool hadSelection = selectedRow(lbTropes) != nullptr;
    // What the list reports now is the panel's own doing.
    const QScopedValueRollback<bool> own(m_tropeListReload, true);
    QTreeWidgetItem* remembered = fillTropes(select);
    if (remembered)
        // Loads the trope through the list's handler; the row stays highlighted.
        lbTropes->setCurrentItem(remembered);
    else if (hadSelection)
        lbTropes_SelectionChanged();
    setIdTrope(0);
}

void ctTropes::lbTropes_SelectionChanged()
{
    QTreeWidgetItem* row = selectedRow(lbTropes);
    // The writer chose another trope or none, or the order of a drop still
    // waits (storing it ends with no trope in the form): the edits first.
    // Saved, the lists show what was stored once this handling is over.
    if (!m_tropeListReload && (DragPosition >= 0 || rowTag(row) != midTrope)) {
        if (!RecordEdits::settleChoice(
                this, {{m_tropeEdits, [this] { return storeTropeAlone(); }}}, [this] { keepTropesOnShown(); },
                [this] { relistLists(); }))
            return;
        row = selectedRow(lbTropes);
    }
    if (!row)
        setIdTrope(0);
    else if (DragPosition >= 0)
        OrderPositionAfterDrag();
    else
        setIdTrope(rowTag(row));
}

ctTropes::RowResult ctTropes::GetTropeSelected()
{
    return ToolRecords::readRow(
        QStringLiteral("SELECT * FROM TropeTropes WHERE id=?"), midTrope, [this](const QueryResult& r) {
            // Filling the form is no edit of the writer: nothing is stored.
            m_loadingTrope = true;
            const QSignalBlocker quietFeatures(ctFeatures);
            const auto text = [&r](const char* column) { return r.text(0, QString::fromLatin1(column)); };
            FormStyle::showLine(trope, text("trope"));
            FormParts::showText(ctOutcome->ta, text("outcome"));
            const QVariant code = r.value(0, QStringLiteral("outcomeybna"));
            outcomeybna->setSelectedIndex(code.isNull() ? -1 : int(code.toLongLong()));
            FormStyle::showLine(devfrom, text("devfrom"));
            FormStyle::showLine(devto, text("devto"));
            // Features that wait to be stored show as typed, not as stored.
            FormParts::showText(ctFeatures->ta, m_features->isKept(midTrope) ? m_features->kept(midTrope).toString()
                                                                             : text("features"));
            gbTrope->setTitle(FormStyle::literalCaption(text("trope")));
            tropeShown();
            m_loadingTrope = false;
        });
}

void ctTropes::ClearFieldsTrope()
{
    showTropeValues(kNoTrope);
    gbTrope->setTitle(QStringLiteral("New trope"));
    m_tropeEditor.setAdding();
    tpTrope->setCurrentIndex(0);
    trope->setFocus();
    tropeShown();
}

QVariantList ctTropes::tropeValues() const
{
    // The columns devfrom, devto, features, outcome, outcomeybna and trope.
    return {devfrom->text(),
            devto->text(),
            ctFeatures->ta->toPlainText(),
            ctOutcome->ta->toPlainText(),
            qlonglong(outcomeybna->SelectedIndex()),
            trope->text()};
}

QVariantList ctTropes::tropeEditValues() const
{
    // A stored trope's features are written as typed (ctFeatures_TextChanged):
    // no edit of the form. A new trope's are stored only by "Add!", like
    // every other field.
    QVariantList values = tropeValues();
    if (midTrope > 0)
        values[kFeaturesValue] = QVariant();
    return values;
}

void ctTropes::showTropeValues(const QVariantList& values)
{
    devfrom->setText(values.value(0).toString());
    devto->setText(values.value(1).toString());
    if (values.value(kFeaturesValue).isValid()) {
        // Shown, not typed: nothing is written for it.
        const QSignalBlocker quiet(ctFeatures);
        FormParts::showText(ctFeatures->ta, values.value(kFeaturesValue).toString());
    }
    FormParts::showText(ctOutcome->ta, values.value(3).toString());
    outcomeybna->setSelectedIndex(values.value(4).isValid() ? values.value(4).toInt() : -1);
    trope->setText(values.value(5).toString());
}

void ctTropes::tropeShown()
{
    if (m_tropeEdits)
        m_tropeEdits->markStored();
}

bool ctTropes::tropeComplete() const
{
    // Said at once: the entries stay in the form.
    return ToolRecords::required(mid > 0, QStringLiteral("Please add or select a scene first."),
                                 QStringLiteral("A trope belongs to a scene. Select a scene in the list or add one, "
                                                "then press Add! again.")) &&
           ToolRecords::required(MandantoryTrope(), QStringLiteral("Please enter necessary fields!"),
                                 QStringLiteral("Micro strategy, Outcome and Yes-No-N/A is obligatory."));
}

bool ctTropes::MandantoryTrope() const
{
    return !trope->text().isEmpty() && !ctOutcome->ta->toPlainText().isEmpty() && outcomeybna->SelectedIndex() >= 0;
}

StoreOutcome ctTropes::dbTrope()
{
    Database* db = ToolRecords::dbToWrite();
    if (!db || (m_tropeEditor.isAdding() ? mid <= 0 : midTrope <= 0))
        return {};
    const QVariantList values = tropeValues();
    // A new trope is linked to the scene only while it exists, and placed
    // after its last trope: positions stay unique even after a delete left a
    // gap. An update keeps the position as stored: only a drag changes it.
    return ToolRecords::store(
        *db, m_tropeEditor,
        QStringLiteral("INSERT INTO TropeTropes (devfrom, devto, features, outcome, outcomeybna, trope, "
                       "TropeScenes_id, nr) SELECT ?, ?, ?, ?, ?, ?, id, (SELECT IFNULL(MAX(nr), 0) + 1 FROM "
                       "TropeTropes WHERE TropeScenes_id = TropeScenes.id) FROM TropeScenes WHERE id = ?"),
        values + QVariantList{mid},
        QStringLiteral("UPDATE TropeTropes SET devfrom=?, devto=?, features=?, outcome=?, outcomeybna=?, trope=? "
                       "WHERE id=?"),
        values + QVariantList{midTrope});
}

void ctTropes::btnActionTrope_Pressed()
{
    storeTropeForm();
}

bool ctTropes::storeTropeForm()
{
    const bool adding = m_tropeEditor.isAdding();
    StoreOutcome stored;
    if (!storeTropeAlone(&stored))
        return false;
    if (adding && stored.vanished()) {
        GetScenes(0);
        return true;
    }
    // The scene's count includes the trope; the scene form stays as it is,
    // edits and all. Added or updated, the form goes back to a new trope, so
    // that the next one typed never changes the one just stored (an empty
    // form cannot be added twice: the required fields are missing).
    relistScenes();
    GetTropes(0);
    return true;
}

bool ctTropes::storeTropeAlone(StoreOutcome* outcome)
{
    if (!tropeComplete())
        return false;
    const bool adding = m_tropeEditor.isAdding();
    const StoreOutcome result = dbTrope();
    if (outcome)
        *outcome = result;
    if (result.failed())
        return false;
    if (result.vanished()) {
        // Gone meanwhile: said, and no row is left to keep the edits for.
        Globals::PlainBox(adding ? kSceneGone : kTropeGone);
    } else {
        if (result.newId > 0) {
            // The form shows the trope it added.
            midTrope = result.newId;
            m_tropeEditor.setUpdating();
        }
        gbTrope->setTitle(FormStyle::literalCaption(trope->text()));
    }
    tropeShown();
    return true;
}

void ctTropes::ctFeatures_TextChanged()
{
    if (midTrope <= 0 || m_loadingTrope || !Globals::openDb())
        return;
    m_features->write(midTrope, ctFeatures->ta->toPlainText());
}

UnstoredValue::Outcome ctTropes::storeFeatures(qint64 trope, const QString& text, QString* error)
{
    Database* db = Globals::openDb();
    if (!db) {
        *error = QStringLiteral("database is not open");
        return UnstoredValue::Outcome::Failed;
    }
    // Only the features: the other fields are stored by "Update!".
    if (!db->exec(QStringLiteral("UPDATE TropeTropes SET features=? WHERE id=?"), {text, trope})) {
        *error = db->lastError();
        return UnstoredValue::Outcome::Failed;
    }
    return db->changes() == 0 ? UnstoredValue::Outcome::Dropped : UnstoredValue::Outcome::Stored;
}

void ctTropes::featuresTropeGone(qint64 trope)
{
    // Features still waiting for a trope no longer shown (deleted here, say)
    // go with it silently; the trope shown says so and leaves the form.
    if (trope != midTrope)
        return;
    Globals::PlainBox(kTropeGone);
    midTrope = 0;
    GetTropes(0);
}

void ctTropes::btnDeleteTrope_Pressed()
{
    if (midTrope <= 0)
        return;
    if (ToolRecords::confirmDelete(
            QStringLiteral("Do you really want to delete this trope with its essential features?")))
        dbDeleteTrope();
}

bool ctTropes::dbDeleteTrope()
{
    Database* db = ToolRecords::dbToWrite();
    if (!db)
        return false;
    if (!db->exec(QStringLiteral("DELETE FROM TropeTropes WHERE id=?"), {midTrope})) {
        Globals::ShowDBError(db->lastError());
        return false;
    }
    setIdTrope(0);
    // The scene's count without it; the scene form stays as it is.
    relistScenes();
    GetTropes(0);
    return true;
}

void ctTropes::lbTropes_DragReorderRows(int, int to)
{
    // The order stored ends with no trope in the form: its edits first. Kept,
    // the drop is taken back.
    bool stored = false;
    if (!RecordEdits::settleAll({{m_tropeEdits, [this] { return storeTropeAlone(); }}}, &stored)) {
        relistTropes();
        return;
    }
    // The scene's count with a trope added; the trope list is read after the drop.
    if (stored)
        relistScenes();
    DragPosition = to;
    // Stored at the drop: a drop need not be followed by a selection change.
    OrderPositionAfterDrag();
}

bool ctTropes::OrderPositionAfterDrag()
{
    Database* db = ToolRecords::dbToWrite();
    if (!db)
        return false;
    Transaction tx(*db);
    bool ok = tx.ok();
    for (int i = 0; ok && i < lbTropes->topLevelItemCount(); ++i)
        ok = db->exec(QStringLiteral("UPDATE TropeTropes SET nr=? WHERE id=?"),
                      {i + 1, rowTag(lbTropes->topLevelItem(i))});
    // Nothing of a new order that fails is stored; the next selection tries again.
    if (!ToolRecords::commit(*db, tx, ok))
        return false;
    DragPosition = -1;
    GetTropes(midTrope);
    return true;
}

void ctTropes::btnPrint_Pressed()
{
    if (mid <= 0)
        return;
    // A scene may hold thousands of tropes: the page is made under the
    // preview's progress window, which shows at once and takes a Cancel.
    Globals::CallPrint(QStringLiteral("Print Tropes"), [this](ProgressWindow& progress, QString* page) {
        return TropesPage::Build(*this, progress, page);
    });
}
