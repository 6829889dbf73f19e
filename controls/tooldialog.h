#pragma once
// Base of the program's modal dialogs and their shared closing protocol.
//
// The opener creates the dialog, sets its inputs, connects its handler to
// the dialog's Closing signal and runs it with RunDialog (through the modal
// seam). Every way of closing (a button, the close cross, Escape, the window
// system) ends in done(): the dialog decides `action` there, raises Closing
// once, before the modal call returns, and closes.

#include <QDialog>

class ClickLabel;

class ToolDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int action MEMBER action)
public:
    // 0 when closed without a choice, else 1 or the choice.
    int action = 0;
    ClickLabel* lblClose = nullptr;

public slots:
    void done(int r) final;

protected:
    ToolDialog(const QString& name, const QString& title, QSize size, QWidget* parent);

    // Settles `action` for the way the dialog closes (r: the result asked
    // for). By default the action stays as a button set it.
    virtual void decideAction(int r);
    // Raises the dialog's own typed Closing signal.
    virtual void raiseClosing() = 0;
    // A button's ending: sets the action and closes.
    void closeWith(int chosenAction);

    void resizeEvent(QResizeEvent* e) override;

private:
    bool m_closing = false;
};

int RunDialogModal(QDialog& dialog);

// Runs a dialog modally through the seam with the opener's handler on its
// Closing signal; returns the dialog's action.
template <typename Dialog, typename Handler> int RunDialog(Dialog& dialog, Handler handler)
{
    QObject::connect(&dialog, &Dialog::Closing, &dialog, handler);
    RunDialogModal(dialog);
    return dialog.action;
}
