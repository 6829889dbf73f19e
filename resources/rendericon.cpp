// Build tool: draws the application icon from its vector picture at the
// sizes of the icon theme, as PNG files laid out as the theme's folders.
//
//   vlm_rendericon PICTURE.svg OUTPUT-FOLDER NAME SIZE...
//
// writes OUTPUT-FOLDER/<SIZE>x<SIZE>/apps/NAME.png for every size.

#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    // Drawing needs an application object, no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: vlm_rendericon PICTURE.svg OUTPUT-FOLDER NAME SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "not a size: %s\n", argv[i]);
            return 2;
        }
        const QImage image = Pictures::render(renderer, QSize(size, size));
        const QString folder = out.filePath(QStringLiteral("%1x%1/apps").arg(size));
        QSaveFile file(QDir(folder).filePath(name + QStringLiteral(".png")));
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(file.fileName()), qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
