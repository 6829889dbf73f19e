#pragma once
// The Foolscap window: the tall Foolscap panel scrolled inside a canvas,
// a scroll bar in the strip beside it and the explanation panel on the right.
// The focus moving to a control of the page scrolls it whole into view, and
// so does a question about one.
// The window passes the panel's help keys to the explanation panel, clears
// the panel's key when the explanation is closed, and prints the page.

#include "toolwindow.h"
#include "wayout.h"

class ctFoolscap;
class QScrollBar;
class QWheelEvent;
class vlmCanvas;

class wFoolscap : public ToolWindow, public WayOut::ShowsPart {
    Q_OBJECT
public:
    wFoolscap();
    ~wFoolscap() override;

    ctFoolscap* fc = nullptr;
    QScrollBar* Scrollbar1 = nullptr;
    vlmCanvas* cnvScroll = nullptr;

    int yScrollLast() const { return YScrollLast; }

    // How far a wheel turn moves the page, in pixels, positive downwards.
    static int WheelDistance(const QWheelEvent& e);
    // The height of a line when the wheel scrolls by lines, as in Qt's own
    // scroll areas.
    static constexpr int kWheelLine = 20;

    void showPart(QWidget* part) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Scrollbar1_ValueChanged();
    void wheel(int verticalDelta);
    void cnvScroll_Print();
    void updateScrollRange();
    void showFocused(QWidget* old, QWidget* now);

    int YScrollLast = 0;
};
