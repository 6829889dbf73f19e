#include "wpointofview.h"

#include "ctpointofview.h"

wPointOfView::wPointOfView() : ToolWindow(QStringLiteral("wPointOfView"))
{
    ctPointOfView1 = addPanel<ctPointOfView>("ctPointOfView1", QRect(20, 20, 764, 680));
    placeExplanation(QRect(796, 20, 464, 680));
    // The panel's opening shows the explanation of the tool.
    finish();
}
