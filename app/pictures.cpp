#include "pictures.h"

#include "paths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Pictures {
namespace {
// A null entry marks a picture that did not load, so it is not read again.
QHash<QString, std::shared_ptr<QSvgRenderer>>& cache()
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> c;
    return c;
}

QHash<QString, QPixmap>& pixmaps()
{
    static QHash<QString, QPixmap> p;
    return p;
}

// Marks a file of drawn pixels, and shows it was written in this machine's
// byte order ('VLMP').
constexpr quint32 kMark = 0x564C4D50;
constexpr qsizetype kHeaderWords = 4;
constexpr qsizetype kHeaderBytes = kHeaderWords * sizeof(quint32);

// The picture as the build drew it at this pixel size; null when there is no
// such file.
QImage prerendered(const QString& name, const QSize& pixels)
{
    return mapPrerendered(
        QDir(Paths::resourcesFolder()).filePath(QStringLiteral("pictures/") + prerenderedFileName(name, pixels)),
        pixels);
}
} // namespace

QImage render(QSvgRenderer& renderer, const QSize& pixels)
{
    QImage img(pixels, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return img;
}

const QList<qreal>& prerenderedRatios()
{
    static const QList<qreal> ratios{1.0, 1.25, 1.5, 2.0};
    return ratios;
}

QString prerenderedFileName(const QString& name, const QSize& pixels)
{
    return QStringLiteral("%1@%2x%3.argb").arg(name).arg(pixels.width()).arg(pixels.height());
}

QByteArray prerenderedBytes(const QImage& image)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied || image.isNull())
        return {};
    const quint32 header[kHeaderWords] = {kMark, quint32(image.width()), quint32(image.height()),
                                          quint32(image.bytesPerLine())};
    QByteArray bytes(reinterpret_cast<const char*>(header), kHeaderBytes);
    bytes.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return bytes;
}

QImage mapPrerendered(const QString& file, const QSize& pixels)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    const qsizetype bytesPerLine = qsizetype(pixels.width()) * 4;
    const qsizetype size = kHeaderBytes + bytesPerLine * pixels.height();
    void* map = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size == size && !pixels.isEmpty())
        // Writable but private: the pixels are only read, and should anything
        // paint over them it gets its own copy of the page, never the file.
        // (Read-only pixels would make Qt copy the whole image when its pixel
        // ratio is set.)
        map = ::mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED)
        return {};
    quint32 header[kHeaderWords];
    std::memcpy(header, map, kHeaderBytes);
    if (header[0] != kMark || header[1] != quint32(pixels.width()) || header[2] != quint32(pixels.height()) ||
        header[3] != quint32(bytesPerLine)) {
        ::munmap(map, size_t(size));
        return {};
    }
    // The pixels are used where they lie; the mapping goes with the last copy
    // of the image.
    struct Mapping {
        void* address;
        size_t size;
    };
    return QImage(
        static_cast<uchar*>(map) + kHeaderBytes, pixels.width(), pixels.height(), bytesPerLine,
        QImage::Format_ARGB32_Premultiplied,
        [](void* info) {
            const auto* mapping = static_cast<Mapping*>(info);
            ::munmap(mapping->address, mapping->size);
            delete mapping;
        },
        new Mapping{map, size_t(size)});
}

QString path(const QString& name)
{
    return QDir(Paths::resourcesFolder()).filePath(QStringLiteral("pictures/") + name + QStringLiteral(".svg"));
}

QSvgRenderer* renderer(const QString& name)
{
    auto it = cache().find(name);
    if (it == cache().end()) {
        auto r = std::make_shared<QSvgRenderer>(path(name));
        if (!r->isValid())
            r.reset();
        it = cache().insert(name, r);
    }
    return it->get();
}

QPixmap pixmap(const QString& name, const QSize& size, qreal devicePixelRatio)
{
    if (size.isEmpty() || devicePixelRatio <= 0)
        return {};
    const QString key =
        QStringLiteral("%1|%2x%3|%4").arg(name).arg(size.width()).arg(size.height()).arg(devicePixelRatio);
    const auto hit = pixmaps().constFind(key);
    if (hit != pixmaps().constEnd())
        return *hit;
    const QSize pixels = size * devicePixelRatio;
    QImage img = prerendered(name, pixels);
    if (img.isNull()) {
        QSvgRenderer* r = renderer(name);
        if (!r)
            return {};
        img = render(*r, pixels);
    }
    img.setDevicePixelRatio(devicePixelRatio);
    const QPixmap pm = QPixmap::fromImage(std::move(img));
    pixmaps().insert(key, pm);
    return pm;
}

QImage image(const QString& name)
{
    QSvgRenderer* r = renderer(name);
    if (!r)
        return {};
    QImage img(r->defaultSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    r->render(&p);
    return img;
}

} // namespace Pictures
