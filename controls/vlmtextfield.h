#pragma once
// Bound one-line text field: shows one text column of one row and writes
// every change of the writer back at once. Its placeholder is the field's own
// placeholderText, never part of the text.

#include "displaydataflag.h"

#include <QLineEdit>

class vlmTextfield : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool displayData READ isDisplayData WRITE setDisplayData)
    Q_PROPERTY(QString vlmIDFldName MEMBER vlmIDFldName)
    Q_PROPERTY(QString vlmTable MEMBER vlmTable)
public:
    explicit vlmTextfield(QWidget* parent = nullptr);
    vlmTextfield(const QString& name, const QString& table, QWidget* parent = nullptr);

    // True while the host changes the text by program: that change is not written.
    DisplayDataFlag displayData{[this] { hostRaisedFlag(); }};
    bool isDisplayData() const { return displayData; }
    void setDisplayData(bool on) { displayData = on; }
    QString vlmIDFldName = QStringLiteral("id");
    QString vlmTable;

    virtual void dbDisplayData();
    virtual void ClearField();
    qint64 boundRowId() const { return m_row; }

signals:
    void TextChanged();
    void NoData();

protected:
    // True when the binding is complete and the state names a row.
    virtual bool CheckFld();
    void dbUpdate();

private:
    void onTextChanged();
    void hostRaisedFlag();
    void followState();
    void setOwnText(const QString& text);

    qint64 id = 0;
    qint64 m_row = 0;
    int m_own = 0;
};
