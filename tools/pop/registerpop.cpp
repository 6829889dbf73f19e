/*
 * Registers the POP tool under the key "wPOP" with its title, icon name, tile 3 and a factory that
 * builds a new wPOP on each call.
 */
#include "registerpop.h"

#include "registry.h"
#include "wpop.h"

void registerPop()
{
    Registry::registerTool({.key = QStringLiteral("wPOP"),
                            .title = QStringLiteral("Vellumory: Proposition Of Possibilty POP"),
                            .icon = QStringLiteral("Kachel_POP_200x200"),
                            .tile = 3,
                            .factory = [] { return new wPOP; }});
}
