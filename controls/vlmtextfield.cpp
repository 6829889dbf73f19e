#include "vlmtextfield.h"

#include "formstyle.h"

vlmTextfield::vlmTextfield(QWidget* parent) : QLineEdit(parent), BoundField(this)
{
    // No length limit: a pasted chapter is stored whole.
    FormStyle::unlimitLength(this);
    FormStyle::showStartWhenFilled(this);
    connect(this, &QLineEdit::textChanged, this, &vlmTextfield::onTextChanged);
}

vlmTextfield::vlmTextfield(const QString& name, const QString& table, QWidget* parent) : vlmTextfield(parent)
{
    setBinding(name, table);
}

void vlmTextfield::dbDisplayData()
{
    const qint64 shown = boundRowId();
    const auto show = [&](const QString& t) {
        // The row shown, loaded again (another window changed it), keeps the
        // writer's place in it; another row shows from its start.
        if (shown == 0 || boundRowId() != shown)
            FormStyle::showLine(this, t);
        else
            FormStyle::refreshLine(this, t);
    };
    if (loadText(show) && text().isEmpty())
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
