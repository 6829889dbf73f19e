#include "pictureview.h"

#include "pictures.h"

#include <QMouseEvent>
#include <QPainter>

PictureView::PictureView(const QString& pictureName, QWidget* parent) : QWidget(parent), m_name(pictureName)
{
}

void PictureView::setClickable(bool clickable)
{
    m_clickable = clickable;
}

void PictureView::paintEvent(QPaintEvent*)
{
    const QPixmap pm = Pictures::pixmap(m_name, size(), devicePixelRatioF());
    if (pm.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(QPoint(0, 0), pm);
}

void PictureView::mousePressEvent(QMouseEvent* event)
{
    // The press is not claimed: it goes on to the parent as well.
    event->ignore();
    if (m_clickable)
        emit pressed();
}
