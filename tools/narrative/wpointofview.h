#pragma once
// The Point of View window: the point of view panel on the left, the
// explanation panel on the right, which opens on the point of view's
// explanation. The start window's tile opens a new one on every click.

#include "toolwindow.h"

class ctPointOfView;

class wPointOfView : public ToolWindow {
    Q_OBJECT
public:
    wPointOfView();

    ctPointOfView* ctPointOfView1 = nullptr;
};
