#pragma once
// The Avatar Development window: the avatar panel on the left, the
// explanation panel on the right. Its "POP" and "Narrative Device" buttons
// open those tools and close this window.

#include "toolwindow.h"

class ctAvatar;

class wAvatarDevelopment : public ToolWindow {
    Q_OBJECT
public:
    wAvatarDevelopment();

    ctAvatar* ctAvatar1 = nullptr;

    // "POP" or "ND": opens that tool's window, then closes this one.
    void ctAvatar1_CallWindow(const QString& item);
};
