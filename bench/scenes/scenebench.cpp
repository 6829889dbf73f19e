// Scene tools benchmark: opening the Five Commandments and the Scene Event
// Synthesis windows on projects of 1, 1,000 and 16,000 scenes, and selecting
// a scene in their scene lists. See bench/README.md.
//
//   vlm_bench_scenes [rounds]        (default 5; the medians are reported)
//
// Opening runs from the window's construction to its first drawn frame.
// Selecting runs from the row's selection (as a click selects it) until the
// window has handled every event that followed, its repaint included.

#include "appcore.h"
#include "benchsupport.h"
#include "ctfivecommandments.h"
#include "ctsceneeventsynthesis.h"
#include "ctscenes.h"
#include "database.h"
#include "firstframe.h"
#include "globals.h"
#include "modal.h"
#include "registertools.h"
#include "wfivecommandments.h"
#include "wsceneeventsynthesis.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kSizes[] = {1, 1000, 16000};
constexpr int kTurningPointsPerScene = 5;
// Rows selected in turn per window and round, spread over the list.
constexpr int kSelections = 40;

using namespace Bench;

// A project of `scenes` scenes with texts in the columns both tools show and
// a few turning points each, as the tools would have written them.
qint64 generate(Database& db, int scenes)
{
    if (!db.begin())
        die(db.lastError());
    if (!db.exec("INSERT INTO Idea (title, whatif) VALUES (?, ?)",
                 {QStringLiteral("%1 scenes").arg(scenes), sentence(scenes, 30)}))
        die(db.lastError());
    const qint64 idea = db.lastInsertRowId();
    const qint64 firstScene =
        db.select("SELECT ifnull(max(id), 0) + 1 AS n FROM Scenes").integer(0, QStringLiteral("n"));
    insertMany(db,
               "INSERT INTO Scenes (Idea_id, caption, Quadrants_id, FiveCommandments_id, isFoolscap, "
               "fcincitingincident, fccrisisoption1, fccrisisoption2, fcclimax, fcresolution, otsaction, "
               "btsvaluechange, tooptions, toybna, sesformulaid, seformula) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               scenes, [&](int i) {
                   return QVariantList{idea,           sentence(i, 6),      1 + i % 4,           1 + (i / 4) % 5,
                                       i < 20 ? 1 : 0, sentence(i + 1, 25), sentence(i + 2, 12), sentence(i + 3, 12),
                                       1 + i % 2,      sentence(i + 4, 20), sentence(i + 5, 20), sentence(i + 6, 10),
                                       1 + i % 2,      1 + i % 2,           1 + i % 2,           sentence(i + 7, 30)};
               });
    if (!db.exec("UPDATE Scenes SET idOrigin=id WHERE Idea_id=?", {idea}))
        die(db.lastError());
    insertMany(db, "INSERT INTO TPPC (Scenes_id, tppcevent, tppccategory) VALUES (?, ?, ?)",
               scenes * kTurningPointsPerScene, [&](int i) {
                   return QVariantList{firstScene + i / kTurningPointsPerScene, sentence(i, 8), 1 + i % 2};
               });
    if (!db.commit())
        die(db.lastError());
    return idea;
}

void makeCurrent(Database& db, qint64 idea)
{
    if (!db.exec("UPDATE Idea SET currentproject = (id = ?)", {idea}))
        die(db.lastError());
    Globals::ReloadVlm();
}

// Waits until the window's first frame has been drawn.
void waitDrawn(QWidget* window)
{
    QEventLoop loop;
    FirstFrame::whenDrawn(window, [&loop] { loop.quit(); });
    window->show();
    loop.exec();
}

// Milliseconds from construction to the first drawn frame.
template <typename W> double openOnce()
{
    QElapsedTimer t;
    t.start();
    auto* w = new W;
    waitDrawn(w);
    const double ms = t.nsecsElapsed() / 1e6;
    delete w;
    QCoreApplication::processEvents();
    return ms;
}

// Milliseconds of the scene list's query alone on the project, every row
// stepped through and its four values read: what any fill of the list pays.
double queryOnce(Database& db, qint64 idea)
{
    QElapsedTimer t;
    t.start();
    Statement st(db, QStringLiteral("SELECT Scenes.id, Scenes.caption, (CASE WHEN isFoolscap=1 Then '✓' Else '' END) "
                                    "AS fc, (Scenes.Quadrants_id || '-' || Scenes.FiveCommandments_id) AS qcom FROM "
                                    "Scenes WHERE ( Scenes.Idea_id = ? ) ORDER BY qcom, isFoolscap DESC, id"));
    if (!st.isValid() || !st.bind({idea}))
        die(st.error());
    int rows = 0;
    while (st.next()) {
        for (int i = 0; i < 4; ++i)
            st.value(i);
        ++rows;
    }
    if (!st.ok() || rows == 0)
        die("list query: " + st.error());
    return t.nsecsElapsed() / 1e6;
}

