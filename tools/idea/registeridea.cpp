#include "registeridea.h"

#include "registry.h"
#include "widea.h"

void registerIdea()
{
    Registry::registerTool({QStringLiteral("wIdea"), QStringLiteral("Vellumory: Idea"), [] { return new wIdea; }});
}
