#pragma once
#include <Qt>

// The application-wide mouse cursor: once set it shows over every window of
// the program until it is set again. It is never cleared; setting the arrow
// leaves the arrow in force.
void setApplicationCursor(Qt::CursorShape shape);