// Milliseconds of each selection: the row selected as a click selects it,
// then every event that followed it handled (the repaint included).
QList<double> selectRows(QTreeWidget* list, int first)
{
    QList<double> ms;
    const int rows = list->topLevelItemCount();
    if (rows < 2)
        die("the list is too short to select in");
    for (int i = 0; i < kSelections; ++i) {
        // A new row every time, spread over the list.
        const int row = (first + i * (rows / kSelections + 1)) % rows;
        QElapsedTimer t;
        t.start();
        list->setCurrentItem(list->topLevelItem(row));
        QCoreApplication::processEvents();
        ms << t.nsecsElapsed() / 1e6;
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    prepareEnvironment(home);
    QApplication qapp(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;

    SilentModal seam;
    setModal(&seam);
    App app;
    registerAllTools();
    if (!app.Opening())
        die("start-up failed: " + seam.shown.join(QLatin1String("; ")));
    Database& db = *Globals::db;

    QList<qint64> ideas;
    for (int size : kSizes)
        ideas << generate(db, size);
    std::printf("database %s (encrypted); projects of 1, 1,000 and 16,000 scenes, %d turning points a scene; "
                "%d rounds, medians in ms (range)\n",
                qPrintable(db.path()), kTurningPointsPerScene, rounds);

    constexpr int kProjects = int(std::size(kSizes));
    QList<double> openFC[kProjects], openSES[kProjects], selectFC[kProjects], selectSES[kProjects], query;

    // One warm-up opening of each: the pictures and the database pages
    // are read once before anything is timed.
    makeCurrent(db, ideas.last());
    openOnce<wFiveCommandments>();
    openOnce<wSceneEventSynthesis>();

    for (int round = 0; round < rounds; ++round) {
        // Openings take turns, so a change in the machine's load falls on
        // both tools alike.
        for (int p = 0; p < kProjects; ++p) {
            makeCurrent(db, ideas[p]);
            openFC[p] << openOnce<wFiveCommandments>();
            openSES[p] << openOnce<wSceneEventSynthesis>();
            if (p == kProjects - 1)
                query << queryOnce(db, ideas[p]);
        }
        // Selections on the larger projects, in turn in both windows.
        for (int p = 1; p < kProjects; ++p) {
            makeCurrent(db, ideas[p]);
            auto* fc = new wFiveCommandments;
            auto* ses = new wSceneEventSynthesis;
            waitDrawn(fc);
            waitDrawn(ses);
            for (int i = 0; i < 4; ++i) {
                selectFC[p] << selectRows(fc->ctFiveCommandments1->ctScenes1->lbScenes, round * 4 + i);
                selectSES[p] << selectRows(ses->ctSceneEventSynthesis1->ctScenes1->lbScenes, round * 4 + i);
            }
            delete fc;
            delete ses;
            QCoreApplication::processEvents();
        }
    }

    std::printf("\nopening (construction to first frame)\n");
    std::printf("%-8s %-28s %-28s\n", "scenes", "Five Commandments", "Scene Event Synthesis");
    for (int p = 0; p < kProjects; ++p)
        std::printf("%-8d %7.1f (%-18s) %7.1f (%-18s)\n", kSizes[p], median(openFC[p]), qPrintable(range(openFC[p])),
                    median(openSES[p]), qPrintable(range(openSES[p])));
    const double growthFC = (median(openFC[2]) - median(openFC[0])) / 16.0;
    const double growthSES = (median(openSES[2]) - median(openSES[0])) / 16.0;
    std::printf("growth per 1,000 scenes: Five Commandments %.1f ms, Scene Event Synthesis %.1f ms\n", growthFC,
                growthSES);
    std::printf("the list's query alone at 16,000 scenes: %.1f (%s)\n", median(query), qPrintable(range(query)));
    std::printf("\nselecting a scene (%lld selections each)\n", qlonglong(selectFC[1].size()));
    std::printf("%-8s %-28s %-28s %s\n", "scenes", "Five Commandments", "Scene Event Synthesis", "ratio");
    for (int p = 1; p < kProjects; ++p) {
        const double fc = median(selectFC[p]), ses = median(selectSES[p]);
        std::printf("%-8d %7.2f (%-18s) %7.2f (%-18s) %.2f\n", kSizes[p], fc, qPrintable(range(selectFC[p])), ses,
                    qPrintable(range(selectSES[p])), fc > 0 ? ses / fc : 0.0);
    }

    if (!seam.shown.isEmpty())
        die("run void, a box was shown: " + seam.shown.join(QLatin1String("; ")));
    closeDown();
    return 0;
}
