#pragma once
// The program's pictures: vector drawings under resources/pictures, looked up
// by name ("Kachel_Idea_200x200", "LogoVellumory_50x50"). Each is read the
// first time it is asked for and kept for the rest of the run.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QSvgRenderer;

namespace Pictures {

// The file of a picture; it need not exist.
QString path(const QString& name);
// The shared renderer of a picture, nullptr when it is missing or unreadable.
QSvgRenderer* renderer(const QString& name);
// The picture drawn into a box of logical size at a device pixel ratio, so it
// stays sharp on high-resolution displays. A null pixmap when it is missing.
QPixmap pixmap(const QString& name, const QSize& size, qreal devicePixelRatio = 1.0);
// The picture at its own size, as a 32-bit image; null when missing.
QImage image(const QString& name);

} // namespace Pictures
