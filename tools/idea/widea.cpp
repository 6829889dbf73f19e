#include "widea.h"

#include "ctidea.h"

wIdea::wIdea() : ToolWindow(QStringLiteral("wIdea"), kCloseButton)
{
    ctIdea1 = addPanel<ctIdea>("ctIdea1", QRect(20, 20, 764, 680));

    // The openings, in the order the controls open: the explanation panel's
    // label, then (as the window is finished) the tab panel's help key (the
    // list filled itself).
    setExplanationIntro(QStringLiteral("For explanations move your mouse over the fields."));
    finish();
}
