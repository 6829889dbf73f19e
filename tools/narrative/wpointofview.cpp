#include "wpointofview.h"

#include "cthtml.h"
#include "ctpointofview.h"

wPointOfView::wPointOfView() : ToolWindow(QStringLiteral("wPointOfView"), QStringLiteral("Vellumory: Point of View"))
{
    ctPointOfView1 = new ctPointOfView(this);
    ctPointOfView1->setObjectName(QStringLiteral("ctPointOfView1"));
    setPanel(ctPointOfView1, QRect(20, 20, 764, 680));
    placeExplanation(QRect(796, 20, 464, 680));
    finish();
    // The panel's opening: the explanation of the tool, while the panel's
    // own key stays empty.
    ctHTML1->setFld(QStringLiteral("POV"));
}
