#include "wfoolscap.h"

#include "ctfoolscap.h"
#include "cthtml.h"
#include "foolscappage.h"
#include "globals.h"
#include "modal.h"
#include "relaywidgets.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

wFoolscap::wFoolscap() : ToolWindow(QStringLiteral("wFoolscap"))
{
    // Only the strip right of the canvas shows the scroll bar.
    Scrollbar1 = new QScrollBar(Qt::Vertical, this);
    Scrollbar1->setObjectName(QStringLiteral("Scrollbar1"));
    Scrollbar1->setRange(0, 100);
    Scrollbar1->setSingleStep(5);
    Scrollbar1->setPageStep(100);
    Scrollbar1->setTracking(true);
    Scrollbar1->setFocusPolicy(Qt::StrongFocus);
    m_anchors.add(Scrollbar1, QRect(778, 20, 15, 676), Anchors::Left | Anchors::Top | Anchors::Bottom);

    placeExplanation(QRect(805, 20, 455, 676));

    cnvScroll = new vlmCanvas(this);
    cnvScroll->setObjectName(QStringLiteral("cnvScroll"));
    m_anchors.add(cnvScroll, QRect(14, 20, 764, 676), Anchors::Left | Anchors::Top | Anchors::Bottom);
    // A wheel turn over the page scrolls it as one over the scroll bar does.
    cnvScroll->installEventFilter(this);
    Scrollbar1->installEventFilter(this);

    setTabOrder(ctHTML1, cnvScroll);
    setTabOrder(cnvScroll, Scrollbar1);

    connect(Scrollbar1, &QScrollBar::valueChanged, this, &wFoolscap::Scrollbar1_ValueChanged);
    connect(cnvScroll, &vlmCanvas::Print, this, &wFoolscap::cnvScroll_Print);
    // The canvas is no scroll area: the page follows the focus itself.
    connect(qApp, &QApplication::focusChanged, this, &wFoolscap::showFocused);

    // The panel comes last: embedding it loads the current project. It lies
    // in the scrolled canvas, placed by the window.
    fc = new ctFoolscap(cnvScroll);
    fc->move(0, 0);
    setPanel(fc, QRect());

    finish();
    updateScrollRange();
}

void wFoolscap::updateScrollRange()
{
    // A canvas taller than the page leaves nothing to scroll.
    Scrollbar1->setMaximum(qMax(0, ctFoolscap::kHeight - cnvScroll->height()));
}

void wFoolscap::resizeEvent(QResizeEvent* e)
{
    ToolWindow::resizeEvent(e);
    updateScrollRange();
}

wFoolscap::~wFoolscap()
{
    // The focus moves as the window's widgets go, after this window is gone
    // but before the framework would drop the connection.
    disconnect(qApp, &QApplication::focusChanged, this, &wFoolscap::showFocused);
}

void wFoolscap::Scrollbar1_ValueChanged()
{
    // The panel moves by the difference to the last value, so its top edge
    // stays at minus the value; it is never laid out again.
    const int value = Scrollbar1->value();
    const int d = YScrollLast - value;
    if (fc && d != 0)
        cnvScroll->scroll(0, d);
    YScrollLast = value;
}

void wFoolscap::showFocused(QWidget* old, QWidget* now)
{
    // The focus given back with the window (or by a closed popup) has not
    // moved: the page stays where the writer left it.
    if (!now || !old || old->window() != now->window())
        return;
    showPart(now);
}

void wFoolscap::showPart(QWidget* part)
{
    if (!fc || part == fc || !fc->isAncestorOf(part))
        return;
    // The least move that shows the control whole, as a scroll area makes;
    // one taller than the canvas is centred.
    const QRect field(part->mapTo(fc, QPoint(0, 0)), part->size());
    const int top = Scrollbar1->value();
    const int height = cnvScroll->height();
    if (field.height() > height)
        Scrollbar1->setValue(field.center().y() - height / 2);
    else if (field.bottom() > top + height - 1)
        Scrollbar1->setValue(field.bottom() - height + 1);
    else if (field.top() < top)
        Scrollbar1->setValue(field.top());
}

void wFoolscap::wheel(int verticalDelta)
{
    Scrollbar1->setValue(Scrollbar1->value() + verticalDelta);
}

int wFoolscap::WheelDistance(const QWheelEvent& e)
{
    // Positive downwards. A touchpad reports pixels and moves the page by
    // them; a wheel notch (120 eighths of a degree) scrolls the system's
    // number of lines, each as high as a line of a Qt scroll area.
    if (!e.pixelDelta().isNull())
        return -e.pixelDelta().y();
    return -e.angleDelta().y() * QApplication::wheelScrollLines() * kWheelLine / 120;
}

bool wFoolscap::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && (watched == Scrollbar1 || watched == cnvScroll)) {
        wheel(WheelDistance(*static_cast<QWheelEvent*>(event)));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void wFoolscap::cnvScroll_Print()
{
    Globals::CallPrint(QStringLiteral("Print Foolscap"), FoolscapPage::Build(*fc, modal().now()));
}
