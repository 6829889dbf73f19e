#include "pictures.h"

#include "paths.h"

#include <QDir>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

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
} // namespace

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
    const QString key = QStringLiteral("%1|%2x%3|%4").arg(name).arg(size.width()).arg(size.height()).arg(devicePixelRatio);
    const auto hit = pixmaps().constFind(key);
    if (hit != pixmaps().constEnd())
        return *hit;
    QSvgRenderer* r = renderer(name);
    if (!r)
        return {};
    QPixmap pm(size * devicePixelRatio);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        r->render(&p, QRectF(QPointF(0, 0), QSizeF(pm.size())));
    }
    pm.setDevicePixelRatio(devicePixelRatio);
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
