#include "appcursor.h"

#include <QCursor>
#include <QGuiApplication>

void setApplicationCursor(Qt::CursorShape shape)
{
    // Keep exactly one entry on Qt's override stack, however often it is set.
    static bool installed = false;
    if (installed && QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
    installed = true;
}
