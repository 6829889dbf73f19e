#include "registernarrative.h"

#include "registry.h"
#include "wnarrativedevice.h"
#include "wpointofview.h"

void registerNarrative()
{
    Registry::registerTool({QStringLiteral("wNarrativeDevice"), QStringLiteral("Vellumory: Narrative Device"),
                            [] { return new wNarrativeDevice; }});
    Registry::registerTool({QStringLiteral("wPointOfView"), QStringLiteral("Vellumory: Point of View"),
                            [] { return new wPointOfView; }});
}
