#pragma once
#include <QMenuBar>

class QAction;

// The program's one menu bar: File (Quit: every window is closed first and
// may refuse, which keeps the program going), Edit (the standard editing
// commands on the focused text control) and an empty Help menu. Items carry
// their names as object names ("FileQuit", "EditCopy", ...).
class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // The shared instance, made the first time it is asked for. The start
    // window takes it as its menu bar.
    static MainMenuBar* shared();
    // The window that holds the shared menu bar; nullptr while there is none.
    static QWidget* sharedWindow();

    // An item or menu by its name, nullptr when there is none.
    QAction* item(const QString& name) const;

    enum class EditCommand { Undo, Cut, Copy, Paste, Clear, SelectAll };
    // Runs an editing command on a text control (line edit, editable combo
    // box, text edit, plain text edit or text browser); false when the widget
    // is none of those or the command does not apply to it.
    static bool runEditCommand(QWidget* widget, EditCommand command);
    // Whether the command would do something on the widget now.
    static bool canRunEditCommand(QWidget* widget, EditCommand command);

private:
    explicit MainMenuBar(QWidget* parent = nullptr);
    QAction* addEditItem(QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut,
                         EditCommand command);
    void updateEditItems();
    void enableEditItems();

    QMenu* m_edit = nullptr;
};
