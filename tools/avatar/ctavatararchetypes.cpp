/*
 * The Archetype tab of the avatar panel: a list of the archetypes stored for the shown avatar,
 * above four cascading popups (methodology, core desire, category, characteristic) with Set and
 * Delete buttons. Each popup's handler refills and enables the next one, so choosing a list row
 * loads its stored choice by selecting the popups in order. Set adds or updates one
 * AvatarArchetype row, and closeChoice then rereads the list and returns the tab to adding.
 * m_shownTag holds the list row whose choice the popups show, and a RecordEdits object asks about
 * a choice not yet stored, saving through setArchetype and discarding through loadArchetype.
 */
#include "ctavatararchetypes.h"

#include "avatarpage.h"
#include "ctavatar.h"
#include "database.h"
#include "formparts.h"
#include "formstyle.h"
#include "globals.h"
#include "recordedits.h"
#include "toolpanel.h"
#include "toolrecords.h"
#include "wholelines.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>

namespace {

// Each placeholder is row 0 of its popup, so throughout the file an index of 1 or more means a
// real row.
const QString kMethodologyPlaceholder = QStringLiteral("-- Methodology --");
const QString kCoreDesirePlaceholder = QStringLiteral("-- Core desire --");
const QString kCategoryPlaceholder = QStringLiteral("-- Category --");
const QString kCharacteristicPlaceholder = QStringLiteral("-- Characteristic for the selected category --");
const QString kDuplicate = QStringLiteral("Archetype is already selected for the avatar!");
// Index of the Archetype page in the panel's tpAvatarDev; sendKey passes help keys on only while
// that page is current.
const int kArchetypeTab = 4;

// The categories of the one methodology whose categories the program knows,
// each with the CharacterArchetype column it reads. The column names in SQL
// come only from here.
const QString kKnownMethodology = QStringLiteral("Jungian");
// caption is compared with popCategory's text; column is spliced into the SQL of
// ATFillCharacteristic.
struct Category {
    const char* caption;
    const char* column;
};
// Order matters: popCategory row i shows kCategories[i-1], and CategoryColumn relies on that.
const Category kCategories[] = {{"Desire", "desire"}, {"Gift", "gift"}, {"Strategy", "strategy"}, {"Action", "action"},
                                {"Fear", "fear"},     {"Trap", "trap"}, {"Shadow", "shadow"}};

// 0 when the popup has no current row (index -1); otherwise the row's tag as read by
// Globals::RowTagValue.
qint64 tagOf(const QComboBox* popup)
{
    return popup->currentIndex() < 0 ? 0 : Globals::RowTagValue(popup->currentData());
}

// Fills a popup with its signals blocked, then selects the row with them on,
// so that its handler runs once, whatever row it sat on before.
void refill(QComboBox* popup, const std::function<void()>& fill, int select)
{
    {
        // Adding to an emptied popup makes row 0 current, so the index is reset to -1 while
        // blocked; the final select is then a real change and fires the handler.
        const QSignalBlocker quiet(popup);
        popup->clear();
        fill();
        popup->setCurrentIndex(-1);
    }
    // A select past the last row leaves the index at -1, unchanged, so no handler runs then.
    popup->setCurrentIndex(select < popup->count() ? select : -1);
}

// Fills a popup with the rows read (their caption column, tagged with their
// id) under its placeholder, then selects a row.
void refillRows(QComboBox* popup, const QueryResult& r, const QString& column, const QString& placeholder, int select)
{
    refill(
        popup,
        [&] {
            // Read rows go in first and the placeholder is inserted above them, so read row i ends
            // up at popup row i+1; a select of 1 is the first row read.
            for (int i = 0; i < r.size(); ++i)
                popup->addItem(r.text(i, column), r.integer(i, QStringLiteral("id")));
            popup->insertItem(0, placeholder, 0);
        },
        select);
}

// Until its first fill a popup holds only its placeholder, tagged 0.
QComboBox* makePopup(QWidget* parent, const char* name, const QString& placeholder, const QRect& geometry)
{
    auto* popup = new QComboBox(parent);
    popup->setObjectName(QString::fromLatin1(name));
    popup->setGeometry(geometry);
    popup->addItem(placeholder, 0);
    return popup;
}

} // namespace

