/*
 * Adds the Narrative Device and Point of View tools to the registry, each with its key, window
 * title, icon name, tile number and a factory that builds a new window on every call.
 */
#include "registernarrative.h"

#include "registry.h"
#include "wnarrativedevice.h"
#include "wpointofview.h"

void registerNarrative()
{
    // The key repeats the object name that wNarrativeDevice hands to ToolWindow, so registry and
    // window agree on it.
    Registry::registerTool({.key = QStringLiteral("wNarrativeDevice"),
                            .title = QStringLiteral("Vellumory: Narrative Device"),
                            .icon = QStringLiteral("Kachel_NarrativeDevice_200x200"),
                            .tile = 4,
                            .factory = [] { return new wNarrativeDevice; }});
    Registry::registerTool({.key = QStringLiteral("wPointOfView"),
                            .title = QStringLiteral("Vellumory: Point of View"),
                            .icon = QStringLiteral("Kachel_PointOfView_200x200"),
                            .tile = 5,
                            .factory = [] { return new wPointOfView; }});
}
