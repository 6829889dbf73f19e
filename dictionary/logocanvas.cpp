/*
 * Draws the logo picture scaled to fit the canvas. Logo() looks for it once, trying png, then svg,
 * then jpg in the resources' pictures folder, and every later call and every paint share that one
 * image.
 */
#include "logocanvas.h"

#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

LogoCanvas::LogoCanvas(QWidget* parent) : QWidget(parent)
{
}

const QImage& LogoCanvas::Logo()
{
    // A function-local static is set up only once. If no file is found or none can be read, the
    // null image stays for the whole run and later paints draw nothing.
    static const QImage logo = [] {
        const QDir pictures(QDir(Paths::resourcesFolder()).filePath(QStringLiteral("pictures")));
        for (const char* ext : {"png", "svg", "jpg"}) {
            const QString path = pictures.filePath(QStringLiteral("LogoVellumory_200x200.") + QLatin1String(ext));
            if (QFileInfo::exists(path)) {
                QImage img(path);
                if (!img.isNull())
                    return img;
            }
        }
        return QImage();
    }();
    return logo;
}

void LogoCanvas::paintEvent(QPaintEvent*)
{
    const QImage& logo = Logo();
    if (logo.isNull())
        return;
    // Fitted to the canvas, then drawn over its whole width and height.
    const QImage fitted = logo.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), fitted);
}
