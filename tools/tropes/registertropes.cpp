#include "registertropes.h"

#include "registry.h"
#include "wtropes.h"

void registerTropes()
{
    Registry::registerTool({QStringLiteral("wTropes"), QStringLiteral("Vellumory: Tropes"), [] { return new wTropes; }});
}
