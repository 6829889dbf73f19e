/*
 * Shows one bound column through BoundField's loaders, raises NoData when a load leaves it empty,
 * and clears back to row 0.
 */
#include "vlmlabel.h"

vlmLabel::vlmLabel(QWidget* parent) : OneLineLabel(parent), BoundField(this)
{
}

vlmLabel::vlmLabel(const QString& name, const QString& table, QWidget* parent) : vlmLabel(parent)
{
    setBinding(name, table);
}

void vlmLabel::dbDisplayData()
{
    // NoData goes out only when loadText reports a load and the text it set is empty.
    if (loadText([this](const QString& t) { setText(t); }) && text().isEmpty())
        emit NoData();
}

void vlmLabel::ClearField()
{
    setText(QString());
    bindRow(0);
}
