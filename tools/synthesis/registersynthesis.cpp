#include "registersynthesis.h"

#include "registry.h"
#include "wsceneeventsynthesis.h"

void registerSynthesis()
{
    Registry::registerTool({QStringLiteral("wSceneEventSynthesis"), QStringLiteral("Vellumory: Scene Event Synthesis"),
                            [] { return new wSceneEventSynthesis; }});
}
