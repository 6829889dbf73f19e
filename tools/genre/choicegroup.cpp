#include "choicegroup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

ChoiceGroup::ChoiceGroup(const QString& name, const QStringList& items, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    setObjectName(name);
    auto* box = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(orientation == Qt::Vertical ? 2 : 20);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(name + QString::number(i));
        m_group->addButton(b, i);
        m_buttons << b;
        box->addWidget(b);
        connect(b, &QAbstractButton::toggled, this, &ChoiceGroup::onToggled);
    }
    box->addStretch();
}

int ChoiceGroup::count() const
{
    return int(m_buttons.size());
}

QRadioButton* ChoiceGroup::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

QString ChoiceGroup::caption(int index) const
{
    const QRadioButton* b = button(index);
    return b ? b->text() : QString();
}

int ChoiceGroup::SelectedIndex() const
{
    return m_group->checkedId();
}

void ChoiceGroup::setSelectedIndex(int index)
{
    if (QRadioButton* b = button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button by itself.
    if (QAbstractButton* checked = m_group->checkedButton()) {
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

int ChoiceGroup::IndexOfId(qint64 id, int count)
{
    return id >= 1 && id <= count ? int(id - 1) : -1;
}

void ChoiceGroup::onToggled()
{
    // Moving from one button to another toggles both; the choice changes once.
    const int now = SelectedIndex();
    if (now == m_shown)
        return;
    m_shown = now;
    emit SelectionChanged(now);
}
