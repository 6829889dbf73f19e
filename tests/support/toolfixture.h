#pragma once
// The tool windows of a test, opened the way the start window opens them:
// through the registered tool of a key (or by pressing the tile), shown and
// exposed. The fixture keeps every window it opened, and every one handed to
// keep(), and closes them all when it ends or closeAll() runs, so the next
// test starts with no window open.

#include "fixtures.h"
#include "toolwindow.h"

#include <QList>
#include <QPointer>
#include <QString>

class wStart;

class ToolWindowFixture {
public:
    ToolWindowFixture() = default;
    // Opens one window of the tool.
    explicit ToolWindowFixture(const QString& key);
    ~ToolWindowFixture();
    ToolWindowFixture(const ToolWindowFixture&) = delete;
    ToolWindowFixture& operator=(const ToolWindowFixture&) = delete;

    // A new window of the registered tool. nullptr, and the running test
    // fails, when the key has no tool, its window is no W or it is not
    // exposed.
    template <typename W = ToolWindow> W* open(const QString& key);
    // The same for the tool whose key is the window's class name.
    template <typename W> W* open() { return open<W>(QString::fromLatin1(W::staticMetaObject.className())); }
    // The panel (ToolWindow::panel()) of a new window of the tool whose key
    // is W's class name; nullptr, and the test fails, when it is no P.
    template <typename W, typename P> P* openPanel();
    // The window the start window's tile (its view name, "ImageViewer3")
    // opens when pressed; nullptr, and the test fails, when none opens.
    template <typename W = ToolWindow> W* openByTile(wStart& start, const QString& viewName);

    // A start window (it holds the menu bar, Quit among it), shown and
    // exposed; nullptr, and the running test fails, when it is not.
    wStart* openStart();
    // A window opened another way closes with the fixture's own.
    void keep(QWidget* window);
    void closeAll();

    // The first window the fixture opened.
    ToolWindow* window() const;
    // That window as its own class (nullptr when it is another).
    template <typename T> T* as() const { return qobject_cast<T*>(window()); }

private:
    ToolWindow* openTool(const QString& key);
    QWidget* pressTile(wStart& start, const QString& viewName);
    static void fail(const QString& why);

    QList<QPointer<QWidget>> m_windows;
};

template <typename W> W* ToolWindowFixture::open(const QString& key)
{
    ToolWindow* opened = openTool(key);
    W* w = qobject_cast<W*>(opened);
    if (opened && !w)
        fail(key + QStringLiteral(" opened a ") + QString::fromLatin1(opened->metaObject()->className()));
    return w;
}

template <typename W, typename P> P* ToolWindowFixture::openPanel()
{
    W* w = open<W>();
    P* p = w ? qobject_cast<P*>(w->panel()) : nullptr;
    if (w && !p)
        fail(QString::fromLatin1(W::staticMetaObject.className()) + QStringLiteral(" shows no ") +
             QString::fromLatin1(P::staticMetaObject.className()));
    return p;
}

template <typename W> W* ToolWindowFixture::openByTile(wStart& start, const QString& viewName)
{
    QWidget* opened = pressTile(start, viewName);
    W* w = qobject_cast<W*>(opened);
    if (opened && !w)
        fail(viewName + QStringLiteral(" opened a ") + QString::fromLatin1(opened->metaObject()->className()));
    return w;
}
