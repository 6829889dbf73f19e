// The baseline of the start-up benchmark: the least a Qt Widgets program does
// to show a window of the start window's size, built like the application.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(876, 768);
    window.show();
    // Quits once the window has been shown, as the application does for the
    // benchmark.
    if (qEnvironmentVariableIsSet("VELLUMORY_EXIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
