#pragma once
#include <QString>
#include <functional>

class ProgressWindow;

// A page too long to build in one go is made under the preview's progress
// window: the maker sets the window's value between its steps and gives up
// (false) once Cancel is pressed.
using PageMaker = std::function<bool(ProgressWindow& progress, QString* page)>;
