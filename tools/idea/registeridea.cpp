/*
 * Registers the Idea window under key "wIdea" with its title, icon and tile 0; the factory builds
 * a new wIdea on each call.
 */
#include "registeridea.h"

#include "registry.h"
#include "widea.h"

void registerIdea()
{
    Registry::registerTool({.key = QStringLiteral("wIdea"),
                            .title = QStringLiteral("Vellumory: Idea"),
                            .icon = QStringLiteral("Kachel_Idea_200x200"),
                            .tile = 0,
                            .factory = [] { return new wIdea; }});
}
