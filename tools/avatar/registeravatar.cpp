#include "registeravatar.h"

#include "registry.h"
#include "wavatardevelopment.h"

void registerAvatar()
{
    Registry::registerTool({QStringLiteral("wAvatarDevelopment"), QStringLiteral("Vellumory: Avatar Development"),
                            [] { return new wAvatarDevelopment; }});
}
