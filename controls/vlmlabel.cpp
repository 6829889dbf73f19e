#include "vlmlabel.h"

vlmLabel::vlmLabel(QWidget* parent) : QLabel(parent), BoundField(this)
{
}

vlmLabel::vlmLabel(const QString& name, const QString& table, QWidget* parent) : vlmLabel(parent)
{
    setObjectName(name);
    vlmTable = table;
}

bool vlmLabel::CheckFld()
{
    return checkBinding() && id != 0;
}

void vlmLabel::dbDisplayData()
{
    const qint64 before = boundRowId();
    QVariant value;
    switch (loadValue(&value)) {
    case Load::BadBinding:
        return;
    case Load::NoRow:
        if (before != 0 && hasBindableTable()) {
            setText(QString());
            bindRow(0);
        }
        return;
    case Load::Loaded:
        setText(value.isNull() ? QString() : value.toString());
        break;
    case Load::Missing:
        if (before != 0 && before != id)
            setText(QString());
        break;
    case Load::Failed:
        break;
    }
    if (text().isEmpty())
        emit NoData();
}

void vlmLabel::ClearField()
{
    setText(QString());
    bindRow(0);
}
