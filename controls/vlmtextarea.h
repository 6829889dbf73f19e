#pragma once
// Bound multi-line text area: shows one text column of one row and writes
// every change of the writer back at once. An empty value shows the grey hint
// as text; the hint is never written and Value() never returns it. The hint
// stays while the area has the focus, until the writer types: an area that
// gets the focus by itself (a tab page opened) still says what it is for.

#include "boundfield.h"

#include <QPlainTextEdit>

class vlmTextArea : public QPlainTextEdit, public BoundField {
    Q_OBJECT
    Q_PROPERTY(QString vlmTable MEMBER vlmTable)
    Q_PROPERTY(QString vlmIDFldName MEMBER vlmIDFldName)
    Q_PROPERTY(bool displayData READ isDisplayData WRITE setDisplayData)
    Q_PROPERTY(QString Hint MEMBER Hint)
public:
    explicit vlmTextArea(QWidget* parent = nullptr);
    // Binding as a form sets it: the column is the control's name.
    vlmTextArea(const QString& name, const QString& table, const QString& hint = {}, QWidget* parent = nullptr);

    QString Hint;

    // Loads the text from the row now current for vlmTable.
    virtual void dbDisplayData();
    // Empties the text without writing.
    virtual void ClearField();

    // The writer's text: empty while the grey hint is shown. Use it for
    // printing and for copies; text() of the widget shows the hint.
    QString Value() const;
    bool isShowingHint() const { return m_hintShown; }
    bool isEmptyField() const { return m_isEmptyField; }
    // Replaces the text as a change of the writer (the hint goes, the text is written).
    void SetText(const QString& text);

signals:
    void TextChanged();
    void NoData();
    void FocusLost();
    void FocusReceived();

protected:
    bool CheckFld() override;
    void dbUpdate();
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void showNoRow() override;
    void setAcceptsInput(bool accepts) override;
    void reload() override { dbDisplayData(); }

private:
    void onTextChanged();
    void setOwnText(const QString& text);
    void setGrey(bool grey);
    void showHint();
    void endHint();

    bool m_isEmptyField = false;
    bool m_hintShown = false;
};
