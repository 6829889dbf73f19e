/*
 * Pushes at most one override cursor of its own and changes that entry rather than stacking more.
 */
#include "appcursor.h"

#include <QCursor>
#include <QGuiApplication>

void setApplicationCursor(Qt::CursorShape shape)
{
    // Keep at most one entry of ours on Qt's override stack.
    static bool installed = false;
    if (shape == Qt::ArrowCursor) {
        // Checking overrideCursor() skips the restore if the stack was already emptied elsewhere.
        if (installed && QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        installed = false;
        return;
    }
    if (installed && QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
    installed = true;
}
