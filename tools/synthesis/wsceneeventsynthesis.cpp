#include "wsceneeventsynthesis.h"

#include "ctsceneeventsynthesis.h"

wSceneEventSynthesis::wSceneEventSynthesis() : ToolWindow(QStringLiteral("wSceneEventSynthesis"), kCloseMinMaxButtons)
{
    placeExplanation(QRect(796, 20, 465, 680));
    // The panel grows in height only (its scene list takes it); wider, it
    // would cover the explanation panel, which takes the width.
    ctSceneEventSynthesis1 = addPanel<ctSceneEventSynthesis>("ctSceneEventSynthesis1", QRect(20, 20, 764, 680));
    finish();
}
