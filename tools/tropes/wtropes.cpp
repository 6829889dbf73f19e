#include "wtropes.h"

#include "cttropes.h"

wTropes::wTropes() : ToolWindow(QStringLiteral("wTropes"), kCloseMinMaxButtons)
{
    ctTropes1 = new ctTropes(this);
    ctTropes1->setObjectName(QStringLiteral("ctTropes1"));
    // The explanation panel keeps its own intro text. The help keys are wired
    // once both panels stand, so the panel's first, empty key reaches nobody.
    placeExplanation(QRect(796, 20, 465, 680));
    setPanel(ctTropes1, QRect(20, 20, 764, 680));
    finish();
}
