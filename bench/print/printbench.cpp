// Printing benchmark: the tropes page of one scene with many tropes, from
// the press of "Print Tropes" to the page in the preview, the print dialog
// opened from "Print!", and the page printed to a PDF file. See
// bench/README.md.
//
//   vlm_bench_print [tropes] [runs]        (default 50000 tropes, 1 run)
//   vlm_bench_print quit [tropes] [runs]   (default 50000 tropes, 5 runs)
//   vlm_bench_print close [tropes] [runs]  (default 50000 tropes, 5 runs)
//   vlm_bench_print resize [tropes] [limit] (default 60010 tropes, 120 s)
//
// Beside each time it reports the longest the event loop went without a
// turn (the longest the windows could not repaint or take a click), and when
// the progress window appeared.
//
// "quit": the writer presses "Print Tropes", cancels once the page is being
// read on the side, and quits at once; the time from Quit to the process's
// end, each run in a process of its own on the same data folder.
//
// "close": the preview of the page made whole and closed; the longest the
// event loop then went without a turn over the next 3 s, and the time from a
// Quit pressed at once after the close to the process's end, each in a
// process of its own.
//
// "resize": the preview of the page made whole, then made wider, narrower,
// wider again by as much, its view's font changed, and the view zoomed with
// Ctrl and the wheel two notches in and four out; for each, the time until
// the page's layout is quiet (no step of it for a second), the longest the
// event loop went without a turn, the page's width in the view's, its
// height and the height the view draws it at, in a process of its own that
// is ended once it has run for `limit` seconds (the step it was in is named).

#include "appcore.h"
#include "benchsupport.h"
#include "cttropes.h"
#include "database.h"
#include "firstframe.h"
#include "globals.h"
#include "htmlview.h"
#include "modal.h"
#include "pagedprint.h"
#include "printpreview.h"
#include "registertools.h"
#include "wayout.h"
#include "wtropes.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>

namespace {

using namespace Bench;

// Watches the event loop while a step runs: the longest time between two
// turns, and when a progress window first showed.
class Watch {
public:
    Watch()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_worst = qMax(m_worst, now - m_last);
            m_last = now;
            if (m_progressShown < 0)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                        m_progressShown = now;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_worst = 0;
        m_progressShown = -1;
        m_timer.start();
    }
    // Milliseconds since start.
    double elapsed() const { return m_clock.nsecsElapsed() / 1e6; }
    void stop()
    {
        m_timer.stop();
        m_worst = qMax(m_worst, m_clock.nsecsElapsed() - m_last);
    }
    double worstMs() const { return m_worst / 1e6; }
    double progressMs() const { return m_progressShown < 0 ? -1 : m_progressShown / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0, m_worst = 0, m_progressShown = -1;
};

// The seam of the run: boxes answered silently (and voiding the run), the
// program's real progress windows, and "Print!" opening the real print
// dialog, which is closed once drawn, then printing to a PDF file.
class BenchModal : public SilentModal {
public:
    RealModal real;
    QString pdf;
    Watch* watch = nullptr;
    double dialogMs = -1;
    double printMs = -1, printWorstMs = -1, printProgressMs = -1;
    PagedPrint::Outcome outcome = PagedPrint::Outcome::Failed;

    std::unique_ptr<ProgressWindow> progressWindow(QWidget* p, const QString& l, int m) override
    {
        return real.progressWindow(p, l, m);
    }
    bool printDocument(QWidget* parent, QTextDocument* document) override
    {
        QPrinter printer(QPrinter::HighResolution);
        {
            QPrintDialog dialog(&printer, parent);
            QEventLoop drawn;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (dialog.isVisible())
                    drawn.quit();
            });
            dialog.open();
            poll.start(0);
            drawn.exec();
            QCoreApplication::processEvents();
            dialogMs = watch->elapsed();
            dialog.reject();
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        watch->stop();
        const double before = watch->worstMs();
        watch->start();
        outcome = PagedPrint::print(printer, *document, *this, parent);
        printMs = watch->elapsed();
        watch->stop();
        printWorstMs = watch->worstMs();
        printProgressMs = watch->progressMs();
        watch->start();
        Q_UNUSED(before);
        return outcome == PagedPrint::Outcome::Printed;
    }
};