// The panel owns this object as its QObject parent; the widgets live on the Archetype page.
ctAvatarArchetypes::ctAvatarArchetypes(ctAvatar* panel, QWidget* page) : QObject(panel), m_panel(panel), m_page(page)
{
    setObjectName(QStringLiteral("ctAvatarArchetypes"));
    // Page coordinates: the tab's pages start at 0,434 of the panel.
    lbArchetypes = new QTreeWidget(page);
    lbArchetypes->setObjectName(QStringLiteral("lbArchetypes"));
    FormParts::setUpList(lbArchetypes,
                         {QStringLiteral("Archetype"), QStringLiteral("Core desire"), QStringLiteral("Examples")});
    FormParts::setColumnWidths(lbArchetypes, {220, 200, 0});
    // Four whole rows; the box below keeps its distance to the list.
    const int listHeight = WholeLines::heightForRows(lbArchetypes, 4);
    lbArchetypes->setGeometry(20, 6, 724, listHeight);
    // A click beside the rows lets go of the selected one.
    lbArchetypes->viewport()->installEventFilter(this);

    GroupBox14 = new QGroupBox(page);
    GroupBox14->setObjectName(QStringLiteral("GroupBox14"));
    // The box sits 12 below the list's bottom; if heightForRows gave 80, its top would be 6 + 80 +
    // 12 = 98.
    GroupBox14->setGeometry(20, 6 + listHeight + 12, 724, 105);
    popATMethodology = makePopup(GroupBox14, "popATMethodology", kMethodologyPlaceholder, QRect(20, 11, 146, 20));
    popCoreDesire = makePopup(GroupBox14, "popCoreDesire", kCoreDesirePlaceholder, QRect(178, 11, 526, 20));
    popCategory = makePopup(GroupBox14, "popCategory", kCategoryPlaceholder, QRect(20, 43, 146, 20));
    popCharacteristic = makePopup(GroupBox14, "popCharacteristic", kCharacteristicPlaceholder, QRect(178, 43, 526, 20));
    lblArchetype = FormParts::label(GroupBox14, "lblArchetype", QStringLiteral("Selected Archetype (Examples)"),
                                    QRect(20, 75, 480, 20), QColor(121, 121, 121));
    lblArchetype->setFont(FormStyle::font(lblArchetype->font(), 16, false, true));
    lblArchetype->hide();
    btnDelArchetype = FormParts::button(GroupBox14, "btnDelArchetype", QStringLiteral("Delete"),
                                        QRect(512, 75, 80, 20));
    btnSetArchetype = FormParts::button(GroupBox14, "btnSetArchetype", QString(), QRect(604, 75, 100, 20));
    // btnSetArchetype is made without a caption; m_editor, switched by setAdding and setUpdating
    // below, governs it and the Delete button.
    m_editor.attach(btnSetArchetype, btnDelArchetype);
    btnSetArchetype->setDefault(true);
    // The tab's own Return target; the Avatar tab has its own.
    setReturnButton(page, btnSetArchetype);

    connect(popATMethodology, &QComboBox::currentIndexChanged, this,
            &ctAvatarArchetypes::popATMethodology_SelectionChanged);
    connect(popCoreDesire, &QComboBox::currentIndexChanged, this, &ctAvatarArchetypes::popCoreDesire_SelectionChanged);
    connect(popCategory, &QComboBox::currentIndexChanged, this, &ctAvatarArchetypes::popCategory_SelectionChanged);
    connect(popCharacteristic, &QComboBox::currentIndexChanged, this,
            &ctAvatarArchetypes::popCharacteristic_SelectionChanged);
    connect(lbArchetypes, &QTreeWidget::itemSelectionChanged, this, &ctAvatarArchetypes::lbArchetypes_Chosen);
    connect(btnSetArchetype, &QPushButton::clicked, this, &ctAvatarArchetypes::btnSetArchetype_Pressed);
    // The choice stores only on the button: asked about on every way out,
    // a switch of the current project included (it empties the tab). Its
    // Discard puts the popups back and leaves the list alone: the row the
    // writer chose in it is shown next.
    m_edits = new RecordEdits(page, {QStringLiteral("archetype"), QStringLiteral("Category or Characteristic"),
                                     [this] { return choiceValues(); }, [this] { return setArchetype(); },
                                     [this] { loadArchetype(m_shownTag); }, true});
    connect(btnDelArchetype, &QPushButton::clicked, this, &ctAvatarArchetypes::btnDelArchetype_Pressed);
}

