#include "wgenre.h"

#include "ctgenre.h"

wGenre::wGenre() : ToolWindow(QStringLiteral("wGenre"), kCloseMinMaxButtons)
{
    ctGenre1 = new ctGenre(this);
    ctGenre1->setObjectName(QStringLiteral("ctGenre1"));
    // The panel keeps its width and follows the window's height.
    setPanel(ctGenre1, QRect(20, 20, 744, 680));
    placeExplanation(QRect(776, 20, 484, 680));
    // The openings run once the window passes the panel's help keys on.
    finish();
}
