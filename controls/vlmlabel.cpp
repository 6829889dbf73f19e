#include "vlmlabel.h"

#include "boundsql.h"
#include "globals.h"

vlmLabel::vlmLabel(QWidget* parent) : QLabel(parent)
{
    connect(Globals::events(), &GlobalsEvents::vlmReplaced, this, &vlmLabel::followState);
}

vlmLabel::vlmLabel(const QString& name, const QString& table, QWidget* parent) : vlmLabel(parent)
{
    setObjectName(name);
    vlmTable = table;
}

bool vlmLabel::CheckFld()
{
    return BoundSql::checkBinding(vlmTable, vlmIDFldName, objectName(), id) && id != 0;
}

void vlmLabel::dbDisplayData()
{
    if (!CheckFld()) {
        if (id == 0 && m_row != 0 && BoundSql::isBindableTable(vlmTable)) {
            setText(QString());
            m_row = 0;
        }
        return;
    }
    const QueryResult r = BoundSql::selectRow(vlmTable, vlmIDFldName, objectName(), id);
    if (!r.ok)
        Globals::ShowQueryError(r.error);
    for (int i = 0; i < r.size(); ++i)
        setText(r.text(i, objectName()));
    if (r.isEmpty() && m_row != 0 && m_row != id)
        setText(QString());
    m_row = id;
    if (text().isEmpty())
        emit NoData();
}

void vlmLabel::ClearField()
{
    setText(QString());
    m_row = 0;
}

void vlmLabel::followState()
{
    if (m_row != 0 && BoundSql::isBindableTable(vlmTable) && BoundSql::stateRowId(vlmTable) != m_row)
        dbDisplayData();
}
