#include "appcore.h"
#include "firstframe.h"
#include "instancelock.h"
#include "paths.h"
#include "registertools.h"
#include "vellumoryapplication.h"
#include "wstart.h"

int main(int argc, char** argv)
{
    prepareApplication();
    VellumoryApplication qapp(argc, argv);
    App app;
    registerAllTools();
    // One copy per data folder; a second one has told the writer and ends.
    InstanceLock lock;
    if (!lock.claim(Paths::dataFolder()))
        return 1;
    try {
        if (!app.Opening())
            return 1;
    } catch (...) {
        app.UnhandledException(std::current_exception());
        return 1;
    }
    auto* start = new wStart;
    start->setAttribute(Qt::WA_DeleteOnClose);
    // Used by the start-up benchmark and the smoke test: quit once the start
    // window has been drawn.
    if (FirstFrame::requested())
        FirstFrame::quitWhenDrawn(start, [&app] { app.Quit(0); });
    start->show();
    const int rc = qapp.exec();
    app.Closing();
    return rc;
}
