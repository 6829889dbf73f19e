#pragma once
// The Five Commandments window: the Five Commandments panel on the left, the
// explanation panel on the right. Every click on the start window's tile
// opens a new one; several may show different scenes at once.

#include "toolwindow.h"

class ctFiveCommandments;

class wFiveCommandments : public ToolWindow {
    Q_OBJECT
public:
    wFiveCommandments();

    ctFiveCommandments* ctFiveCommandments1 = nullptr;
};
