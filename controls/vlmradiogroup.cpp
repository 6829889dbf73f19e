#include "vlmradiogroup.h"

#include "boundsql.h"
#include "globals.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

vlmRadioGroup::vlmRadioGroup(QWidget* parent) : QWidget(parent), m_group(new QButtonGroup(this))
{
    connect(Globals::events(), &GlobalsEvents::vlmReplaced, this, &vlmRadioGroup::followState);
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
    return BoundSql::checkBinding(vlmTable, vlmIDFldName, objectName(), id) && id != 0;
}

void vlmRadioGroup::dbUpdate(int index)
{
    if (m_own > 0) {
        displayData = false;
        return;
    }
    if (!BoundSql::checkBinding(vlmTable, vlmIDFldName, objectName(), id))
        return;
    if (displayData) {
        displayData = false;
        return;
    }
    if (m_row == 0)
        return;
    QString error;
    if (!BoundSql::updateColumn(vlmTable, objectName(), vlmIDFldName, qint64(index), m_row, &error))
        Globals::ShowDBError(error);
}

void vlmRadioGroup::dbDisplayData()
{
    if (!CheckFld()) {
        if (id == 0 && m_row != 0 && BoundSql::isBindableTable(vlmTable))
            ClearField();
        return;
    }
    ++m_own;
    displayData = true;
    const QueryResult r = BoundSql::selectRow(vlmTable, vlmIDFldName, objectName(), id);
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    for (int i = 0; i < r.size(); ++i) {
        const QVariant v = r.value(i, objectName());
        // NULL reads as no selection; a stored index outside the buttons likewise.
        setSelectedIndex(v.isNull() ? -1 : int(v.toLongLong()));
    }
    if (r.isEmpty() && m_row != 0 && m_row != id)
        setSelectedIndex(-1);
    m_row = id;
    displayData = false;
    --m_own;
    if (SelectedIndex() == -1)
        emit NoData();
}

void vlmRadioGroup::ClearField()
{
    ++m_own;
    displayData = true;
    setSelectedIndex(-1);
    displayData = false;
    --m_own;
    m_row = 0;
}

void vlmRadioGroup::hostRaisedFlag()
{
    if (m_own == 0 && BoundSql::isBindableTable(vlmTable))
        m_row = BoundSql::stateRowId(vlmTable);
}

void vlmRadioGroup::followState()
{
    if (m_row != 0 && BoundSql::isBindableTable(vlmTable) && BoundSql::stateRowId(vlmTable) != m_row)
        dbDisplayData();
}
