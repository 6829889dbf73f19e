#pragma once
// The Scene Event Synthesis window: the synthesis panel on the left, the
// explanation panel on the right. Every click on the start window's tile
// opens a new one; several may show different scenes at once.

#include "toolwindow.h"

class ctSceneEventSynthesis;

class wSceneEventSynthesis : public ToolWindow {
    Q_OBJECT
public:
    wSceneEventSynthesis();

    ctSceneEventSynthesis* ctSceneEventSynthesis1 = nullptr;
};
