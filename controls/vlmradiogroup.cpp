#include "vlmradiogroup.h"

#include <limits>

vlmRadioGroup::vlmRadioGroup(QWidget* parent) : RadioGroup(parent), BoundField(this)
{
}

vlmRadioGroup::vlmRadioGroup(const QString& name, const QString& table, const QStringList& items,
                             Qt::Orientation orientation, QWidget* parent)
    : vlmRadioGroup(parent)
{
    setBinding(name, table);
    setItems(items, orientation);
}

int vlmRadioGroup::StoredIndex(const QVariant& value)
{
    // Only a whole number names a button: NULL, an empty text (columns
    // declared TEXT, imported rows) or any other text is no choice, never
    // the first button.
    bool ok = false;
    const qint64 n = value.isNull() ? -1 : value.toLongLong(&ok);
    return ok && n >= 0 && n <= std::numeric_limits<int>::max() ? int(n) : -1;
}

void vlmRadioGroup::Event_SelectionChanged(int index)
{
    dbUpdate(index);
    RadioGroup::Event_SelectionChanged(index);
}

void vlmRadioGroup::dbUpdate(int index)
{
    if (isWritersChange())
        writeValue(qint64(index));
}

void vlmRadioGroup::dbDisplayData()
{
    // NULL, text and anything but a whole number from 0 up read as no selection.
    const bool loaded = loadShown([this](const QVariant& v) { setSelectedIndex(StoredIndex(v)); },
                                  [this] { setSelectedIndex(-1); });
    if (loaded && SelectedIndex() == -1)
        emit NoData();
}

void vlmRadioGroup::ClearField()
{
    ownChange([this] { setSelectedIndex(-1); });
    bindRow(0);
}

void vlmRadioGroup::showNoRow()
{
    setSelectedIndex(-1);
}

void vlmRadioGroup::setAcceptsInput(bool accepts)
{
    setEnabled(accepts);
}
