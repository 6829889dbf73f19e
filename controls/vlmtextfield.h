#pragma once
// Bound one-line text field: shows one text column of one row and writes
// every change of the writer back at once. Its placeholder is the field's own
// placeholderText, never part of the text.

#include "boundfield.h"

#include <QLineEdit>

class vlmTextfield : public QLineEdit, public BoundField {
    Q_OBJECT
    Q_PROPERTY(bool displayData READ isDisplayData WRITE setDisplayData)
    Q_PROPERTY(QString vlmIDFldName MEMBER vlmIDFldName)
    Q_PROPERTY(QString vlmTable MEMBER vlmTable)
public:
    explicit vlmTextfield(QWidget* parent = nullptr);
    vlmTextfield(const QString& name, const QString& table, QWidget* parent = nullptr);

    virtual void dbDisplayData();
    virtual void ClearField();

signals:
    void TextChanged();
    void NoData();

protected:
    void dbUpdate();
    void showNoRow() override;
    void setAcceptsInput(bool accepts) override;
    void reload() override { dbDisplayData(); }

private:
    void onTextChanged();
};
