#pragma once
// Editing a text area's text in a large modal dialog.
//
// The dialog reports in `action` whether the text at closing differs from the
// text at opening (letter case included) and announces its closing with
// Closing(dialog), before the modal call returns. It is shown through
// modal().execDialog().

#include "tooldialog.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class ClickLabel;
class QPlainTextEdit;

class dlgTextareaEnlarged : public ToolDialog {
    Q_OBJECT
public:
    explicit dlgTextareaEnlarged(QWidget* parent = nullptr);

    // action: 1 when the text at closing differs from the text at opening, else 0.
    QPlainTextEdit* taEnlarged;

    // Puts the opener's text in and records it as the text at opening.
    void SetInitialText(const QString& text);
    QString Text() const;

signals:
    void Closing(dlgTextareaEnlarged* dialog);

protected:
    // Every way of closing (the cross, Escape, the window system) decides
    // `action` from the text, so an edit is never dropped unseen.
    void decideAction(int r) override;
    void raiseClosing() override { emit Closing(this); }
    void resizeEvent(QResizeEvent* e) override;

private:
    void taEnlarged_TextChanged();

    QString InitText;
    bool isStartup = true;
};

// The "..." button beside a text area.
class vlmButtonEnlargeTA : public QPushButton {
    Q_OBJECT
public:
    explicit vlmButtonEnlargeTA(QWidget* parent = nullptr);

    // The text area that the dialog opened last edits.
    QPointer<QPlainTextEdit> taFld;

    // Opens the dialog with the area's text; a changed text comes back into
    // the area as a change of the writer, which a bound area stores at once.
    virtual void ShowDlgEnlargedTxt(QPlainTextEdit* area);
    void taUpdate(dlgTextareaEnlarged* dialog);
};

// The small white "..." action label.
class ctLblAction : public QWidget {
    Q_OBJECT
public:
    explicit ctLblAction(QWidget* parent = nullptr);
    ClickLabel* lblAction;

signals:
    void Pressed();
};

// A text area with a "..." label over its top-right corner that opens the
// dialog; the edited text always comes back.
class ctTextareaEnlarge : public QWidget {
    Q_OBJECT
public:
    explicit ctTextareaEnlarge(QWidget* parent = nullptr);

    QPlainTextEdit* ta;
    ctLblAction* ctLblAction1;

    void taUpdate(dlgTextareaEnlarged* dialog);

signals:
    void TextChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ctLblAction1_Pressed();
    void placeLabel();
};

// The text an opener hands to the dialog: a bound area's value, never its hint.
QString enlargeableText(const QPlainTextEdit* area);
