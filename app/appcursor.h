#pragma once
#include <Qt>

// The application-wide mouse cursor, shown over every window of the program
// while it is set. Setting the arrow hands the pointer back to the widgets:
// under Qt an application-wide arrow would also replace the text cursor of
// every text field for the rest of the run.
void setApplicationCursor(Qt::CursorShape shape);