// The longest stall until the preview's view has laid its page out (no
// change of its size for a second), and the time that took.
void waitLaidOut(QTextDocument* doc, Watch& watch, double& ms, double& worst)
{
    QElapsedTimer quiet;
    quiet.start();
    double lastChange = 0;
    const QMetaObject::Connection c = QObject::connect(doc->documentLayout(),
                                                       &QAbstractTextDocumentLayout::documentSizeChanged, [&] {
                                                           quiet.restart();
                                                           lastChange = watch.elapsed();
                                                       });
    watch.start();
    while (quiet.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QObject::disconnect(c);
    watch.stop();
    ms = lastChange;
    worst = watch.worstMs();
}

QString fixed(double v)
{
    return v < 0 ? QStringLiteral("-") : QString::number(v, 'f', 1);
}

// The Tropes window shown with the generated scene (the last) selected.
wTropes* openTropes()
{
    auto* window = new wTropes;
    window->show();
    QCoreApplication::processEvents();
    QTreeWidget* scenes = window->ctTropes1->lbScenes;
    scenes->setCurrentItem(scenes->topLevelItem(scenes->topLevelItemCount() - 1));
    QCoreApplication::processEvents();
    return window;
}

// The clock the program's report line is read on (firstframe.h).
qint64 monotonicNs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The program's real seam, but its progress windows report Cancel once a
// page has been read on the side for as long as a progress window waits
// before it shows (when a writer could first press Cancel); any box voids
// the run.
class CancelWhenReadModal : public RealModal {
    class Window : public ProgressWindow {
    public:
        Window(std::unique_ptr<ProgressWindow> real, bool cancel) : m_real(std::move(real)), m_cancel(cancel) {}
        void setMaximum(int maximum) override { m_real->setMaximum(maximum); }
        void setLabelText(const QString& text) override { m_real->setLabelText(text); }
        void setValue(int value) override { m_real->setValue(value); }
        bool wasCanceled() const override
        {
            if (!m_cancel)
                return m_real->wasCanceled();
            if (HtmlView::readingsUnderway() > 0 && !m_reading.isValid())
                m_reading.start();
            return (m_reading.isValid() && m_reading.elapsed() >= 400) || m_real->wasCanceled();
        }

    private:
        std::unique_ptr<ProgressWindow> m_real;
        const bool m_cancel;
        mutable QElapsedTimer m_reading;
    };

public:
    // Off: the preview is made whole.
    bool cancelReading = true;
    std::unique_ptr<ProgressWindow> progressWindow(QWidget* parent, const QString& label, int maximum) override
    {
        return std::make_unique<Window>(RealModal::progressWindow(parent, label, maximum), cancelReading);
    }
    DialogButton messageDialog(const MessageDialogSpec& spec) override { die("a box was shown: " + spec.message); }
    void plainBox(const QString& text) override { die("a box was shown: " + text); }
};

// A run's process: the program on the real seam, with the Tropes window open
// on the scene of the data folder.
struct TropesProgram {
    QApplication qapp;
    CancelWhenReadModal seam;
    App app;
    wTropes* window = nullptr;

    TropesProgram(int& argc, char** argv, bool cancelReading) : qapp(argc, argv)
    {
        seam.cancelReading = cancelReading;
        setModal(&seam);
        registerAllTools();
        if (!app.Opening())
            die("start-up failed");
        window = openTropes();
    }
    ~TropesProgram() { setModal(nullptr); }
    // Quit as the writer presses it: the process ends.
    [[noreturn]] void quit()
    {
        if (WayOut::closeAllToQuit())
            app.Quit(0);
        die("the program did not end on Quit");
    }
};

// One quit run, in a process of its own: reports the moment of the Quit
// (firstframe.h's line, on the descriptor the parent names) and ends as Quit
// ends the program.
int quitChild(int argc, char** argv)
{
    TropesProgram program(argc, argv, true);
    program.window->ctTropes1->btnPrint->click();
    if (HtmlView::readingsUnderway() == 0)
        die("the page was not being read when the preview was cancelled");
    FirstFrame::reportNow();
    program.quit();
}

// The preview of the whole page, then closed as its cross closes it after
// the writer has looked at it for a second. "pause": the longest the event
// loop then goes without a turn over the next 3 s, printed in ms; "quit":
// Quit pressed at once, its moment reported as quitChild reports it.
int closeChild(int argc, char** argv, const QByteArray& what, int tropes)
{
    TropesProgram program(argc, argv, false);
    program.window->ctTropes1->btnPrint->click();
    PrintPreviewWindow* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<PrintPreviewWindow*>(w); p && p->isVisible())
            preview = p;
    if (!preview || preview->ctPrint1->htmlPrint->pageText().size() < ctPrint::kLongPage ||
        preview->ctPrint1->htmlPrint->document()->blockCount() < tropes)
        die("the preview does not hold the page");
    // Closed from within the event loop, as a click on the cross closes it:
    // the window goes at the loop's next turn.
    QEventLoop loop;
    Watch watch;
    QTimer::singleShot(1000, &loop, [&] {
        if (what == "quit") {
            preview->close();
            FirstFrame::reportNow();
            QMetaObject::invokeMethod(
                &program.qapp, [&program] { program.quit(); }, Qt::QueuedConnection);
            return;
        }
        watch.start();
        preview->close();
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    });
    loop.exec();
    watch.stop();
    std::printf("%.1f\n", watch.worstMs());
    std::fflush(stdout);
    // Ends as a Quit ends the program: the closing steps (the run's folder
    // in the temporary folder goes with them), then the process.
    program.app.Closing();
    std::_Exit(0);
}

