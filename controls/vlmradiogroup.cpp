#include "vlmradiogroup.h"


#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

#include <limits>

vlmRadioGroup::vlmRadioGroup(QWidget* parent) : QWidget(parent), BoundField(this), m_group(new QButtonGroup(this))
{
}

vlmRadioGroup::vlmRadioGroup(const QString& name, const QString& table, const QStringList& items,
                             Qt::Orientation orientation, QWidget* parent)
    : vlmRadioGroup(parent)
{
    setObjectName(name);
    vlmTable = table;
    setItems(items, orientation);
}

void vlmRadioGroup::setItems(const QStringList& items, Qt::Orientation orientation)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    delete layout();
    auto* box = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    box->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        m_group->addButton(b, i);
        m_buttons << b;
        box->addWidget(b);
        connect(b, &QAbstractButton::toggled, this, &vlmRadioGroup::onToggled);
    }
    m_shown = -1;
}

int vlmRadioGroup::count() const
{
    return int(m_buttons.size());
}

QRadioButton* vlmRadioGroup::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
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

int vlmRadioGroup::SelectedIndex() const
{
    return m_group->checkedId();
}

void vlmRadioGroup::setSelectedIndex(int index)
{
    if (QRadioButton* b = button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button.
    if (QAbstractButton* checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

void vlmRadioGroup::onToggled()
{
    // A switch from one button to another toggles two buttons; the selection
    // changes once.
    const int now = SelectedIndex();
    if (now == m_shown)
        return;
    m_shown = now;
    Event_SelectionChanged(now);
}

void vlmRadioGroup::Event_SelectionChanged(int index)
{
    dbUpdate(index);
    emit SelectionChanged(index);
}

bool vlmRadioGroup::CheckFld()
{
    return checkBinding() && id != 0;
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
