#include "wpop.h"

#include "ctpop.h"

wPOP::wPOP() : ToolWindow(QStringLiteral("wPOP"), kCloseButton)
{
    ctPOP1 = addPanel<ctPOP>("ctPOP1", QRect(13, 20, 764, 676));

    // The openings: the explanation panel's label, then (as the window is
    // finished) the panel's own, which shows the explanation of the whole tool.
    setExplanationIntro(QStringLiteral("For explanations move your mouse over the fields."));
    finish();
}
