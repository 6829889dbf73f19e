// The baselines of the start-up benchmark: the least a Qt Widgets program does
// to show a window of the start window's size, built like the application.
//
//   vlm_bench_barewindow          an empty main window
//   vlm_bench_barewindow --text   the same with one line edit and one label,
//                                 so it pays the font and text set-up that any
//                                 window with a text field pays
#include "firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
    // Quits once the window has been drawn, and the way the application
    // quits: at once, without tearing anything down.
    if (FirstFrame::requested())
        FirstFrame::quitWhenDrawn(&window, [] {
            std::fflush(nullptr);
            std::_Exit(0);
        });
    window.show();
    return app.exec();
}
