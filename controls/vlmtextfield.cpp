#include "vlmtextfield.h"

#include <limits>

vlmTextfield::vlmTextfield(QWidget* parent) : QLineEdit(parent), BoundField(this)
{
    // No length limit: a pasted chapter is stored whole.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &vlmTextfield::onTextChanged);
}

vlmTextfield::vlmTextfield(const QString& name, const QString& table, QWidget* parent) : vlmTextfield(parent)
{
    setObjectName(name);
    vlmTable = table;
}

bool vlmTextfield::CheckFld()
{
    return checkBinding() && id != 0;
}

void vlmTextfield::dbDisplayData()
{
    const qint64 before = boundRowId();
    QVariant value;
    switch (loadValue(&value)) {
    case Load::BadBinding:
        return;
    case Load::NoRow:
        // No row is current: a field that showed a row shows nothing now.
        if (boundRowId() != 0 && hasBindableTable()) {
            ownChange([this] { setText(QString()); });
            bindRow(0);
        }
        return;
    case Load::Loaded:
        ownChange([&] { setText(value.isNull() ? QString() : value.toString()); });
        break;
    case Load::Missing:
        // Never offer one row's text for another.
        if (before != 0 && before != id)
            ownChange([this] { setText(QString()); });
        break;
    case Load::Failed:
        break;
    }
    if (text().isEmpty())
        emit NoData();
}

void vlmTextfield::ClearField()
{
    ownChange([this] { setText(QString()); });
    bindRow(0);
}

void vlmTextfield::showNoRow()
{
    setText(QString());
}

void vlmTextfield::setAcceptsInput(bool accepts)
{
    setReadOnly(!accepts);
}

void vlmTextfield::onTextChanged()
{
    dbUpdate();
    emit TextChanged();
}

void vlmTextfield::dbUpdate()
{
    if (isWritersChange())
        writeValue(text());
}
