#pragma once
// The program's pictures: vector drawings under resources/pictures, looked up
// by name ("Kachel_Idea_200x200", "LogoVellumory_50x50"). Each is read the
// first time it is asked for and kept for the rest of the run.
//
// The build also draws every picture beforehand, at its own size times the
// common pixel ratios, into files of raw pixels beside it. A pixmap of exactly
// such a pixel size is mapped from its file rather than drawn: drawing the ten
// tiles of the start window from their vector pictures costs several times
// more than the rest of its first frame, and even decoding them from PNG files
// would cost a good share of it. Any other size is drawn.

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

// How every picture is drawn into a box of this many pixels: transparent
// background, antialiased. The build and the program draw alike.
QImage render(QSvgRenderer& renderer, const QSize& pixels);

// The pixel ratios the build draws beforehand, and the file name of a picture
// drawn at a pixel size ("Kachel_Idea_200x200@400x400.argb").
const QList<qreal>& prerenderedRatios();
QString prerenderedFileName(const QString& name, const QSize& pixels);
// The file's bytes for a drawn picture: a header of four 32-bit words in the
// machine's byte order (a mark, width, height, bytes per line), then the
// premultiplied ARGB32 pixels. Empty for an image of another format.
QByteArray prerenderedBytes(const QImage& image);
// The picture of such a file, mapped rather than read; null when the file is
// missing, of another pixel size, or not such a file.
QImage mapPrerendered(const QString& file, const QSize& pixels);

} // namespace Pictures
