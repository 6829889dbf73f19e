#include "wnarrativedevice.h"

#include "ctnarrativedevice.h"

wNarrativeDevice::wNarrativeDevice() : ToolWindow(QStringLiteral("wNarrativeDevice"))
{
    // The panel keeps its width and follows the window's height.
    ctNarrativeDevice1 = addPanel<ctNarrativeDevice>("ctNarrativeDevice1", QRect(20, 20, 764, 680));
    placeExplanation(QRect(795, 20, 465, 680));
    // The panel's opening shows the tool's explanation from the start.
    finish();
}
