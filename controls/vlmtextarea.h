#pragma once
// Bound multi-line text area: shows one text column of one row and writes
// every change of the writer back at once. An empty value shows the grey hint
// as text; the hint is never written and Value() never returns it.

#include "displaydataflag.h"

#include <QPlainTextEdit>

#include <functional>

class vlmTextArea : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString vlmTable MEMBER vlmTable)
    Q_PROPERTY(QString vlmIDFldName MEMBER vlmIDFldName)
    Q_PROPERTY(bool displayData READ isDisplayData WRITE setDisplayData)
    Q_PROPERTY(QString Hint MEMBER Hint)
public:
    explicit vlmTextArea(QWidget* parent = nullptr);
    // Binding as a form sets it: the column is the control's name.
    vlmTextArea(const QString& name, const QString& table, const QString& hint = {}, QWidget* parent = nullptr);

    // Most text areas are fields of the current project.
    QString vlmTable = QStringLiteral("Idea");
    QString vlmIDFldName = QStringLiteral("id");
    // True while the host changes the text by program: that change is not written.
    DisplayDataFlag displayData{[this] { hostRaisedFlag(); }};
    bool isDisplayData() const { return displayData; }
    void setDisplayData(bool on) { displayData = on; }
    QString Hint;
    // Where set, the control shows and writes the row this names instead of
    // the state object's row: for a panel that shows a row of its own choosing
    // (0: no row, nothing is shown or written).
    std::function<qint64()> rowSource;

    // Loads the text from the row the state object names for vlmTable.
    virtual void dbDisplayData();
    // Empties the text without writing.
    virtual void ClearField();

    // The writer's text: empty while the grey hint is shown. Use it for
    // printing and for copies; text() of the widget shows the hint.
    QString Value() const;
    bool isShowingHint() const { return m_hintShown; }
    bool isEmptyField() const { return m_isEmptyField; }
    // The row this control shows and writes; 0 when it shows none.
    qint64 boundRowId() const { return m_row; }
    // Replaces the text as a change of the writer (the hint goes, the text is written).
    void SetText(const QString& text);

signals:
    void TextChanged();
    void NoData();
    void FocusLost();
    void FocusReceived();

protected:
    virtual bool CheckFld();
    void dbUpdate();
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void onTextChanged();
    void hostRaisedFlag();
    void followState();
    qint64 sourceRow() const;
    void setOwnText(const QString& text);
    void setGrey(bool grey);
    void showHint();
    void endHint();

    qint64 id = 0;          // the state's row id, taken by CheckFld
    qint64 m_row = 0;       // the row whose value is shown and written
    bool m_isEmptyField = false;
    bool m_hintShown = false;
    int m_own = 0;          // >0 while the control changes its own text
};
