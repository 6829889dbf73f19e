#include "registerscenes.h"

#include "registry.h"
#include "wfivecommandments.h"

void registerScenes()
{
    Registry::registerTool({QStringLiteral("wFiveCommandments"), QStringLiteral("Vellumory: Five Commandments"),
                            [] { return new wFiveCommandments; }});
}
