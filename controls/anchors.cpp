/*
 * Remembers each widget with its designed rectangle and anchored sides, and places it at that
 * rectangle as soon as it is added. apply shifts or stretches every rectangle by the difference
 * between the current and designed form size. setDesignedHeight rewrites the stored rectangles and
 * the design height, then places everything again.
 */
#include "anchors.h"

#include <QWidget>

#include <algorithm>

void Anchors::add(QWidget* widget, QRect designed, int sides)
{
    m_items.append({widget, designed, sides});
    place(widget, designed);
}

void Anchors::setDesignedHeight(QWidget* widget, int height)
{
    // A widget that was never added is ignored.
    auto it = std::find_if(m_items.begin(), m_items.end(), [widget](const Item& i) { return i.widget == widget; });
    if (it == m_items.end())
        return;
    // For example, a widget at top 100, height 50, set to 80: edge 150, delta 30. An item at top
    // 160 moves to 190. A box at top 90, height 100, reaches past 150 and grows to 130. Items
    // above the edge stay as they are.
    const int edge = it->designed.top() + it->designed.height();
    const int delta = height - it->designed.height();
    for (Item& item : m_items) {
        QRect& r = item.designed;
        if (&item == &*it)
            r.setHeight(height);
        else if (r.top() >= edge)
            r.translate(0, delta);
        else if (r.top() + r.height() > edge)
            r.setHeight(r.height() + delta);
    }
    m_design.setHeight(m_design.height() + delta);
    for (const Item& item : std::as_const(m_items))
        place(item.widget, item.designed);
}

void Anchors::place(QWidget* widget, const QRect& r) const
{
    QWidget* parent = widget->parentWidget();
    // Designed rectangles are in form coordinates. A widget nested deeper inside the form is
    // shifted by its parent's offset within the form; without a form set, the rectangle is used as
    // is.
    if (m_form && parent && parent != m_form && m_form->isAncestorOf(parent))
        widget->setGeometry(r.translated(-parent->mapTo(m_form, QPoint(0, 0))));
    else
        widget->setGeometry(r);
}

void Anchors::apply(QSize size) const
{
    // Design 800x600 shown at 900x650 gives dw 100 and dh 50. A Left|Right widget widens by 100, a
    // Right-only one moves 100 right, and a Left-only one stays put. qMax keeps sizes from going
    // below 0 when the form shrinks.
    const int dw = size.width() - m_design.width();
    const int dh = size.height() - m_design.height();
    for (const Item& it : m_items) {
        QRect r = it.designed;
        const bool l = it.sides & Left, right = it.sides & Right;
        const bool t = it.sides & Top, b = it.sides & Bottom;
        if (l && right)
            r.setWidth(qMax(0, r.width() + dw));
        else if (right)
            r.moveLeft(r.left() + dw);
        if (t && b)
            r.setHeight(qMax(0, r.height() + dh));
        else if (b)
            r.moveTop(r.top() + dh);
        place(it.widget, r);
    }
}
