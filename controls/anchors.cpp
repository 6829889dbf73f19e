#include "anchors.h"

#include <QWidget>

void Anchors::add(QWidget* widget, QRect designed, int sides)
{
    m_items.append({widget, designed, sides});
    widget->setGeometry(designed);
}

void Anchors::apply(QSize size) const
{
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
        it.widget->setGeometry(r);
    }
}
