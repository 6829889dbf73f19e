#include "afterfirstframe.h"
#include "appcore.h"
#include "database.h"
#include "firstframe.h"
#include "instancelock.h"
#include "paths.h"
#include "registertools.h"
#include "vellumoryapplication.h"
#include "wstart.h"

#include <thread>

int main(int argc, char** argv)
{
    // The two longest steps of the start, each on a thread of its own while
    // the program sets up: the cipher for the main database, the fonts for
    // the start window. Each is waited for where it is first needed.
    std::jthread cipher(Database::prepareCipher);
    std::jthread fonts(prepareFonts);
    prepareApplication();
    VellumoryApplication qapp(argc, argv);
    App app;
    registerAllTools();
    // One copy per data folder; a second one has told the writer and ends.
    InstanceLock lock;
    if (!lock.claim(Paths::dataFolder()))
        return 1;
    app.atClosing([&lock] { lock.release(); });
    cipher.join();
    try {
        if (!app.OpeningBeforeWindow())
            return 1;
    } catch (...) {
        app.UnhandledException(std::current_exception());
        return 1;
    }
    fonts.join();
    auto* start = new wStart;
    start->setAttribute(Qt::WA_DeleteOnClose);
    // The dictionaries are first needed by what the writer does in the
    // window; the window need not wait for them. Their messages and failures
    // are those of the start-up (an exception reaches the application's
    // handler through the event loop).
    auto* dictionaries = new AfterFirstFrame(start, [&app] { app.OpeningDictionaries(); });
    // Used by the start-up benchmark and the smoke test: quit once the start
    // window has been drawn, after the start-up has ended.
    if (FirstFrame::requested())
        FirstFrame::quitWhenDrawn(start, [&app, dictionaries] {
            dictionaries->run();
            app.Quit(0);
        });
    start->show();
    const int rc = qapp.exec();
    app.Closing();
    return rc;
}
