#include "wtropes.h"

#include "cttropes.h"

wTropes::wTropes() : ToolWindow(QStringLiteral("wTropes"), kCloseMinMaxButtons)
{
    // The explanation panel keeps its own intro text. The help keys are wired
    // once the panel stands, so its first, empty key reaches nobody.
    ctTropes1 = addPanel<ctTropes>("ctTropes1", QRect(20, 20, 764, 680));
    placeExplanation(QRect(796, 20, 465, 680));
    finish();
}