// The preview of the whole page, then the changes of its view one after the
// other; before each, its name on a line of its own, and after it its
// figures (resizeRuns prints them).
int resizeChild(int argc, char** argv, int tropes)
{
    TropesProgram program(argc, argv, false);
    program.window->ctTropes1->btnPrint->click();
    PrintPreviewWindow* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<PrintPreviewWindow*>(w); p && p->isVisible())
            preview = p;
    if (!preview || preview->ctPrint1->htmlPrint->document()->blockCount() < tropes)
        die("the preview does not hold the page");
    HtmlView* view = preview->ctPrint1->htmlPrint;
    QTextDocument* doc = view->document();
    // Every step of the layout: its timers' turns, and the size it reports.
    struct Steps : QObject {
        QElapsedTimer last;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Timer)
                last.restart();
            return false;
        }
    } steps;
    doc->documentLayout()->installEventFilter(&steps);
    QObject::connect(doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                     [&steps] { steps.last.restart(); });
    std::printf("page %d characters, %.0f px high, %.0f px wide\n", doc->characterCount(), doc->size().height(),
                doc->size().width());
    const auto measure = [&](const char* what, const std::function<void()>& change) {
        std::printf("%s\n", what);
        std::fflush(stdout);
        Watch watch;
        steps.last.start();
        watch.start();
        change();
        while (steps.last.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        watch.stop();
        const double quiet = watch.elapsed() - steps.last.elapsed();
        std::printf("%s: laid out after %.1f ms, longest without a turn %.1f ms; the page %.0f px wide in a view %d "
                    "px wide, %.0f px high, drawn %d px high\n",
                    what, quiet, watch.worstMs(), doc->size().width(), view->viewport()->width(), doc->size().height(),
                    view->verticalScrollBar()->maximum() + view->viewport()->height());
        std::fflush(stdout);
    };
    measure("wider", [&] { preview->resize(preview->width() + 400, preview->height()); });
    measure("narrower", [&] { preview->resize(preview->width() - 600, preview->height()); });
    measure("widened back", [&] { preview->resize(preview->width() + 600, preview->height()); });
    measure("font", [&] {
        QFont font = view->font();
        font.setPointSizeF(font.pointSizeF() + 2);
        view->setFont(font);
    });
    // A notch of the wheel with Ctrl held, over the view.
    const auto notch = [view](int towards) {
        const QPointF at(50, 50);
        QWheelEvent turn(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * towards), Qt::NoButton,
                         Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &turn);
    };
    for (const char* in : {"zoomed in a notch", "zoomed in another notch"})
        measure(in, [&] { notch(1); });
    for (const char* out :
         {"zoomed out a notch", "zoomed out another notch", "zoomed out a third notch", "zoomed out a fourth notch"})
        measure(out, [&] { notch(-1); });
    program.app.Closing();
    std::_Exit(0);
}

// Runs this program as a child with the given arguments and the report
// descriptor on its standard output; its output, and when it ended.
QByteArray runChild(const char* self, const QStringList& args, qint64* ended)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELLUMORY_SHOWN_FD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QString::fromLocal8Bit(self), args);
    if (!child.waitForFinished(-1))
        die("the run did not end");
    if (ended)
        *ended = monotonicNs();
    const QByteArray out = child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        die("the run failed: " + QString::fromLocal8Bit(out));
    return out;
}

