/*
 * Puts the Tropes tool into the registry under the key "wTropes", with a factory that returns a
 * new wTropes on each call.
 */
#include "registertropes.h"

#include "registry.h"
#include "wtropes.h"

void registerTropes()
{
    Registry::registerTool({.key = QStringLiteral("wTropes"),
                            .title = QStringLiteral("Vellumory: Tropes"),
                            .icon = QStringLiteral("Kachel_Tropes_200x200"),
                            .tile = 9,
                            .factory = [] { return new wTropes; }});
}
