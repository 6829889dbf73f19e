/*
 * Builds the Avatar Development window from the avatar panel and the explanation panel. When the
 * panel asks for another tool, it opens that tool's window and closes itself.
 */
#include "wavatardevelopment.h"

#include "ctavatar.h"
#include "globals.h"
#include "registry.h"

wAvatarDevelopment::wAvatarDevelopment() : ToolWindow(QStringLiteral("wAvatarDevelopment"))
{
    setMinimumSize(64, 64);
    ctAvatar1 = addPanel<ctAvatar>("ctAvatar1", QRect(20, 20, 764, 680));
    placeExplanation(QRect(796, 20, 465, 680));
    finish();
    connect(ctAvatar1, &ctAvatar::CallWindow, this, &wAvatarDevelopment::ctAvatar1_CallWindow);
}

void wAvatarDevelopment::ctAvatar1_CallWindow(const QString& item)
{
    QString key;
    // Only "POP" and "ND" map to a window key. Any other item reaches Registry::open with an empty
    // key.
    if (item == QLatin1String("POP"))
        key = QStringLiteral("wPOP");
    else if (item == QLatin1String("ND"))
        key = QStringLiteral("wNarrativeDevice");
    if (!Registry::open(key)) {
        // The window does not close, and what was answered on the way waits.
        Globals::MsgBox(QStringLiteral("Ooops - I don't know this item: ") + item,
                        QStringLiteral("The avatar window stays open and keeps what you typed in it; closing it "
                                       "asks about what is not stored."));
        return;
    }
    // The window closes only after the other one has opened.
    close();
}
