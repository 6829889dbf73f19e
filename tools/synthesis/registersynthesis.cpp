/*
 * Registers the Scene Event Synthesis tool, keyed by its window's class name.
 */
#include "registersynthesis.h"

#include "registry.h"
#include "wsceneeventsynthesis.h"

void registerSynthesis()
{
    // The factory makes a new window on every call.
    Registry::registerTool({.key = QStringLiteral("wSceneEventSynthesis"),
                            .title = QStringLiteral("Vellumory: Scene Event Synthesis"),
                            .icon = QStringLiteral("Kachel_EventSynthesis_200x200"),
                            .tile = 6,
                            .factory = [] { return new wSceneEventSynthesis; }});
}
