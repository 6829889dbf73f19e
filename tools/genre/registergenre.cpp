/*
 * Registers the Genre tool's tile; its factory builds a new wGenre window on each call.
 */
#include "registergenre.h"

#include "registry.h"
#include "wgenre.h"

void registerGenre()
{
    Registry::registerTool({.key = QStringLiteral("wGenre"),
                            .title = QStringLiteral("Vellumory: Genre"),
                            .icon = QStringLiteral("Kachel_Genre_200x200"),
                            .tile = 1,
                            .factory = [] { return new wGenre; }});
}
