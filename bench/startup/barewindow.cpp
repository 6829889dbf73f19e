// The baselines of the start-up benchmark: the least a Qt Widgets program does
// to show a window of the start window's size, built like the application.
//
//   vlm_bench_barewindow          an empty main window
//   vlm_bench_barewindow --text   the same with one line edit and one label,
//                                 so it pays the font and text set-up that any
//                                 window with a text field pays
//   vlm_bench_barewindow --windows WxH [WxH ...]
//                                 the memory baseline: one window of the first
//                                 size, then, once it is drawn, one window of
//                                 each further size, each with a label; reports
//                                 when the last one is drawn (as
//                                 vlm_bench_tenwindows does with its windows)
#include "firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Quits once the window has been drawn, and the way the application quits:
// at once, without tearing anything down.
void quitWhenDrawn(QWidget* window)
{
    if (FirstFrame::requested())
        FirstFrame::quitWhenDrawn(window, [] {
            std::fflush(nullptr);
            std::_Exit(0);
        });
}

QWidget* labelledWindow(const QSize& size, int n)
{
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("Bare window %1").arg(n));
    window->resize(size);
    auto* label = new QLabel(QStringLiteral("Bare window %1").arg(n), window);
    label->setGeometry(20, 20, 300, 20);
    return window;
}

int windows(QApplication& app, int argc, char** argv)
{
    std::vector<QSize> sizes;
    for (int i = 2; i < argc; ++i) {
        int w = 0, h = 0;
        if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "not a size: %s\n", argv[i]);
            return 2;
        }
        sizes.push_back(QSize(w, h));
    }
    if (sizes.empty()) {
        std::fprintf(stderr, "--windows needs at least one size\n");
        return 2;
    }
    QWidget* first = labelledWindow(sizes.front(), 1);
    FirstFrame::whenDrawn(first, [&sizes] {
        QWidget* last = nullptr;
        for (size_t i = 1; i < sizes.size(); ++i) {
            last = labelledWindow(sizes[i], int(i) + 1);
            last->show();
        }
        if (last)
            quitWhenDrawn(last);
    });
    if (sizes.size() == 1)
        quitWhenDrawn(first);
    first->show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--windows") == 0)
        return windows(app, argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(876, 768);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto* content = new QWidget(&window);
        auto* label = new QLabel(QStringLiteral("Your tools for story development"), content);
        label->setGeometry(82, 52, 372, 20);
        auto* field = new QLineEdit(content);
        field->setGeometry(656, 20, 200, 22);
        window.setCentralWidget(content);
    }
    quitWhenDrawn(&window);
    window.show();
    return app.exec();
}
