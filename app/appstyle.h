#pragma once
#include <QProxyStyle>

// The platform's own style, unchanged but for one thing: a few standard icons
// that widgets ask for when they are made, but show only now and then, are
// read when first drawn. Reading one probes every image-format plugin. They
// are the arrows of the overflow buttons of menu bars and tool bars (hidden
// unless the menus do not fit) and the clear button of line edits (shown only
// once the field holds text).
class AppStyle : public QProxyStyle {
public:
    AppStyle();
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
