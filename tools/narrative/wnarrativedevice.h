#pragma once
// The Narrative Device window: the narrative device panel on the left, the
// explanation panel on the right. The start window's tile and the avatar
// tool each open a new one; several may be open at once.

#include "toolwindow.h"

class ctNarrativeDevice;

class wNarrativeDevice : public ToolWindow {
    Q_OBJECT
public:
    wNarrativeDevice();

    ctNarrativeDevice* ctNarrativeDevice1 = nullptr;
};
