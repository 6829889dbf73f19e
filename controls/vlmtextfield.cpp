#include "vlmtextfield.h"

#include "boundsql.h"
#include "globals.h"

vlmTextfield::vlmTextfield(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &vlmTextfield::onTextChanged);
    connect(Globals::events(), &GlobalsEvents::vlmReplaced, this, &vlmTextfield::followState);
}

vlmTextfield::vlmTextfield(const QString& name, const QString& table, QWidget* parent) : vlmTextfield(parent)
{
    setObjectName(name);
    vlmTable = table;
}

bool vlmTextfield::CheckFld()
{
    return BoundSql::checkBinding(vlmTable, vlmIDFldName, objectName(), id) && id != 0;
}

void vlmTextfield::setOwnText(const QString& text)
{
    ++m_own;
    displayData = true;
    setText(text);
    displayData = false;
    --m_own;
}

void vlmTextfield::dbDisplayData()
{
    if (!CheckFld()) {
        // No row is current: a field that showed a row shows nothing now.
        if (id == 0 && m_row != 0 && BoundSql::isBindableTable(vlmTable)) {
            setOwnText(QString());
            m_row = 0;
        }
        return;
    }
    const qint64 before = m_row;
    ++m_own;
    displayData = true;
    const QueryResult r = BoundSql::selectRow(vlmTable, vlmIDFldName, objectName(), id);
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    for (int i = 0; i < r.size(); ++i)
        setText(r.text(i, objectName()));
    if (r.isEmpty() && before != 0 && before != id)
        setText(QString());
    m_row = id;
    displayData = false;
    --m_own;
    if (text().isEmpty())
        emit NoData();
}

void vlmTextfield::ClearField()
{
    setOwnText(QString());
    m_row = 0;
}

void vlmTextfield::onTextChanged()
{
    dbUpdate();
    emit TextChanged();
}

void vlmTextfield::dbUpdate()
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
    if (!BoundSql::updateColumn(vlmTable, objectName(), vlmIDFldName, text(), m_row, &error))
        Globals::ShowDBError(error);
}

void vlmTextfield::hostRaisedFlag()
{
    if (m_own == 0 && BoundSql::isBindableTable(vlmTable))
        m_row = BoundSql::stateRowId(vlmTable);
}

void vlmTextfield::followState()
{
    if (m_row != 0 && BoundSql::isBindableTable(vlmTable) && BoundSql::stateRowId(vlmTable) != m_row)
        dbDisplayData();
}
