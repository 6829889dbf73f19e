#include "wfivecommandments.h"

#include "ctfivecommandments.h"

wFiveCommandments::wFiveCommandments() : ToolWindow(QStringLiteral("wFiveCommandments"), kCloseMinMaxButtons)
{
    placeExplanation(QRect(796, 20, 465, 680));
    // The panel grows in height only (its scene list takes it); wider, it
    // would cover the explanation panel, which takes the width.
    ctFiveCommandments1 = addPanel<ctFiveCommandments>("ctFiveCommandments1", QRect(20, 20, 764, 700));
    // The explanation opens on the "Scene data" tab's entry (the panel's
    // opening); its label keeps its default text.
    finish();
}
