// Build step: draws every picture beforehand at the common pixel ratios
// (Pictures::prerenderedRatios()) into files of raw pixels, so that the start
// window maps its tiles instead of drawing vector pictures at every start.
//
//   vlm_renderpictures OUTPUT-FOLDER STAMP-FILE PICTURE.svg...
//
// The stamp file is written last, for the build to know the step is done.

#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    // Pictures may hold text, and text needs fonts, which need an application
    // object; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: vlm_renderpictures OUTPUT-FOLDER STAMP-FILE PICTURE.svg...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const QString svg = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer renderer(svg);
        if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        const QString name = QFileInfo(svg).completeBaseName();
        for (const qreal ratio : Pictures::prerenderedRatios()) {
            // The same rounding as the program's: logical size times ratio.
            const QSize pixels = renderer.defaultSize() * ratio;
            const QByteArray bytes = Pictures::prerenderedBytes(Pictures::render(renderer, pixels));
            QSaveFile file(out.filePath(Pictures::prerenderedFileName(name, pixels)));
            if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
                !file.commit()) {
                std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(file.fileName()),
                             qPrintable(file.errorString()));
                return 1;
            }
        }
    }
    QFile stamp(QString::fromLocal8Bit(argv[2]));
    if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
