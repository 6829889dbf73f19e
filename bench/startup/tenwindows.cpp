// The memory figure of the start-up benchmark: the application as it starts,
// then with the window of each of the ten tools open. Reports (firstframe.h)
// when the last tool window has been drawn, with the resident set size then.
// The data folder gets a current idea with a scene first, as a writer's
// would have: without one, the tools ask for an idea instead of showing it.
//
// With VELLUMORY_PRINT_SIZES set it prints the sizes of its eleven windows
// (start window first, as WxH) on standard output: the sizes at which the
// bare baseline (vlm_bench_barewindow --windows) opens its windows.
#include "appcore.h"
#include "database.h"
#include "firstframe.h"
#include "globals.h"
#include "registertools.h"
#include "registry.h"
#include "vellumoryapplication.h"
#include "wstart.h"

#include <cstdio>

int main(int argc, char** argv)
{
    prepareApplication();
    VellumoryApplication qapp(argc, argv);
    App app;
    registerAllTools();
    if (!app.Opening())
        return 1;
    Database& db = *Globals::db;
    if (db.selectValue(QStringLiteral("SELECT count(*) FROM Idea WHERE currentproject=1")).toLongLong() == 0) {
        if (!db.exec(QStringLiteral("INSERT INTO Idea (title, currentproject) VALUES ('Memory bench', 1)")) ||
            !db.exec(QStringLiteral("INSERT INTO Scenes (Idea_id, caption) VALUES (?, 'Opening')"),
                     {db.lastInsertRowId()})) {
            std::fprintf(stderr, "set-up failed: %s\n", qPrintable(db.lastError()));
            return 1;
        }
        Globals::ReloadVlm();
    }
    auto* start = new wStart;
    start->setAttribute(Qt::WA_DeleteOnClose);
    FirstFrame::whenDrawn(start, [&app, start] {
        QList<QWidget*> windows{start};
        for (const ToolEntry& tool : Registry::tools())
            windows << Registry::open(tool.key);
        FirstFrame::quitWhenDrawn(windows.last(), [&app, windows] {
            if (qEnvironmentVariableIsSet("VELLUMORY_PRINT_SIZES")) {
                for (const QWidget* w : windows)
                    std::printf("%dx%d ", w->width(), w->height());
                std::printf("\n");
            }
            app.Quit(0);
        });
    });
    start->show();
    const int rc = qapp.exec();
    app.Closing();
    return rc;
}
