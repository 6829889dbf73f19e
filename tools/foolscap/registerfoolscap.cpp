#include "registerfoolscap.h"

#include "registry.h"
#include "wfoolscap.h"

void registerFoolscap()
{
    // Every click on the tile opens a new window of its own, without a parent.
    Registry::registerWidget(QStringLiteral("wFoolscap"), [](QWidget*) { return new wFoolscap; });
}
