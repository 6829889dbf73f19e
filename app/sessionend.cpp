#include "sessionend.h"

#include <QCoreApplication>
#include <QEvent>

SessionEnd::SessionEnd(std::function<void()> end, QObject* parent) : QObject(parent), m_end(std::move(end))
{
    // The program's own Quit never asks the framework to quit: every quit
    // request the application receives comes from outside.
    QCoreApplication::instance()->installEventFilter(this);
#if QT_CONFIG(sessionmanager)
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &SessionEnd::commitDataRequested);
#endif
}

SessionEnd::~SessionEnd()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance())
        return false;
    // Taken here, the request never reaches the framework, which would close
    // the windows one by one, each asking again.
    event->accept();
    if (!m_ending) {
        m_ending = true;
        m_end();
    }
    return true;
}
