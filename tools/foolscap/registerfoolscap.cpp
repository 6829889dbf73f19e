/*
 * Registers the Foolscap window with the shell's registry under "wFoolscap"; its factory builds a
 * new window on each call.
 */
#include "registerfoolscap.h"

#include "registry.h"
#include "wfoolscap.h"

void registerFoolscap()
{
    Registry::registerTool({.key = QStringLiteral("wFoolscap"),
                            .title = QStringLiteral("Vellumory: Foolscap"),
                            .icon = QStringLiteral("Kachel_Foolscap_200x200"),
                            .tile = 2,
                            .factory = [] { return new wFoolscap; }});
}