// A press on empty viewport space clears the selection, which fires lbArchetypes_Chosen and may
// ask about unstored edits; the press is still passed on.
bool ctAvatarArchetypes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbArchetypes->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (!lbArchetypes->itemAt(press->position().toPoint()))
            lbArchetypes->clearSelection();
    }
    return QObject::eventFilter(watched, event);
}

// ---- Help keys --------------------------------------------------------------

void ctAvatarArchetypes::sendKey(const QString& key)
{
    // tpAvatarDev may not exist yet while the panel is being built.
    if (m_panel->tpAvatarDev && m_panel->tpAvatarDev->currentIndex() == kArchetypeTab)
        m_panel->setFld(key);
}

// The most specific key wins: a chosen characteristic's page, else the methodology's, else a key
// explaining the tab when no methodology is stored, else none.
QString ctAvatarArchetypes::HelpKey() const
{
    if (popCharacteristic->currentIndex() >= 1)
        return QStringLiteral("html||") + AvatarPages::HTMLArchetype(tagOf(popCharacteristic));
    if (popATMethodology->currentIndex() >= 1)
        return QString::number(tagOf(popATMethodology)) + QStringLiteral("||CharacterMethodology");
    // No methodology to explain: how the tab works.
    if (popATMethodology->count() <= 1)
        return QLatin1String(kNoMethodologyKey);
    return QString();
}

// ---- Filling ----------------------------------------------------------------

void ctAvatarArchetypes::popATMethodology_Opening()
{
    // The first methodology is selected when any is stored, so its handler fills categories and
    // core desires at once; with none, the placeholder is selected and core desire stays off.
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM CharacterMethodology ORDER BY id"));
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    refillRows(popATMethodology, r, QStringLiteral("caption"), kMethodologyPlaceholder, r.isEmpty() ? 0 : 1);
}

void ctAvatarArchetypes::ATFillCategory()
{
    const bool chosen = popATMethodology->currentIndex() >= 1;
    // Only the methodology with this caption gets categories; any other shows a box and leaves
    // popCategory with only its placeholder.
    const bool known = chosen && popATMethodology->currentText() == kKnownMethodology;
    if (chosen && !known)
        Globals::PlainBox(QStringLiteral("Ooops - I don't know this Archetype!"));
    refill(
        popCategory,
        [&] {
            if (known)
                for (const Category& c : kCategories)
                    popCategory->addItem(QString::fromLatin1(c.caption));
            popCategory->insertItem(0, kCategoryPlaceholder);
        },
        0);
}

void ctAvatarArchetypes::ATFillCoreDesire()
{
    // With no methodology chosen, popCoreDesire keeps its rows.
    if (popATMethodology->currentIndex() < 1)
        return;
    const QueryResult r = Globals::db->select(
        QStringLiteral("SELECT * FROM CharacterGoal WHERE CharacterMethodology_id=? ORDER BY id"),
        {tagOf(popATMethodology)});
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    // Selecting the placeholder runs popCoreDesire's handler, which turns the category popup off
    // until a core desire is chosen.
    refillRows(popCoreDesire, r, QStringLiteral("caption"), kCoreDesirePlaceholder, 0);
}

QString ctAvatarArchetypes::CategoryColumn(const QComboBox* popup, int row)
{
    // Row 1 is the first category; its text must be that category's too.
    const int at = row - 1;
    // The placeholder, rows past the table and rows whose text differs from the table all give an
    // empty string, for example row 3 reading "Strategy" gives "strategy".
    if (at < 0 || at >= int(std::size(kCategories)) || popup->itemText(row) != QLatin1String(kCategories[at].caption))
        return QString();
    return QString::fromLatin1(kCategories[at].column);
}

