#include "wayout.h"

#include "menubar.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace WayOut {

namespace {

struct Entry {
    QPointer<QObject> owner;
    Guard guard;
};

QList<Entry>& guards()
{
    static QList<Entry> all;
    return all;
}

} // namespace

void addGuard(QObject* owner, Guard guard)
{
    QList<Entry>& all = guards();
    all.removeIf([](const Entry& e) { return !e.owner; });
    all.append({owner, std::move(guard)});
}

bool isInside(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == window)
            return true;
    return false;
}

bool mayClose(QWidget* window)
{
    // A guard's question may run the event loop: a guard added or gone
    // meanwhile is taken as it stands.
    const QList<Entry> all = guards();
    for (const Entry& e : all)
        if (e.owner && !e.guard(window))
            return false;
    return true;
}

QList<QWidget*> shownWindows(QWidget* last)
{
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != last && w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            windows << w;
    if (last && last->isVisible())
        windows << last;
    return windows;
}

bool mayQuit()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : shownWindows())
        windows << w;
    for (const QPointer<QWidget>& w : std::as_const(windows))
        if (w && w->isVisible() && !mayClose(w))
            return false;
    return true;
}

// The writer's Quit asks every open window first, as its close cross would,
// and closes none until all may close: a window holding work not yet stored
// asks about it, and a Cancel anywhere leaves every window open. The window
// with the menu bar closes last.
bool closeAllToQuit()
{
    if (!mayQuit())
        return false;
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : shownWindows(MainMenuBar::sharedWindow()))
        windows << w;
    for (const QPointer<QWidget>& w : std::as_const(windows))
        if (w && w->isVisible() && !w->close())
            return false;
    return true;
}

} // namespace WayOut
