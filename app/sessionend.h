#pragma once
// The end of the desktop session, and every request to end the program that
// does not come from its own Quit.
//
// A session manager ends a session in two steps: first its save request,
// when each program may ask the writer (and cancel the end), then, when
// nobody cancelled, its Die. The save request is asked as Quit asks, but
// nothing closes and no Discard is carried out: another program may still
// cancel the end. The Die reaches the program as the framework's own quit
// request, which would close the windows one by one and ask again; it, and
// every other such request (the platform's, the last window closed), ends
// the program as a signal does instead: no question, the closing steps run.

#include <QGuiApplication>
#include <QObject>
#include <functional>

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include "wayout.h"

class SessionEnd : public QObject {
    Q_OBJECT
public:
    // Takes the application's quit requests and the session manager's save
    // request while it lives; `end` runs once, at the first quit request.
    explicit SessionEnd(std::function<void()> end, QObject* parent = nullptr);
    ~SessionEnd() override;

    // The save request's handler, for the framework's session manager and
    // anything that answers the same three calls.
    template <typename Manager> static void saveRequested(Manager& manager)
    {
        if (!manager.allowsInteraction())
            return;
        const bool goesOn = WayOut::askBeforeSessionEnds();
        manager.release();
        if (!goesOn)
            manager.cancel();
    }

#if QT_CONFIG(sessionmanager)
    // What the application's save request is connected to.
    void commitDataRequested(QSessionManager& manager)
    {
        saveRequested(manager);
    }
#endif

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_end;
    bool m_ending = false;
};
