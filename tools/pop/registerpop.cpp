#include "registerpop.h"

#include "registry.h"
#include "wpop.h"

void registerPop()
{
    Registry::registerTool({QStringLiteral("wPOP"), QStringLiteral("Vellumory: Proposition Of Possibilty POP"),
                            [] { return new wPOP; }});
}
