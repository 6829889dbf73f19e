#include "vellumoryapplication.h"

#include "appcore.h"
#include "appstyle.h"
#include "buildsettings.h"

#include <fontconfig/fontconfig.h>

VellumoryApplication::VellumoryApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vellumory"));
    setApplicationVersion(QStringLiteral("1.0.8"));
    // Lets the desktop match the windows to the installed entry and its icon.
    setDesktopFileName(QStringLiteral(VLM_APP_ID));
    setStyle(new AppStyle);
}

bool VellumoryApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (App* app = App::instance())
            return app->UnhandledException(std::current_exception());
        throw;
    }
}

void prepareApplication()
{
    // Qt 6 scales for high-resolution displays on its own; keep fractional
    // factors so text stays sharp. Dark mode follows the system palette.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void prepareFonts()
{
    FcInit();
}