void ctAvatarArchetypes::ATFillCharacteristic()
{
    if (popCategory->currentIndex() < 1)
        return;
    // An empty column skips the query, so the popup ends with only its placeholder.
    const QString column = CategoryColumn(popCategory, popCategory->currentIndex());
    QueryResult r;
    if (!column.isEmpty()) {
        // The column name is spliced into the statement while the ids are bound; only strings from
        // kCategories can reach it.
        r = Globals::db->select(QStringLiteral("SELECT id, ") + column + QStringLiteral(" AS item ") +
                                    QStringLiteral("FROM CharacterArchetype ") +
                                    QStringLiteral("WHERE CharacterGoal_id = ? AND CharacterMethodology_id = ? ") +
                                    QStringLiteral("ORDER BY CharacterArchetype.id"),
                                {tagOf(popCoreDesire), tagOf(popATMethodology)});
        if (!r.ok)
            Globals::ShowQueryError(r.error);
    }
    refillRows(popCharacteristic, r, QStringLiteral("item"), kCharacteristicPlaceholder, 0);
}

// ---- The cascade ------------------------------------------------------------

void ctAvatarArchetypes::popATMethodology_SelectionChanged()
{
    // Categories are filled before core desires; both refills select row 0, and the core-desire
    // handler then turns the category popup off again until a core desire is chosen.
    if (popATMethodology->currentIndex() >= 1) {
        popCoreDesire->setEnabled(true);
        ATFillCategory();
        ATFillCoreDesire();
    } else {
        // Setting row 0 runs popCoreDesire's handler only if it sat on another row.
        popCoreDesire->setCurrentIndex(popCoreDesire->count() > 0 ? 0 : -1);
        popCoreDesire->setEnabled(false);
    }
    sendKey(HelpKey());
}

void ctAvatarArchetypes::popCoreDesire_SelectionChanged()
{
    // If the category is still its placeholder, ATFillCharacteristic returns and leaves the
    // characteristic popup as it was.
    if (popCoreDesire->currentIndex() >= 1) {
        popCategory->setEnabled(true);
        // Keeps the category: its characteristics of the new core desire.
        ATFillCharacteristic();
    } else {
        popCategory->setEnabled(false);
        popCategory->setCurrentIndex(popCategory->count() > 0 ? 0 : -1);
    }
}

void ctAvatarArchetypes::popCategory_SelectionChanged()
{
    if (popCategory->currentIndex() >= 1) {
        ATFillCharacteristic();
        popCharacteristic->setEnabled(true);
    } else {
        popCharacteristic->setCurrentIndex(popCharacteristic->count() > 0 ? 0 : -1);
        popCharacteristic->setEnabled(false);
    }
}

void ctAvatarArchetypes::popCharacteristic_SelectionChanged()
{
    // With no characteristic, help falls back to the methodology or tab key.
    if (popCharacteristic->currentIndex() < 1) {
        lblArchetype->hide();
        sendKey(HelpKey());
        return;
    }
    const qint64 id = tagOf(popCharacteristic);
    const QueryResult r = Globals::db->select(QStringLiteral("SELECT * FROM CharacterArchetype WHERE id=?"), {id});
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    QString text;
    // Caption A with alternate B shows as "A (B)"; a blank alternate adds nothing.
    for (int i = 0; i < r.size(); ++i) {
        text = r.text(i, QStringLiteral("caption"));
        const QString alternate = r.text(i, QStringLiteral("captionalternate"));
        if (!alternate.isEmpty())
            text += QStringLiteral(" (") + alternate + QLatin1Char(')');
    }
    lblArchetype->setText(text);
    lblArchetype->show();
    sendKey(QStringLiteral("html||") + AvatarPages::HTMLArchetype(id));
}

// ---- The list ---------------------------------------------------------------

qint64 ctAvatarArchetypes::selectedListTag() const
{
    return ToolRecords::selectedTag(lbArchetypes);
}

