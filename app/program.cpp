#include "program.h"

#include "afterfirstframe.h"
#include "appcore.h"
#include "database.h"
#include "endonsignals.h"
#include "firstframe.h"
#include "registertools.h"
#include "runfiles.h"
#include "sessionend.h"
#include "unstoredvalue.h"
#include "vellumoryapplication.h"
#include "wstart.h"

#include <thread>

int Program::run(int argc, char** argv, const std::function<void()>& shown)
{
    // The two longest steps of the start, each on a thread of its own while
    // the program sets up: the cipher for the main database, the fonts for
    // the start window. Each is waited for where it is first needed.
    std::jthread cipher(Database::prepareCipher);
    std::jthread fonts(prepareFonts);
    prepareApplication();
    VellumoryApplication qapp(argc, argv);
    App app;
    // The end of a session, a kill or a closed terminal ends the program as
    // Quit does, without a question: nobody is there to answer it.
    EndOnSignals ending([&app] { app.Quit(0); });
    // The session manager's save request asks as Quit does and closes
    // nothing; its Die, and any quit request of the framework's, ends the
    // program as a signal does.
    SessionEnd session([&app] { app.Quit(0); });
    registerAllTools();
    // One copy per data folder; a second one has told the writer and ends.
    if (!app.claimDataFolder())
        return 1;
    // What runs that were killed left in the temporary folder.
    RunFiles::clearEnded();
    // However the program ends, a text a full disk left unstored gets a
    // last try while the database is still open.
    app.atClosing(UnstoredValue::retryAll);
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
    else if (shown)
        FirstFrame::whenDrawn(start, [dictionaries, shown] {
            dictionaries->run();
            shown();
        });
    start->show();
    const int rc = qapp.exec();
    app.Closing();
    return rc;
}
