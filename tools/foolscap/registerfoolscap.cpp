#include "registerfoolscap.h"

#include "registry.h"
#include "wfoolscap.h"

void registerFoolscap()
{
    Registry::registerTool(
        {QStringLiteral("wFoolscap"), QStringLiteral("Vellumory: Foolscap"), [] { return new wFoolscap; }});
}