// With no avatar shown the query is skipped and the list is just emptied.
void ctAvatarArchetypes::ShowArchetypes()
{
    const bool hadRow = !lbArchetypes->selectedItems().isEmpty();
    QueryResult r;
    if (m_panel->AvatarID() > 0) {
        r = Globals::db->select(
            QStringLiteral(
                "SELECT AvatarArchetype.id, AvatarArchetype.CharacterArchetype_id, CharacterArchetype.caption, "
                "CharacterArchetype.captionalternate, CharacterArchetype.coredesire, "
                "CharacterArchetype.examples FROM CharacterArchetype INNER JOIN AvatarArchetype ON "
                "CharacterArchetype.id = AvatarArchetype.CharacterArchetype_id WHERE ( "
                "AvatarArchetype.Avatar_id = ? ) ORDER BY AvatarArchetype.id"),
            {m_panel->AvatarID()});
        if (!r.ok)
            Globals::ShowQueryError(r.error);
    }
    {
        // Blocked so the clear and refill report nothing; a lost selection is reported below.
        const QSignalBlocker quiet(lbArchetypes);
        lbArchetypes->clear();
        for (int i = 0; i < r.size(); ++i) {
            QString name = r.text(i, QStringLiteral("caption"));
            const QString alternate = r.text(i, QStringLiteral("captionalternate"));
            if (!alternate.isEmpty())
                name += QStringLiteral(" (") + alternate + QLatin1Char(')');
            auto* item = new QTreeWidgetItem(
                lbArchetypes, {name, r.text(i, QStringLiteral("coredesire")), r.text(i, QStringLiteral("examples"))});
            // The row tag is the CharacterArchetype id, not the AvatarArchetype id: loading,
            // updating and deleting all key on avatar plus archetype.
            item->setData(0, Qt::UserRole, r.integer(i, QStringLiteral("CharacterArchetype_id")));
        }
    }
    // Clearing a list says nothing by itself: the selected row is gone.
    if (hadRow)
        lbArchetypes_SelectionChanged();
}

void ctAvatarArchetypes::ClearFields()
{
    // Core desire is reset first, so its handler turns category and characteristic off before the
    // methodology is reset.
    for (QComboBox* popup : {popCoreDesire, popCategory, popCharacteristic, popATMethodology})
        popup->setCurrentIndex(popup->count() > 0 ? 0 : -1);
    // Moving to the first stored methodology runs its handler, which refills categories and core
    // desires.
    popATMethodology->setCurrentIndex(popATMethodology->count() > 1 ? 1 : 0);
    ToolRecords::emptyList(lbArchetypes, [this] { lbArchetypes_SelectionChanged(); });
    m_shownTag = 0;
    // m_edits is created last in the constructor, so this guard allows a call before it exists.
    if (m_edits)
        m_edits->markStored();
}

// The values stored by dbAddArchetype and dbUpdateArchetype: a characteristic tagged 17 under
// "Fear" gives {17, "Fear"}, and no characteristic gives {0, empty}.
QVariantList ctAvatarArchetypes::choiceValues() const
{
    const qint64 archetype = popCharacteristic->currentIndex() >= 1 ? tagOf(popCharacteristic) : 0;
    return {archetype, archetype > 0 ? popCategory->currentText() : QString()};
}

// Choosing the row already shown asks nothing and reloads it.
void ctAvatarArchetypes::lbArchetypes_Chosen()
{
    const qint64 chosen = selectedListTag();
    const qint64 shown = m_shownTag;
    // On Cancel the list stays on the archetype the popups show; saved, the
    // list shows what was stored, on the archetype shown then.
    if (chosen != shown &&
        !RecordEdits::settleChoice(
            this,
            {{m_edits,
              [this, shown] { return choiceComplete() && (shown > 0 ? dbUpdateArchetype(shown) : dbAddArchetype()); }}},
            [this, shown] { ToolRecords::selectQuietly(lbArchetypes, shown); },
            [this] {
                {
                    const QSignalBlocker quiet(lbArchetypes);
                    lbArchetypes->clearSelection();
                }
                ShowArchetypes();
                const QSignalBlocker quiet(lbArchetypes);
                ToolRecords::selectTagged(lbArchetypes, m_shownTag);
            }))
        return;
    lbArchetypes_SelectionChanged();
}

void ctAvatarArchetypes::lbArchetypes_SelectionChanged()
{
    loadArchetype(selectedListTag());
}

