// Print dispatch: every page goes to the print preview that the dictionary
// subsystem registers.

#include "applog.h"
#include "globals.h"
#include "registry.h"

namespace Globals {

void CallPrint(const QString& caption, const QString& html)
{
    if (const Registry::PrintHandler& handler = Registry::printHandler())
        handler(caption, html);
    else
        systemLog(QStringLiteral("no print preview is registered"));
}

void CallPrint(const QString& caption, const PageMaker& make)
{
    if (const Registry::PrintMakerHandler& handler = Registry::printMakerHandler())
        handler(caption, make);
    else
        systemLog(QStringLiteral("no print preview is registered"));
}

} // namespace Globals
