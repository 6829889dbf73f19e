#pragma once
// The POP window: the POP panel on the left, the explanation panel on the
// right. Every click on the start window's POP tile opens a new one.

#include "toolwindow.h"

class ctPOP;

class wPOP : public ToolWindow {
    Q_OBJECT
public:
    wPOP();

    ctPOP* ctPOP1 = nullptr;
};
