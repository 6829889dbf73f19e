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
    const bool loaded = loadShown([this](const QVariant& v) { setText(v.isNull() ? QString() : v.toString()); },
                                  [this] { setText(QString()); });
    if (loaded && text().isEmpty())
        emit NoData();
}

void vlmLabel::ClearField()
{
    setText(QString());
    bindRow(0);
}
