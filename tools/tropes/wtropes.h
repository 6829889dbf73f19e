#pragma once
// The Tropes window: the tropes panel on the left, the explanation panel on
// the right. Every click on the start window's Tropes tile opens a new one,
// each with its own selection.

#include "toolwindow.h"

class ctTropes;

class wTropes : public ToolWindow {
    Q_OBJECT
public:
    wTropes();

    ctTropes* ctTropes1 = nullptr;
};