// Makes the data folder's scene of `tropes` tropes once.
void makeData(int argc, char** argv, int tropes)
{
    QApplication qapp(argc, argv);
    SilentModal seam;
    setModal(&seam);
    App app;
    if (!app.Opening())
        die("start-up failed: " + seam.shown.join(QLatin1String("; ")));
    (void)generateTropes(*Globals::db, tropes);
    closeDown();
}

// The resize run: the data made once, then the changes in a child process
// that is ended when it runs past the limit.
int resizeRuns(int argc, char** argv, int tropes, int limit)
{
    QTemporaryDir home;
    prepareEnvironment(home);
    makeData(argc, argv, tropes);
    std::printf("The preview of the tropes page of one scene with %d tropes made whole, then made wider, "
                "narrower, widened back, its view's font changed, and zoomed two notches in and four out; each run "
                "until the layout is quiet for 1 s, the process ended after %d s\n\n",
                tropes, limit);
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--resize-child"), QString::number(tropes)});
    const bool ended = child.waitForFinished(limit * 1000);
    if (!ended) {
        child.kill();
        child.waitForFinished(-1);
    }
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.contains(QLatin1Char(' ')))
            std::printf("%s\n", qPrintable(line));
    if (!ended)
        std::printf("still in \"%s\" after %d s: ended\n",
                    qPrintable(lines.size() > 1 ? lines.at(lines.size() - 2) : QString()), limit);
    return 0;
}

// The close runs: the longest pause after the close, and Quit at once after
// it, each run's two processes in turn.
int closeRuns(int argc, char** argv, int tropes, int runs)
{
    QTemporaryDir home;
    prepareEnvironment(home);
    makeData(argc, argv, tropes);
    std::printf("The preview of the tropes page of one scene with %d tropes made whole and closed; the longest "
                "pause of the event loop over the 3 s after the close, and ms from Quit pressed at once after "
                "the close to the process's end\n\n",
                tropes);
    QList<double> pauses, quits;
    for (int run = 1; run <= runs; ++run) {
        bool ok = false;
        pauses << runChild(argv[0], {QStringLiteral("--close-child"), QStringLiteral("pause"), QString::number(tropes)},
                           nullptr)
                      .trimmed()
                      .toDouble(&ok);
        if (!ok)
            die("the pause run reported nothing");
        qint64 ended = 0;
        const QByteArray out = runChild(
            argv[0], {QStringLiteral("--close-child"), QStringLiteral("quit"), QString::number(tropes)}, &ended);
        const qint64 quit = out.split(' ').value(0).toLongLong(&ok);
        if (!ok)
            die("the quit run reported nothing: " + QString::fromLocal8Bit(out));
        quits << (ended - quit) / 1e6;
        std::printf("run %d: longest pause %.1f ms, quit %.1f ms\n", run, pauses.last(), quits.last());
        std::fflush(stdout);
    }
    std::printf("\nlongest pause: median %.1f ms (range %s)\nquit: median %.1f ms (range %s)\n", median(pauses),
                qPrintable(range(pauses)), median(quits), qPrintable(range(quits)));
    return 0;
}

