/*
 * Runs start-up work exactly once: a first-frame callback and an application-wide event filter
 * both call run(), and whichever comes first sets m_done and removes the filter.
 */
#include "afterfirstframe.h"

#include "firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
} // namespace

AfterFirstFrame::AfterFirstFrame(QWidget* window, std::function<void()> work)
    : QObject(QCoreApplication::instance()), m_work(std::move(work))
{
    // Every event of the program passes here until the work has run.
    QCoreApplication::instance()->installEventFilter(this);
    // The QPointer guard makes the callback do nothing if this object was destroyed before the
    // frame was drawn.
    FirstFrame::whenDrawn(window, [guard = QPointer<AfterFirstFrame>(this)] {
        if (guard)
            guard->run();
    });
}

void AfterFirstFrame::run()
{
    if (m_done)
        return;
    // Set before the work starts, so input handled inside the work cannot start it a second time.
    m_done = true;
    QCoreApplication::instance()->removeEventFilter(this);
    m_work();
}

bool AfterFirstFrame::eventFilter(QObject*, QEvent* event)
{
    if (!m_done && isInput(event->type()))
        run();
    // Never swallows the event: the input goes on to its receiver after the work.
    return false;
}
