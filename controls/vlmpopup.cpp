#include "vlmpopup.h"

#include <QTimer>

vlmPopup::vlmPopup(QWidget* parent) : ElidingComboBox(parent), BoundField(this)
{
    connect(this, &QComboBox::currentIndexChanged, this, &vlmPopup::Event_SelectionChanged);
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
    setBinding(name, table);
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

void vlmPopup::dbDisplayData()
{
    QVariant value;
    switch (loadValue(&value)) {
    case Load::BadBinding:
        return;
    case Load::NoRow:
        // No row is current: a popup that showed a row shows nothing chosen now.
        if (boundRowId() != 0 && hasBindableTable()) {
            ownChange([this] { setCurrentIndex(FindRowByTag(this, 0)); });
            bindRow(0);
        }
        return;
    case Load::Loaded:
    case Load::Missing:
    case Load::Failed:
        // NULL, no row and a failed read all show the value 0.
        ownChange([&] { setCurrentIndex(FindRowByTag(this, value.toLongLong())); });
        break;
    }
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
    // A selection the program makes shows a value of the row now current.
    if (!isOwnChange() && !writerChoosing() && hasBindableTable())
        bindRow(currentRow());
}

void vlmPopup::Event_SelectionChanged(int index)
{
    bindProgramChange();
    dbUpdate();
    emit SelectionChanged(index);
}

void vlmPopup::dbUpdate()
{
    // The popup keeps a host's flag: the host clears it itself.
    if (!isWritersChange(true) || currentIndex() < 0)
        return;
    writeValue(RowTag(currentIndex()));
}

void vlmPopup::ClearField(int index)
{
    ownChange([this, index] { setCurrentIndex(index); });
    bindRow(0);
}

void vlmPopup::showNoRow()
{
    setCurrentIndex(FindRowByTag(this, 0));
}

void vlmPopup::setAcceptsInput(bool accepts)
{
    setEnabled(accepts);
}
