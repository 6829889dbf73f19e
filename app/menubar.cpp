/*
 * Builds the program's shared menu bar and runs its Edit commands on whichever text control has
 * focus. One instance is kept in a guarded pointer and made on first request. Quit asks WayOut to
 * close every window and quits the application only when that succeeds. Each Edit item stores its
 * command in its data, and triggering it hands the focused widget to runEditCommand, which checks
 * canRunEditCommand before dispatching by control type to the templated helpers.
 */
#include "menubar.h"

#include "appcore.h"
#include "globals.h"
#include "wayout.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {
// QPointer clears itself when the bar is destroyed, so shared() then makes a new one instead of
// returning a dangling pointer.
QPointer<MainMenuBar> g_shared;

// An editable combo box yields its line edit; a non-editable one yields nullptr, as lineEdit()
// returns none. A QTextBrowser passes as a QTextEdit.
QWidget* textControl(QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return w;
    return nullptr;
}

bool clipboardHasText()
{
    // mimeData() may be null, so it is checked before hasText().
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

using EditCommand = MainMenuBar::EditCommand;

// QTextEdit and QPlainTextEdit answer alike: both hold a document.
template <typename DocumentEdit> bool canRunOnDocument(DocumentEdit* e, EditCommand command)
{
    const bool editable = !e->isReadOnly();
    const bool selected = e->textCursor().hasSelection();
    switch (command) {
    case EditCommand::Undo:
        // A read-only control may still Copy and Select All, but never Undo, Cut, Clear or Paste.
        return editable && e->document()->isUndoAvailable();
    case EditCommand::Cut:
    case EditCommand::Clear:
        return editable && selected;
    case EditCommand::Copy:
        return selected;
    case EditCommand::Paste:
        return editable && e->canPaste();
    case EditCommand::SelectAll:
        return !e->document()->isEmpty();
    }
    // Reached only with a value outside the enum.
    return false;
}

void removeSelection(QLineEdit* e)
{
    // Clear only runs with a selection, so del() removes that selection and not the character
    // after the cursor.
    e->del();
}

template <typename DocumentEdit> void removeSelection(DocumentEdit* e)
{
    // The cursor is a handle on the edit's document, so removing through it changes the edit's
    // text.
    e->textCursor().removeSelectedText();
}

template <typename Edit> void runOn(Edit* e, EditCommand command)
{
    switch (command) {
    case EditCommand::Undo:
        e->undo();
        break;
    case EditCommand::Cut:
        e->cut();
        break;
    case EditCommand::Copy:
        e->copy();
        break;
    case EditCommand::Paste:
        e->paste();
        break;
    case EditCommand::Clear:
        removeSelection(e);
        break;
    case EditCommand::SelectAll:
        e->selectAll();
        break;
    }
}
} // namespace

MainMenuBar* MainMenuBar::shared()
{
    // Made without a parent; the start window adopts it as its menu bar.
    if (!g_shared)
        g_shared = new MainMenuBar;
    return g_shared;
}

