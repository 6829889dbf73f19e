/*
 * Opens tool windows for a test the way the start window does, and tracks them so they close
 * together. openTool and pressTile show the new window, record it through keep() and wait until it
 * is exposed; closeAll deletes each recorded window still alive and then closes whatever else is
 * shown. A failed step fails the running test and returns nullptr.
 */
#include "toolfixture.h"

#include "registry.h"
#include "wstart.h"

#include <QApplication>
#include <QtTest>

ToolWindowFixture::ToolWindowFixture(const QString& key)
{
    open(key);
}

ToolWindowFixture::~ToolWindowFixture()
{
    closeAll();
}

ToolWindow* ToolWindowFixture::openTool(const QString& key)
{
    const ToolEntry* tool = Registry::tool(key);
    if (!tool || !tool->factory) {
        fail(QStringLiteral("no registered tool ") + key);
        return nullptr;
    }
    QWidget* made = tool->factory();
    // Kept before the type check, so a factory window of the wrong class still closes with the
    // fixture.
    keep(made);
    auto* w = qobject_cast<ToolWindow*>(made);
    if (!w) {
        fail(key + QStringLiteral(" made no tool window"));
        return nullptr;
    }
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) {
        fail(key + QStringLiteral(" is not exposed"));
        return nullptr;
    }
    return w;
}

QWidget* ToolWindowFixture::pressTile(wStart& start, const QString& viewName)
{
    auto* tile = start.findChild<QWidget*>(viewName);
    if (!tile) {
        fail(QStringLiteral("no tile ") + viewName);
        return nullptr;
    }
    // The opened window is the first top-level, visible window absent from this list taken before
    // the click.
    const QWidgetList before = QApplication::topLevelWidgets();
    QTest::mouseClick(tile, Qt::LeftButton);
    QWidget* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!opened && !before.contains(w) && w->isWindow() && w->isVisible())
            opened = w;
    if (!opened) {
        fail(viewName + QStringLiteral(" opened no window"));
        return nullptr;
    }
    keep(opened);
    if (!QTest::qWaitForWindowExposed(opened)) {
        fail(viewName + QStringLiteral(": the window is not exposed"));
        return nullptr;
    }
    return opened;
}

void ToolWindowFixture::keep(QWidget* window)
{
    if (window && !m_windows.contains(window))
        m_windows << window;
}

wStart* ToolWindowFixture::openStart()
{
    auto* start = new wStart;
    start->setAttribute(Qt::WA_DeleteOnClose);
    keep(start);
    start->show();
    if (QTest::qWaitForWindowExposed(start))
        return start;
    fail(QStringLiteral("the start window was not exposed"));
    return nullptr;
}

void ToolWindowFixture::closeAll()
{
    // The list is emptied first; a QPointer to a window already deleted yields nullptr, and
    // deleting that does nothing.
    const QList<QPointer<QWidget>> windows = std::exchange(m_windows, {});
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    fx::closeShownWindows();
}

ToolWindow* ToolWindowFixture::window() const
{
    // Skips kept windows that are no ToolWindow, such as the start window, and deleted ones.
    for (const QPointer<QWidget>& w : m_windows)
        if (auto* tool = qobject_cast<ToolWindow*>(w.data()))
            return tool;
    return nullptr;
}

void ToolWindowFixture::fail(const QString& why)
{
    QTest::qFail(qPrintable(why), __FILE__, __LINE__);
}
