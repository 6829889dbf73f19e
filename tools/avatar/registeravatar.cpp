/*
 * Registers the Avatar Development window with the tool registry under its key, title, icon and
 * tile, and supplies a factory that builds a new wAvatarDevelopment on each call.
 */
#include "registeravatar.h"

#include "registry.h"
#include "wavatardevelopment.h"

void registerAvatar()
{
    Registry::registerTool({.key = QStringLiteral("wAvatarDevelopment"),
                            .title = QStringLiteral("Vellumory: Avatar Development"),
                            .icon = QStringLiteral("Kachel_AvatarDevelopment_200x200"),
                            .tile = 8,
                            .factory = [] { return new wAvatarDevelopment; }});
}