QWidget* MainMenuBar::sharedWindow()
{
    // Before any window has taken the bar, window() returns the bar itself.
    return g_shared ? g_shared->window() : nullptr;
}

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MainMenuBar"));

    QMenu* file = addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->menuAction()->setObjectName(QStringLiteral("FileMenu"));
    auto* quit = new QAction(QStringLiteral("&Quit"), file);
    quit->setObjectName(QStringLiteral("FileQuit"));
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    // Quit works from every window of the program, as a global menu bar would.
    quit->setShortcutContext(Qt::ApplicationShortcut);
    // QuitRole lets the platform place Quit where it keeps its own, as in the macOS application
    // menu.
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [] {
        App* app = App::instance();
        // Without an App instance the item does nothing.
        if (!app)
            return;
        // Invoked at once, so the note lasts only while the windows are asked to close and is gone
        // before Quit runs.
        const bool closed = [] {
            // A Save answered at Quit that does not store keeps the program open.
            const Globals::FailedStepNote note(
                [] { return QStringLiteral("The program stays open with the text in its fields."); },
                QStringLiteral("Quit or the form's button stores it once there is room."));
            return WayOut::closeAllToQuit();
        }();
        if (closed)
            app->Quit(0);
    });
    file->addAction(quit);

    m_edit = addMenu(QStringLiteral("&Edit"));
    m_edit->setObjectName(QStringLiteral("EditMenu"));
    m_edit->menuAction()->setObjectName(QStringLiteral("EditMenu"));
    addEditItem(m_edit, "EditUndo", QStringLiteral("&Undo"), QKeySequence(QStringLiteral("Ctrl+Z")), EditCommand::Undo);
    m_edit->addSeparator()->setObjectName(QStringLiteral("EditSeparator1"));
    addEditItem(m_edit, "EditCut", QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X")), EditCommand::Cut);
    addEditItem(m_edit, "EditCopy", QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")), EditCommand::Copy);
    addEditItem(m_edit, "EditPaste", QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")),
                EditCommand::Paste);
    addEditItem(m_edit, "EditClear", QStringLiteral("&Delete"), QKeySequence(), EditCommand::Clear);
    m_edit->addSeparator()->setObjectName(QStringLiteral("EditSeparator2"));
    addEditItem(m_edit, "EditSelectAll", QStringLiteral("Select &All"), QKeySequence(QStringLiteral("Ctrl+A")),
                EditCommand::SelectAll);
    // Automatic enabling: while the menu is open its items follow the focused
    // control; otherwise they stay enabled so their shortcuts always reach it.
    connect(m_edit, &QMenu::aboutToShow, this, &MainMenuBar::updateEditItems);
    connect(m_edit, &QMenu::aboutToHide, this, &MainMenuBar::enableEditItems);

    QMenu* help = addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->menuAction()->setObjectName(QStringLiteral("HelpMenu"));
}

QAction* MainMenuBar::addEditItem(QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut,
                                  EditCommand command)
{
    auto* a = new QAction(text, menu);
    a->setObjectName(QLatin1String(name));
    // NoRole keeps the platform from moving an edit item by its text.
    a->setMenuRole(QAction::NoRole);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    // Read back by updateEditItems to decide each item's state.
    a->setData(int(command));
    // The focused widget is taken when the item triggers, and the command is checked again there,
    // so a shortcut on an unsuitable control does nothing.
    connect(a, &QAction::triggered, this, [command] { runEditCommand(QApplication::focusWidget(), command); });
    menu->addAction(a);
    return a;
}

QAction* MainMenuBar::item(const QString& name) const
{
    // Looks at the top-level menu actions, which carry the menus' names, and one level into each
    // menu; deeper submenus are not searched.
    for (QAction* top : actions()) {
        if (top->objectName() == name)
            return top;
        if (QMenu* m = top->menu())
            for (QAction* a : m->actions())
                if (a->objectName() == name)
                    return a;
    }
    return nullptr;
}

void MainMenuBar::updateEditItems()
{
    QWidget* focus = QApplication::focusWidget();
    for (QAction* a : m_edit->actions())
        if (!a->isSeparator())
            a->setEnabled(canRunEditCommand(focus, EditCommand(a->data().toInt())));
}

void MainMenuBar::enableEditItems()
{
    for (QAction* a : m_edit->actions())
        a->setEnabled(true);
}

bool MainMenuBar::canRunEditCommand(QWidget* widget, EditCommand command)
{
    QWidget* w = textControl(widget);
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        const bool editable = !le->isReadOnly();
        switch (command) {
        case EditCommand::Undo:
            return editable && le->isUndoAvailable();
        case EditCommand::Cut:
        case EditCommand::Clear:
            return editable && le->hasSelectedText();
        case EditCommand::Copy:
            // Copy is refused unless the echo mode is Normal, so masked text never reaches the
            // clipboard.
            return le->hasSelectedText() && le->echoMode() == QLineEdit::Normal;
        case EditCommand::Paste:
            // Paste checks the clipboard itself for text.
            return editable && clipboardHasText();
        case EditCommand::SelectAll:
            return !le->text().isEmpty();
        }
    }
    if (auto* te = qobject_cast<QTextEdit*>(w))
        return canRunOnDocument(te, command);
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        return canRunOnDocument(pe, command);
    return false;
}

bool MainMenuBar::runEditCommand(QWidget* widget, EditCommand command)
{
    // Checked first, so runOn only ever runs a command that applies, for example Clear only with a
    // selection.
    if (!canRunEditCommand(widget, command))
        return false;
    QWidget* w = textControl(widget);
    if (auto* le = qobject_cast<QLineEdit*>(w))
        runOn(le, command);
    else if (auto* te = qobject_cast<QTextEdit*>(w))
        runOn(te, command);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        runOn(pe, command);
    else
        return false;
    return true;
}
