/*
 * Builds one radio button per caption in a box layout and puts them in an exclusive QButtonGroup
 * whose ids are their positions, so the group's checked id is the selected index. Every toggle
 * passes through onToggled, which reports only when the checked id differs from the last one
 * reported; subclasses hook in through Event_SelectionChanged.
 */
#include "radiogroup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget* parent) : QWidget(parent), m_group(new QButtonGroup(this))
{
}

RadioGroup::RadioGroup(const QStringList& items, Qt::Orientation orientation, QWidget* parent) : RadioGroup(parent)
{
    setItems(items, orientation);
    // setItems has just created the layout, so it is a QBoxLayout; the stretch after the buttons
    // keeps them at the left.
    if (orientation == Qt::Horizontal)
        static_cast<QBoxLayout*>(layout())->addStretch(1);
}

void RadioGroup::setItems(const QStringList& items, Qt::Orientation orientation)
{
    // Old buttons go first; deleting the old layout below does not delete the widgets it managed.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    delete layout();
    auto* box = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    box->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        // Id i makes checkedId() the position, and -1 when nothing is checked.
        m_group->addButton(b, i);
        m_buttons << b;
        box->addWidget(b);
        connect(b, &QAbstractButton::toggled, this, &RadioGroup::onToggled);
    }
    // The new buttons start with nothing reported, so their first check is reported.
    m_shown = -1;
}

int RadioGroup::count() const
{
    return int(m_buttons.size());
}

QRadioButton* RadioGroup::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

int RadioGroup::SelectedIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setSelectedIndex(int index)
{
    if (QRadioButton* b = button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button.
    if (QAbstractButton* checked = m_group->checkedButton()) {
        // For example, with button 2 checked, setSelectedIndex(-1) turns exclusivity off, unchecks
        // 2, turns it back on, and onToggled reports -1.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

QString RadioGroup::SelectedCaption() const
{
    const QRadioButton* b = button(SelectedIndex());
    return b ? b->text() : QString();
}

void RadioGroup::onToggled()
{
    // A switch from one button to another toggles two; the selection changes once.
    const int now = SelectedIndex();
    // The toggle that finds the new id reports it; the other finds it equal to m_shown.
    if (now == m_shown)
        return;
    m_shown = now;
    Event_SelectionChanged(now);
}

void RadioGroup::Event_SelectionChanged(int index)
{
    emit SelectionChanged(index);
}
