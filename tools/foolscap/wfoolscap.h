#pragma once
// The Foolscap window: the tall Foolscap panel scrolled inside a canvas,
// a scroll bar in the strip beside it and the explanation panel on the right.
// The window passes the panel's help keys to the explanation panel, clears
// the panel's key when the explanation is closed, and prints the page.

#include "anchors.h"

#include <QWidget>

class ctFoolscap;
class ctHTML;
class QScrollBar;
class vlmCanvas;

class wFoolscap : public QWidget {
    Q_OBJECT
public:
    explicit wFoolscap(QWidget* parent = nullptr);

    ctFoolscap* fc = nullptr;
    QScrollBar* Scrollbar1 = nullptr;
    ctHTML* ctHTML1 = nullptr;
    vlmCanvas* cnvScroll = nullptr;

    int yScrollLast() const { return YScrollLast; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Scrollbar1_ValueChanged();
    void wheel(int verticalDelta);
    void ctHTML1_CloseExplanation();
    void cnvScroll_GetHelp(const QString& key);
    void cnvScroll_Print();
    void updateScrollRange();

    int YScrollLast = 0;
    Anchors m_anchors{QSize(1280, 720)};
};
