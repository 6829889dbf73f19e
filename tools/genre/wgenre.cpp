#include "wgenre.h"

#include "ctgenre.h"

wGenre::wGenre() : ToolWindow(QStringLiteral("wGenre"), kCloseMinMaxButtons)
{
    // The panel keeps its width and follows the window's height.
    ctGenre1 = addPanel<ctGenre>("ctGenre1", QRect(20, 20, 744, 680));
    placeExplanation(QRect(776, 20, 484, 680));
    // The openings run once the window passes the panel's help keys on.
    finish();
}
