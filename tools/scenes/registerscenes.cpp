/*
 * Registers the Five Commandments tool under key wFiveCommandments at tile 7. Its factory builds a
 * new window on each call.
 */
#include "registerscenes.h"

#include "registry.h"
#include "wfivecommandments.h"

void registerScenes()
{
    Registry::registerTool({.key = QStringLiteral("wFiveCommandments"),
                            .title = QStringLiteral("Vellumory: Five Commandments"),
                            .icon = QStringLiteral("Kachel_FiveCommandments_200x200"),
                            .tile = 7,
                            .factory = [] { return new wFiveCommandments; }});
}