// The quit runs: the data made once, then each run's process timed from its
// Quit to its end.
int quitRuns(int argc, char** argv, int tropes, int runs)
{
    QTemporaryDir home;
    prepareEnvironment(home);
    makeData(argc, argv, tropes);
    std::printf("Quit right after the preview of the tropes page of one scene with %d tropes was cancelled "
                "while its page was read on the side; ms from Quit to the process's end\n\n",
                tropes);
    QList<double> times;
    for (int run = 1; run <= runs; ++run) {
        qint64 ended = 0;
        const QByteArray out = runChild(argv[0], {QStringLiteral("--quit-child")}, &ended);
        bool reported = false;
        const qint64 quit = out.split(' ').value(0).toLongLong(&reported);
        if (!reported)
            die("the quit run reported nothing: " + QString::fromLocal8Bit(out));
        times << (ended - quit) / 1e6;
        std::printf("run %d: %.1f ms\n", run, times.last());
        std::fflush(stdout);
    }
    std::printf("\nmedian %.1f ms (range %s)\n", median(times), qPrintable(range(times)));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--quit-child") == 0)
        return quitChild(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--close-child") == 0)
        return closeChild(argc, argv, argv[2], argc > 3 ? QByteArray(argv[3]).toInt() : 1);
    if (argc > 1 && std::strcmp(argv[1], "close") == 0)
        return closeRuns(argc, argv, argc > 2 ? qMax(1, QByteArray(argv[2]).toInt()) : 50000,
                         argc > 3 ? qMax(1, QByteArray(argv[3]).toInt()) : 5);
    if (argc > 2 && std::strcmp(argv[1], "--resize-child") == 0)
        return resizeChild(argc, argv, QByteArray(argv[2]).toInt());
    if (argc > 1 && std::strcmp(argv[1], "resize") == 0)
        return resizeRuns(argc, argv, argc > 2 ? qMax(1, QByteArray(argv[2]).toInt()) : 60010,
                          argc > 3 ? qMax(1, QByteArray(argv[3]).toInt()) : 120);
    if (argc > 1 && std::strcmp(argv[1], "quit") == 0)
        return quitRuns(argc, argv, argc > 2 ? qMax(1, QByteArray(argv[2]).toInt()) : 50000,
                        argc > 3 ? qMax(1, QByteArray(argv[3]).toInt()) : 5);
    QTemporaryDir home;
    prepareEnvironment(home);
    QApplication qapp(argc, argv);
    const int tropes = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 50000;
    const int runs = argc > 2 ? qMax(1, QByteArray(argv[2]).toInt()) : 1;

    BenchModal seam;
    setModal(&seam);
    App app;
    registerAllTools();
    if (!app.Opening())
        die("start-up failed: " + seam.shown.join(QLatin1String("; ")));
    (void)generateTropes(*Globals::db, tropes);
    QTemporaryDir out;
    seam.pdf = out.filePath(QStringLiteral("tropes.pdf"));
    Watch watch;
    seam.watch = &watch;

    wTropes* window = openTropes();
    ctTropes* panel = window->ctTropes1;

    std::printf("the tropes page of one scene with %d tropes, offscreen; times in ms from the press, "
                "worst: the longest the event loop went without a turn, window: when the progress window "
                "appeared\n\n",
                tropes);
    std::printf("%-4s %-22s %-22s %-18s %-30s %s\n", "run", "preview (worst/window)", "laid out (worst)",
                "print dialog", "print to PDF (worst/window)", "pages, size, tropes found");
    for (int run = 1; run <= runs; ++run) {
        watch.start();
        panel->btnPrint->click();
        const double previewMs = watch.elapsed();
        watch.stop();
        const double previewWorst = watch.worstMs(), previewWindow = watch.progressMs();
        PrintPreviewWindow* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<PrintPreviewWindow*>(w); p && p->isVisible())
                preview = p;
        if (!preview)
            die("no preview opened");
        QTextDocument* doc = preview->ctPrint1->htmlPrint->document();
        double laidMs = 0, laidWorst = 0;
        waitLaidOut(doc, watch, laidMs, laidWorst);

        QFile::remove(seam.pdf);
        watch.start();
        preview->Button1->click();
        watch.stop();
        if (seam.outcome != PagedPrint::Outcome::Printed)
            die("the print failed");
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {seam.pdf, QStringLiteral("-")});
        text.waitForFinished(-1);
        // Each trope's heading once, in order ("Trope 1:", "Trope 2:", ...).
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        qlonglong found = 0;
        for (qsizetype at = 0; (at = printed.indexOf(QStringLiteral("Trope %1:").arg(found + 1), at)) >= 0;)
            ++found;
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {seam.pdf});
        info.waitForFinished(-1);
        const QString pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                  .match(QString::fromUtf8(info.readAllStandardOutput()))
                                  .captured(1);
        std::printf(
            "%-4d %-22s %-22s %-18s %-30s %s pages, %.1f MiB, %lld\n", run,
            qPrintable(fixed(previewMs) + " (" + fixed(previewWorst) + "/" + fixed(previewWindow) + ")"),
            qPrintable(fixed(laidMs) + " (" + fixed(laidWorst) + ")"), qPrintable(fixed(seam.dialogMs)),
            qPrintable(fixed(seam.printMs) + " (" + fixed(seam.printWorstMs) + "/" + fixed(seam.printProgressMs) + ")"),
            qPrintable(pages), QFileInfo(seam.pdf).size() / 1048576.0, found);
        std::fflush(stdout);
        preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (found != tropes)
            die("the printed file does not hold every trope");
    }
    if (!seam.shown.isEmpty())
        die("run void, a box was shown: " + seam.shown.join(QLatin1String("; ")));
    delete window;
    closeDown();
    return 0;
}
