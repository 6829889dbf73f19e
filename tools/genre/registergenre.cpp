#include "registergenre.h"

#include "registry.h"
#include "wgenre.h"

void registerGenre()
{
    Registry::registerTool({QStringLiteral("wGenre"), QStringLiteral("Vellumory: Genre"), [] { return new wGenre; }});
}