void ctAvatarArchetypes::loadArchetype(qint64 tag)
{
    // Set first so a discard, which calls loadArchetype(m_shownTag), returns to this same row.
    m_shownTag = tag;
    if (tag == 0) {
        // Row 0 of core desire turns category and characteristic off through their handlers.
        popCoreDesire->setCurrentIndex(popCoreDesire->count() > 0 ? 0 : -1);
        m_editor.setAdding();
        if (m_edits)
            m_edits->markStored();
        return;
    }
    qint64 methodology = 0;
    qint64 goal = 0;
    qint64 archetype = 0;
    QString category;
    const QueryResult r = Globals::db->select(
        QStringLiteral("SELECT CharacterArchetype.*, AvatarArchetype.category FROM CharacterArchetype INNER JOIN "
                       "AvatarArchetype ON CharacterArchetype.id = AvatarArchetype.CharacterArchetype_id WHERE "
                       "CharacterArchetype.id = ? AND AvatarArchetype.Avatar_id = ?"),
        {tag, m_panel->AvatarID()});
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    // If no stored row is found, the ids stay 0 and the category text stays empty.
    for (int i = 0; i < r.size(); ++i) {
        methodology = r.integer(i, QStringLiteral("CharacterMethodology_id"));
        goal = r.integer(i, QStringLiteral("CharacterGoal_id"));
        archetype = r.integer(i, QStringLiteral("id"));
        category = r.text(i, QStringLiteral("category"));
    }
    // Each selection runs its popup's handler, which fills the next popup.
    popATMethodology->setCurrentIndex(Globals::SelectPopupItemByID(popATMethodology, methodology));
    popCoreDesire->setCurrentIndex(Globals::SelectPopupItemByID(popCoreDesire, goal));
    // The stored category is only compared with the category rows; one that
    // matches none (an imported idea) leaves category and archetype unchosen
    // rather than show the archetype under a category it was not stored with.
    int categoryRow = 0;
    for (int i = 1; i < popCategory->count(); ++i)
        if (popCategory->itemText(i) == category) {
            categoryRow = i;
            break;
        }
    // A categoryRow of 0 selects the placeholder, which turns the characteristic popup off.
    popCategory->setCurrentIndex(popCategory->count() > 0 ? categoryRow : -1);
    if (categoryRow > 0)
        popCharacteristic->setCurrentIndex(Globals::SelectPopupItemByID(popCharacteristic, archetype));
    m_editor.setUpdating();
    m_edits->markStored();
}

// ---- Add, update, delete ----------------------------------------------------

bool ctAvatarArchetypes::choiceComplete()
{
    if (m_panel->AvatarID() <= 0) {
        Globals::MsgBox(QStringLiteral("Please add or select an avatar first."),
                        QStringLiteral("Archetypes are stored for an avatar. Nothing has been saved."));
        return false;
    }
    // The category must also map to a known column, so an archetype shown under an unknown
    // category cannot be stored.
    if (popCharacteristic->currentIndex() < 1 || tagOf(popCharacteristic) <= 0 ||
        CategoryColumn(popCategory, popCategory->currentIndex()).isEmpty()) {
        Globals::MsgBox(QStringLiteral("Please choose an archetype first."),
                        QStringLiteral("Choose a core desire, a category and a characteristic. Nothing has been "
                                       "saved."));
        return false;
    }
    return true;
}

// On a failed read the error is shown, *ok is false, and the result is whatever the empty value
// converts to.
bool ctAvatarArchetypes::avatarHolds(qint64 archetype, bool* ok)
{
    const QVariant n = Globals::db->selectValue(
        QStringLiteral("SELECT COUNT(*) FROM AvatarArchetype WHERE Avatar_id=? AND CharacterArchetype_id=?"),
        {m_panel->AvatarID(), archetype}, ok);
    if (!*ok)
        Globals::ShowQueryError(Globals::db->lastError());
    return n.toLongLong() > 0;
}

bool ctAvatarArchetypes::alreadyHeld(qint64 archetype)
{
    // The list may be older than the database (another window): both count.
    bool ok = true;
    // The list is checked first; the database is read only when the list does not hold the
    // archetype.
    if (Globals::SelectListboxItemByID(lbArchetypes, archetype) >= 0 || avatarHolds(archetype, &ok)) {
        Globals::PlainBox(kDuplicate);
        return true;
    }
    // A failed read refuses the store too, without the duplicate box.
    return !ok;
}

bool ctAvatarArchetypes::avatarExists()
{
    bool ok = true;
    const QVariant n = Globals::db->selectValue(QStringLiteral("SELECT COUNT(*) FROM Avatar WHERE id=?"),
                                                {m_panel->AvatarID()}, &ok);
    // A failed read is no proof that the avatar went.
    return !ok || n.toLongLong() > 0;
}

