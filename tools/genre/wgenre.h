#pragma once
// The Genre window: the genre panel on the left, the explanation panel on
// the right. Every click on the start window's Genre tile opens a new one;
// closing it asks nothing and stores nothing (the Set buttons stored).

#include "toolwindow.h"

class ctGenre;

class wGenre : public ToolWindow {
    Q_OBJECT
public:
    wGenre();

    ctGenre* ctGenre1 = nullptr;
};
