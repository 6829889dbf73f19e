#pragma once
// The Idea window: the idea panel on the left, the explanation panel on the
// right. Every click on the start window's Idea tile opens a new one.

#include "toolwindow.h"

class ctIdea;

class wIdea : public ToolWindow {
    Q_OBJECT
public:
    wIdea();

    ctIdea* ctIdea1 = nullptr;
};