// The duplicate check comes before the avatar check; a gone avatar is handed to the panel through
// AvatarGone.
bool ctAvatarArchetypes::dbAddArchetype()
{
    const qint64 archetype = tagOf(popCharacteristic);
    if (alreadyHeld(archetype))
        return false;
    if (!avatarExists()) {
        emit AvatarGone();
        return false;
    }
    const StoreOutcome stored = RecordEditor::insertRow(
        *Globals::db,
        QStringLiteral("INSERT INTO AvatarArchetype (Avatar_id, CharacterArchetype_id, category) VALUES (?, ?, ?)"),
        QVariantList{m_panel->AvatarID()} + choiceValues());
    stored.reportFailure();
    return stored.stored();
}

bool ctAvatarArchetypes::dbUpdateArchetype()
{
    return dbUpdateArchetype(selectedListTag());
}

bool ctAvatarArchetypes::dbUpdateArchetype(qint64 old)
{
    const qint64 archetype = tagOf(popCharacteristic);
    if (old == 0)
        return false;
    // Keeping the same archetype skips the duplicate check, so only its category changes: old 17,
    // new 17 stores the new category.
    if (archetype != old && alreadyHeld(archetype))
        return false;
    const StoreOutcome stored = RecordEditor::updateRow(
        *Globals::db,
        QStringLiteral("UPDATE AvatarArchetype SET CharacterArchetype_id=?, category=? WHERE "
                       "CharacterArchetype_id=? AND Avatar_id=?"),
        choiceValues() + QVariantList{old, m_panel->AvatarID()});
    // A failed update resets the tab like a stored one.
    stored.reportFailure();
    // vanished means no row matched; the avatar check tells whether the avatar or only this
    // archetype went.
    if (stored.vanished()) {
        if (!avatarExists()) {
            emit AvatarGone();
            return false;
        }
        // Removed in another window: the list read again shows it.
        Globals::PlainBox(QStringLiteral("This archetype is no longer stored for the avatar."));
    }
    return true;
}

bool ctAvatarArchetypes::dbDeleteArchetype()
{
    const qint64 tag = selectedListTag();
    if (tag == 0)
        return false;
    Database& db = *Globals::db;
    // Deletes by avatar and archetype id without asking first; the caller resets the tab whatever
    // the result.
    if (!db.exec(QStringLiteral("DELETE FROM AvatarArchetype WHERE Avatar_id=? AND CharacterArchetype_id=?"),
                 {m_panel->AvatarID(), tag})) {
        Globals::ShowDBError(db.lastError());
        return false;
    }
    return true;
}

void ctAvatarArchetypes::closeChoice()
{
    // Row 0 of core desire turns the lower popups off before the list is reread.
    popCoreDesire->setCurrentIndex(popCoreDesire->count() > 0 ? 0 : -1);
    m_editor.setAdding();
    ShowArchetypes();
    // ShowArchetypes runs its own selection handler when it dropped a selected row, so this takes
    // whatever the reread left selected.
    m_shownTag = selectedListTag();
    // Marked last so the reset itself does not count as an unstored edit.
    m_edits->markStored();
}

void ctAvatarArchetypes::btnSetArchetype_Pressed()
{
    setArchetype();
}

// true only after a store; false leaves the popups as the writer set them. Used by the Set button
// and as the RecordEdits save.
bool ctAvatarArchetypes::setArchetype()
{
    if (m_editor.isAdding()) {
        if (!choiceComplete() || !dbAddArchetype())
            return false;
    } else {
        if (!choiceComplete())
            return false;
        if (selectedListTag() == 0) {
            Globals::MsgBox(QStringLiteral("Please select an archetype in the list first."),
                            QStringLiteral("Nothing has been changed."));
            return false;
        }
        // A failed update resets the tab too; a refused one leaves it.
        if (!dbUpdateArchetype())
            return false;
    }
    closeChoice();
    return true;
}

void ctAvatarArchetypes::btnDelArchetype_Pressed()
{
    // With nothing to delete the button is only turned off.
    if (selectedListTag() == 0 || m_panel->AvatarID() <= 0) {
        btnDelArchetype->setEnabled(false);
        return;
    }
    dbDeleteArchetype();
    // Back to adding: the delete button goes off with it.
    closeChoice();
}
