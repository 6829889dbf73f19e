#include "vlmpopup.h"

#include "boundsql.h"
#include "globals.h"

#include <QTimer>

vlmPopup::vlmPopup(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &vlmPopup::Event_SelectionChanged);
    connect(Globals::events(), &GlobalsEvents::vlmReplaced, this, &vlmPopup::followState);
    // A QComboBox selects row 0 when rows arrive in an empty list. These two
    // connections run around its own handling, so that adding rows neither
    // selects nor writes.
    connect(model(), &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        m_wasEmpty = count() == 0 && currentIndex() < 0;
        m_wasBlocked = blockSignals(true);
    });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_wasEmpty)
            setCurrentIndex(-1);
        blockSignals(m_wasBlocked);
    });
}

vlmPopup::vlmPopup(const QString& name, const QString& table, const QStringList& rows, QWidget* parent)
    : vlmPopup(parent)
{
    setObjectName(name);
    vlmTable = table;
    for (const QString& r : rows)
        AddRow(r);
}

QString vlmPopup::column() const
{
    return vlmFldName.isEmpty() ? objectName() : vlmFldName;
}

void vlmPopup::AddRow(const QString& text)
{
    addItem(text);
}

void vlmPopup::AddRow(const QString& text, qint64 tag)
{
    addItem(text, QVariant(tag));
}

qint64 vlmPopup::RowTag(int row) const
{
    return itemData(row, Qt::UserRole).toLongLong();
}

void vlmPopup::SetRowTag(int row, qint64 tag)
{
    setItemData(row, QVariant(tag), Qt::UserRole);
}

int vlmPopup::FindRowByTag(const QComboBox* popup, qint64 tag)
{
    for (int i = 0; i < popup->count(); ++i) {
        const QVariant v = popup->itemData(i, Qt::UserRole);
        if (v.isValid() && v.toLongLong() == tag)
            return i;
    }
    return -1;
}

void vlmPopup::tagRows()
{
    if (count() == 0)
        return;
    offset = itemText(0).contains(QLatin1String("-- ")) ? 0 : 1;
    for (int i = 0; i < count(); ++i)
        SetRowTag(i, i + offset);
}

void vlmPopup::Event_Opening()
{
    if (m_opened)
        return;
    m_opened = true;
    tagRows();
    emit Opening();
}

bool vlmPopup::CheckFld()
{
    return BoundSql::checkBinding(vlmTable, vlmIDFldName, objectName(), id) && id != 0;
}

void vlmPopup::dbDisplayData()
{
    if (!CheckFld()) {
        // No row is current: a popup that showed a row shows nothing chosen now.
        if (id == 0 && m_row != 0 && BoundSql::isBindableTable(vlmTable)) {
            ownChange([this] { setCurrentIndex(FindRowByTag(this, 0)); });
            m_row = 0;
        }
        return;
    }
    ownChange([this] {
        qint64 value = 0;
        const QueryResult r = BoundSql::selectRow(vlmTable, vlmIDFldName, column(), id);
        if (!r.ok)
            Globals::ShowQueryError(r.error);
        for (int i = 0; i < r.size(); ++i)
            value = r.integer(i, column());   // NULL reads as 0
        setCurrentIndex(FindRowByTag(this, value));
        m_row = id;
    });
    // Nothing chosen: no row, or the placeholder.
    if (currentIndex() < 0 || RowTag(currentIndex()) == 0)
        emit NoData();
}

void vlmPopup::keyPressEvent(QKeyEvent* e)
{
    ++m_input;
    QComboBox::keyPressEvent(e);
    --m_input;
}

void vlmPopup::wheelEvent(QWheelEvent* e)
{
    ++m_input;
    QComboBox::wheelEvent(e);
    --m_input;
}

void vlmPopup::hidePopup()
{
    QComboBox::hidePopup();
    // The list hides itself right before it hands the picked row over.
    m_picking = true;
    QTimer::singleShot(0, this, [this] { m_picking = false; });
}

void vlmPopup::bindProgramChange()
{
    if (m_own == 0 && !writerChoosing())
        hostRaisedFlag();
}

void vlmPopup::Event_SelectionChanged(int index)
{
    bindProgramChange();
    dbUpdate();
    emit SelectionChanged(index);
}

void vlmPopup::dbUpdate()
{
    if (m_own > 0)
        return;
    if (!BoundSql::checkBinding(vlmTable, vlmIDFldName, objectName(), id))
        return;
    if (displayData || currentIndex() < 0 || m_row == 0)
        return;
    QString error;
    if (!BoundSql::updateColumn(vlmTable, column(), vlmIDFldName, RowTag(currentIndex()), m_row, &error))
        Globals::ShowDBError(error);
}

void vlmPopup::ClearField(int index)
{
    ownChange([this, index] { setCurrentIndex(index); });
    m_row = 0;
}

void vlmPopup::hostRaisedFlag()
{
    if (m_own == 0 && BoundSql::isBindableTable(vlmTable))
        m_row = BoundSql::stateRowId(vlmTable);
}

void vlmPopup::followState()
{
    if (m_row != 0 && BoundSql::isBindableTable(vlmTable) && BoundSql::stateRowId(vlmTable) != m_row)
        dbDisplayData();
}
