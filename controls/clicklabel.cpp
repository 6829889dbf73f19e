/*
 * Emits Pressed on each mouse press, then ignores the event so the press reaches the parent too.
 */
#include "clicklabel.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    emit Pressed();
    e->ignore();
}
