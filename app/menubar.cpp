#include "menubar.h"

#include "appcore.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {
QPointer<MainMenuBar> g_shared;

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
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}
} // namespace

MainMenuBar* MainMenuBar::shared()
{
    if (!g_shared)
        g_shared = new MainMenuBar;
    return g_shared;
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
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [] {
        if (App* app = App::instance())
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
    a->setMenuRole(QAction::NoRole);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    a->setData(int(command));
    connect(a, &QAction::triggered, this, [command] { runEditCommand(QApplication::focusWidget(), command); });
    menu->addAction(a);
    return a;
}

QAction* MainMenuBar::item(const QString& name) const
{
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
            return le->hasSelectedText() && le->echoMode() == QLineEdit::Normal;
        case EditCommand::Paste:
            return editable && clipboardHasText();
        case EditCommand::SelectAll:
            return !le->text().isEmpty();
        }
    }
    if (auto* te = qobject_cast<QTextEdit*>(w)) {
        const bool editable = !te->isReadOnly();
        const bool selected = te->textCursor().hasSelection();
        switch (command) {
        case EditCommand::Undo:
            return editable && te->document()->isUndoAvailable();
        case EditCommand::Cut:
        case EditCommand::Clear:
            return editable && selected;
        case EditCommand::Copy:
            return selected;
        case EditCommand::Paste:
            return editable && te->canPaste();
        case EditCommand::SelectAll:
            return !te->document()->isEmpty();
        }
    }
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        const bool editable = !pe->isReadOnly();
        const bool selected = pe->textCursor().hasSelection();
        switch (command) {
        case EditCommand::Undo:
            return editable && pe->document()->isUndoAvailable();
        case EditCommand::Cut:
        case EditCommand::Clear:
            return editable && selected;
        case EditCommand::Copy:
            return selected;
        case EditCommand::Paste:
            return editable && pe->canPaste();
        case EditCommand::SelectAll:
            return !pe->document()->isEmpty();
        }
    }
    return false;
}

bool MainMenuBar::runEditCommand(QWidget* widget, EditCommand command)
{
    if (!canRunEditCommand(widget, command))
        return false;
    QWidget* w = textControl(widget);
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        switch (command) {
        case EditCommand::Undo:
            le->undo();
            break;
        case EditCommand::Cut:
            le->cut();
            break;
        case EditCommand::Copy:
            le->copy();
            break;
        case EditCommand::Paste:
            le->paste();
            break;
        case EditCommand::Clear:
            le->del();
            break;
        case EditCommand::SelectAll:
            le->selectAll();
            break;
        }
        return true;
    }
    if (auto* te = qobject_cast<QTextEdit*>(w)) {
        switch (command) {
        case EditCommand::Undo:
            te->undo();
            break;
        case EditCommand::Cut:
            te->cut();
            break;
        case EditCommand::Copy:
            te->copy();
            break;
        case EditCommand::Paste:
            te->paste();
            break;
        case EditCommand::Clear:
            te->textCursor().removeSelectedText();
            break;
        case EditCommand::SelectAll:
            te->selectAll();
            break;
        }
        return true;
    }
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        switch (command) {
        case EditCommand::Undo:
            pe->undo();
            break;
        case EditCommand::Cut:
            pe->cut();
            break;
        case EditCommand::Copy:
            pe->copy();
            break;
        case EditCommand::Paste:
            pe->paste();
            break;
        case EditCommand::Clear:
            pe->textCursor().removeSelectedText();
            break;
        case EditCommand::SelectAll:
            pe->selectAll();
            break;
        }
        return true;
    }
    return false;
}
