#include "registeridea.h"

#include "dlgchooseidea.h"
#include "registry.h"
#include "widea.h"

void registerIdea()
{
    // Tool windows stand on their own: closing the start window's caller
    // does not take them along.
    Registry::registerWidget(QStringLiteral("wIdea"), [](QWidget*) { return new wIdea; });
    Registry::registerWidget(QStringLiteral("dlgChooseIdea"),
                             [](QWidget* parent) { return new dlgChooseIdea(parent); });
}
