// Long pages read on a thread of their own under the preview's progress
// window: what a reading the writer cancelled does afterwards, how the
// program ends while one goes on, a print of such a page whose preview goes,
// and such a page's layout as its view changes. Also run under
// ThreadSanitizer.

#include "cthtml.h"
#include "database.h"
#include "fixtures.h"
#include "globals.h"
#include "htmlview.h"
#include "instancelock.h"
#include "pagedprint.h"
#include "pages.h"
#include "printpreview.h"
#include "testenv.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QGlyphRun>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRawFont>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
// A page of headed blocks with lists, long enough to be read on the side.
QString blockPage(int blocks)
{
    QString page = QStringLiteral("<html><body><h1>Blocks</h1>");
    for (int i = 1; i <= blocks; ++i)
        page += QStringLiteral("<h2>Block %1: a heading</h2><ul><li>First item of block %1</li><li>Second item, with "
                               "words enough to wrap onto a second line</li></ul><p>Line one<br>line two of %1</p><hr>")
                    .arg(i);
    return page + QStringLiteral("</body></html>");
}

// A page of paragraphs of a few lines each: made narrower, it grows about
// as much as its width shrinks.
QString paragraphPage(int paragraphs)
{
    QString page = QStringLiteral("<html><body><h1>Paragraphs</h1>");
    for (int i = 1; i <= paragraphs; ++i)
        page += QStringLiteral("<p>Paragraph %1 runs on with words enough to fill a few lines of the view, and more "
                               "words after them, so that a narrower view takes more lines for it, about as many more "
                               "as it is narrower: a third of the width takes about three times the lines, while the "
                               "space between two paragraphs stays as it is at any width.</p>")
                    .arg(i);
    return page + QStringLiteral("</body></html>");
}

// The size in pixels that the page's text is drawn at where `text` begins.
qreal drawnSize(const QTextDocument& doc, const QString& text)
{
    const QTextCursor found = doc.find(text);
    const QTextBlock block = found.block();
    if (found.isNull() || !block.layout() || block.layout()->lineCount() == 0)
        return 0;
    const QList<QGlyphRun> runs = block.layout()->glyphRuns(found.selectionStart() - block.position(), 1);
    return runs.isEmpty() ? 0 : runs.first().rawFont().pixelSize();
}

// Ctrl and the wheel turned over the view, `notches` notches away from the
// writer (towards: negative).
void zoomWithWheel(HtmlView* view, int notches)
{
    const QPointF at(50, 50);
    QWheelEvent turn(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &turn);
}

// Where the view draws the first line of ink from its top, as it shows it.
QRect firstInk(HtmlView* view)
{
    const QImage drawn = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb paper = drawn.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        QRect inRow;
        for (int x = 0; x < drawn.width(); ++x)
            if (row[x] != paper)
                inRow |= QRect(x, y, 1, 1);
        if (inRow.isNull() && !ink.isNull())
            break;
        ink |= inRow;
    }
    return ink;
}

bool showsWhole(const PrintPreviewWindow& preview, int blocks)
{
    const HtmlView* view = preview.ctPrint1->htmlPrint;
    return view->pageText() == blockPage(blocks) &&
           view->document()->toPlainText().contains(QStringLiteral("Block %1: a heading").arg(blocks)) &&
           view->document()->thread() == QThread::currentThread() && view->document()->parent() == view;
}

void closePreviews()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<PrintPreviewWindow*>(w))
            p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
// One run of the child program (pagereading_child.cpp) in the given way, to
// its end, which must be clean; its standard output in `out`.
void runChild(const QString& way, int run, QString& out)
{
    QProcess child;
    fx::endsWithTheTest(child);
    child.start(QStringLiteral(VLM_PAGEREADING_CHILD), {way});
    QVERIFY2(fx::waitForEnd(child), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(fx::childReport(child))));
    out = QString::fromUtf8(child.readAllStandardOutput());
    const QString err = QString::fromUtf8(child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(QStringLiteral("run %1 ended with status %2, code %3:\n%4%5")
                            .arg(run)
                            .arg(int(child.exitStatus()))
                            .arg(child.exitCode())
                            .arg(out, err)));
}

// The recorder, with the program's own progress window for a print, on the
// window the print stands on as the program puts it there. The window's
// clock moves past its delay at every look, so that it comes up at the first
// step. Every value reported to the window is kept, in turn.
class ProgramsProgress : public RecordingModal {
public:
    ProgramsProgress()
    {
        m_real.progressClock = [this] { return m_clock += 1000; };
    }

    QList<int> reports;
    // Runs at every value reported, before the window takes it.
    std::function<void(int)> onReport;

    bool printDocument(QWidget* parent, QTextDocument* document) override
    {
        records << ModalRecord{QStringLiteral("print"), document->toPlainText().left(200), printToPdf, QString()};
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToPdf);
        printOutcome = int(PagedPrint::print(printer, *document, *this, parent));
        return printOutcome == int(PagedPrint::Outcome::Printed);
    }

    std::unique_ptr<ProgressWindow> progressWindow(QWidget* parent, const QString& label, int maximum) override
    {
        records << ModalRecord{QStringLiteral("progress"), label, QString::number(maximum), QString()};
        return std::make_unique<Reported>(*this, m_real.progressWindow(parent, label, maximum));
    }

private:
    class Reported : public ProgressWindow {
    public:
        Reported(ProgramsProgress& owner, std::unique_ptr<ProgressWindow> real)
            : m_owner(owner), m_real(std::move(real))
        {
        }
        void setMaximum(int maximum) override { m_real->setMaximum(maximum); }
        void setLabelText(const QString& text) override { m_real->setLabelText(text); }
        void setValue(int value) override
        {
            m_owner.reports << value;
            if (m_owner.onReport)
                m_owner.onReport(value);
            m_real->setValue(value);
        }
        bool wasCanceled() const override { return m_real->wasCanceled(); }

    private:
        ProgramsProgress& m_owner;
        std::unique_ptr<ProgressWindow> m_real;
    };

    RealModal m_real;
    qint64 m_clock = 0;
};

} // namespace

class TestPageReading : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void cancelledReadingsEndAfterTheClosingSteps();
    void closingLetsGoOfTheDataWithoutWaitingForAReading();
    void closingStepsStopTheReadingAPreviewWaitsFor();
    void programEndsCleanlyRightAfterACancelledPreview_data();
    void programEndsCleanlyRightAfterACancelledPreview();
    void aClosedPreviewLetsGoOfItsPageOffTheProgramsThread();
    void programEndsCleanlyRightAfterAClosedPreview();
    void printEndsCancelledWhenItsPreviewGoes_data();
    void printEndsCancelledWhenItsPreviewGoes();
    void aLongPageKeepsItsLayoutAsItsViewChanges_data();
    void aLongPageKeepsItsLayoutAsItsViewChanges();
    void aPageQuickToLayOutFollowsItsView_data();
    void aPageQuickToLayOutFollowsItsView();
    void aLongPageZoomsNotchByNotch();
    void aPagesZoomEnlargesEveryText_data();
    void aPagesZoomEnlargesEveryText();
};

void TestPageReading::cleanup()
{
    closePreviews();
}

void TestPageReading::cancelledReadingsEndAfterTheClosingSteps()
{
    // Previews cancelled one after another leave their pages being read, some
    // at once; none of them reaches a view or hinders the next preview, whose
    // page is read whole and handed to the program's thread. The closing
    // steps tell every reading still going to stop, and each then ends.
    TestEnv env;
    QVERIFY(env.start());
    constexpr int kBlocks = 1500;
    QVERIFY(blockPage(kBlocks).size() >= ctPrint::kLongPage);
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < 4; ++n) {
            env.modal.cancelProgressAt = 0;
            const QPointer<PrintPreviewWindow> cancelled = OpenPrintPreview(QStringLiteral("Print Tropes"),
                                                                            blockPage(kBlocks));
            QVERIFY(!cancelled || !cancelled->isVisible());
        }
        env.modal.cancelProgressAt = -1;
        PrintPreviewWindow* shown = OpenPrintPreview(QStringLiteral("Print Tropes"), blockPage(kBlocks + round));
        QVERIFY(shown->isVisible());
        QVERIFY(showsWhole(*shown, kBlocks + round));
        closePreviews();
    }
    env.app->Closing();
    fx::waitFor("the readings' end", [] { return HtmlView::readingsUnderway() == 0; });
    QCOMPARE(HtmlView::readingsUnderway(), 0);
}

void TestPageReading::closingLetsGoOfTheDataWithoutWaitingForAReading()
{
    // Quit right after a long preview was cancelled: the closing steps close
    // the databases and let go of the data folder at once, while the page
    // nobody will see is still being read (a quit then ends the process; a
    // program that goes on to the application object's end waits there).
    TestEnv env;
    env.app = std::make_unique<App>();
    QVERIFY(env.app->claimDataFolder());
    QVERIFY(env.app->Opening());
    // Cancelled a few turns into the reading, once its long step is under way.
    env.modal.cancelProgressAt = 3;
    const QPointer<PrintPreviewWindow> cancelled = OpenPrintPreview(QStringLiteral("Print Tropes"), blockPage(8000));
    QVERIFY(!cancelled || !cancelled->isVisible());
    QCOMPARE(HtmlView::readingsUnderway(), 1);
    env.app->Closing();
    QCOMPARE(HtmlView::readingsUnderway(), 1);
    QVERIFY(!Globals::db->isOpen() && !Globals::dbs->isOpen() && !Globals::dbu->isOpen());
    QVERIFY(!env.app->dataFolderLock());
    QVERIFY(!InstanceLock::isHeld(env.folder()));
    // The reading was told to stop, and ends by itself.
    fx::waitFor("the reading's end", [] { return HtmlView::readingsUnderway() == 0; });
    QCOMPARE(HtmlView::readingsUnderway(), 0);
}

void TestPageReading::closingStepsStopTheReadingAPreviewWaitsFor()
{
    // The program's end (a signal's, say) comes while a preview waits for its
    // page: the closing steps tell the reading to stop, and the preview
    // either has the whole page or gives up as on Cancel, never a part of it.
    TestEnv env;
    QVERIFY(env.start());
    bool closed = false;
    env.modal.onProgress = [&](int) {
        if (!std::exchange(closed, true))
            env.app->Closing();
    };
    const QPointer<PrintPreviewWindow> w = OpenPrintPreview(QStringLiteral("Print Tropes"), blockPage(3000));
    QVERIFY(closed);
    QCOMPARE(HtmlView::readingsUnderway(), 0);
    if (w && w->isVisible())
        QVERIFY(showsWhole(*w, 3000));
    else if (w)
        QVERIFY(w->ctPrint1->htmlPrint->pageText() != blockPage(3000));
}

void TestPageReading::programEndsCleanlyRightAfterACancelledPreview_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("closing steps, then the application's end (the last window closed)") << QStringLiteral("closing");
    QTest::newRow("the application's end alone (a test program)") << QStringLiteral("end");
}

void TestPageReading::programEndsCleanlyRightAfterACancelledPreview()
{
    // The heap was corrupted now and then when the program ended while a
    // cancelled page was still read: run the end again and again.
    QFETCH(QString, way);
    for (int run = 1; run <= 8; ++run) {
        QString out;
        runChild(way, run, out);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(out.contains(QStringLiteral("preview cancelled\n")), qPrintable(out));
        if (way == QLatin1String("closing"))
            QVERIFY2(out.contains(QStringLiteral("after the closing steps\n")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("after the end: 0\n")), qPrintable(out));
    }
}

void TestPageReading::aClosedPreviewLetsGoOfItsPageOffTheProgramsThread()
{
    // Freeing the document of a long page takes about a second, which the
    // program's thread would spend with every window standing still: a
    // closed preview lets go of its page on a thread of its own. A
    // double-click first leaves the view's text control with cursors into
    // the page, which must go before it does.
    TestEnv env;
    QVERIFY(env.start());
    PrintPreviewWindow* preview = OpenPrintPreview(QStringLiteral("Print Tropes"), blockPage(1500));
    QVERIFY(preview->isVisible());
    QVERIFY(showsWhole(*preview, 1500));
    HtmlView* view = preview->ctPrint1->htmlPrint;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(40, 20));
    QVERIFY(view->textCursor().hasSelection());
    struct End {
        std::atomic<bool> done = false;
        std::atomic<bool> onTheProgramsThread = false;
    };
    const auto end = std::make_shared<End>();
    QObject::connect(view->document(), &QObject::destroyed, [end, main = QThread::currentThread()] {
        end->onTheProgramsThread = QThread::currentThread() == main;
        end->done = true;
    });
    preview->close();
    QVERIFY(fx::waitFor("the page to go", [&end] { return end->done.load(); }));
    QVERIFY(!end->onTheProgramsThread);
}

void TestPageReading::programEndsCleanlyRightAfterAClosedPreview()
{
    // The program ends while the page of a preview just closed still waits
    // to be let go of: the application's end lets go of it off the program's
    // thread too, and waits for that.
    for (int run = 1; run <= 4; ++run) {
        QString out;
        runChild(QStringLiteral("closed"), run, out);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(out.contains(QStringLiteral("preview closed\n")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("page let go of: off the program's thread\n")), qPrintable(out));
    }
}

void TestPageReading::printEndsCancelledWhenItsPreviewGoes_data()
{
    QTest::addColumn<int>("goneAt"); // the progress report at which the preview goes, from 0
    QTest::newRow("deleted at the first report, as the window comes up") << 0;
    QTest::newRow("deleted at the third report, the window up") << 2;
}

void TestPageReading::printEndsCancelledWhenItsPreviewGoes()
{
    // The page of a long preview outlives its view a while (it is let go of
    // on a thread of its own), yet a print of it stops as the preview goes:
    // cancelled, with nothing more drawn and no file left, while the page
    // still goes off the program's thread. The print's progress window is
    // the program's own, on the preview, which takes it along as it goes:
    // the preview is deleted from within the window's own turns of the
    // event loop, as anything else that deletes it would run.
    QFETCH(int, goneAt);
    TestEnv env;
    QVERIFY(env.start());
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QPointer<PrintPreviewWindow> preview = OpenPrintPreview(QStringLiteral("Print Tropes"), blockPage(3000));
    QVERIFY(preview && preview->isVisible());
    QVERIFY(showsWhole(*preview, 3000));
    const auto letGo = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(preview->ctPrint1->htmlPrint->document(), &QObject::destroyed, [letGo] { *letGo = true; });

    const auto restore = qScopeGuard([&env] { setModal(&env.modal); });
    ProgramsProgress seam;
    seam.printToPdf = out.filePath(QStringLiteral("page.pdf"));
    // The window as the preview went: there, and up; and right after.
    bool there = false, up = false, alone = false;
    QPointer<QProgressDialog> window;
    seam.onReport = [&](int value) {
        if (seam.reports.size() != goneAt + 1)
            return;
        QCOMPARE(value, goneAt);
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                window = preview ? preview->findChild<QProgressDialog*>() : nullptr;
                there = window != nullptr;
                up = there && window->isVisible();
                delete preview.data();
                // The window may be in the middle of its own step: it does not
                // go with the preview, but stays on its own, cancelled and
                // hidden, until the print has ended.
                alone = window && !window->parent() && !window->isVisible() && window->wasCanceled();
            },
            Qt::QueuedConnection);
    };
    preview->Button1->click();
    seam.onReport = nullptr;

    QVERIFY(!preview);
    QVERIFY(there);
    // By the third report the window has come up over the preview.
    QVERIFY(goneAt == 0 || up);
    QVERIFY(alone);
    // It goes with the print's end.
    QVERIFY(!window);
    QCOMPARE(seam.ofKind(QStringLiteral("print")).size(), 1);
    QCOMPARE(seam.printOutcome, int(PagedPrint::Outcome::Cancelled));
    QCOMPARE(seam.reports.size(), goneAt + 1);
    const QStringList left = QDir(out.path()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral(", "))));
    QVERIFY(fx::waitFor("the page to go", [&letGo] { return letGo->load(); }));
}

void TestPageReading::aLongPageKeepsItsLayoutAsItsViewChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("the preview made wider") << QStringLiteral("wider");
    QTest::newRow("the preview made narrower") << QStringLiteral("narrower");
    QTest::newRow("the view's font changed") << QStringLiteral("font");
}

void TestPageReading::aLongPageKeepsItsLayoutAsItsViewChanges()
{
    // A change of the view's width or font has the framework lay its page
    // out again whole, from the layout's own timer; on a page taller than
    // about 8.4 million pixels (a scene of some 25,000 tropes) one step of
    // that holds the program's thread for minutes, answering nothing, a
    // signal to end included (bench/print's "resize" shows it). A long page
    // keeps the layout it was given as it was read, whatever comes. Looked
    // at right after the change, before any event that would lay it out.
    // Keeping it costs no layout: the one it was given is its only one.
    QFETCH(QString, change);
    TestEnv env;
    QVERIFY(env.start());
    // Every time the page is laid out anew, from the first report after it
    // was read (while it is laid out) on.
    int laidOutAnew = 0;
    QPointer<QAbstractTextDocumentLayout> watched;
    env.modal.onProgress = [&](int) {
        if (HtmlView::readingsUnderway() > 0)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<PrintPreviewWindow*>(w);
                p && p->ctPrint1->htmlPrint->document()->documentLayout() != watched) {
                watched = p->ctPrint1->htmlPrint->document()->documentLayout();
                laidOutAnew = 0;
                QObject::connect(watched, &QAbstractTextDocumentLayout::update, [&laidOutAnew] { ++laidOutAnew; });
            }
    };
    PrintPreviewWindow* preview = OpenPrintPreview(QStringLiteral("Print Tropes"), blockPage(3000));
    env.modal.onProgress = nullptr;
    QVERIFY(preview->isVisible());
    QVERIFY(showsWhole(*preview, 3000));
    HtmlView* view = preview->ctPrint1->htmlPrint;
    QTextDocument* doc = view->document();
    QCOMPARE(watched.data(), doc->documentLayout());
    QCOMPARE(laidOutAnew, 0);
    const QSizeF laidOut = doc->pageSize();
    QVERIFY(doc->lastBlock().layout()->lineCount() > 0);
    QVERIFY2(doc->size().height() > HtmlView::kTallPage, qPrintable(QString::number(doc->size().height())));
    // The page fills the view's width, as any page does, with no sideways scrolling.
    QCOMPARE(qRound(doc->size().width()), view->viewport()->width());
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QVERIFY(view->verticalScrollBar()->isVisible());

    if (change == QLatin1String("font")) {
        QFont font = view->font();
        font.setPointSizeF(font.pointSizeF() * 1.5);
        view->setFont(font);
    } else {
        const int wider = change == QLatin1String("wider") ? 300 : -300;
        const int before = view->viewport()->width();
        preview->resize(preview->width() + wider, preview->height());
        QCOMPARE(view->viewport()->width(), before + wider);
    }

    QCOMPARE(doc->pageSize(), laidOut);
    QVERIFY2(doc->lastBlock().layout()->lineCount() > 0, "the page is to be laid out again");
    QCOMPARE(laidOutAnew, 0);
}

void TestPageReading::aPageQuickToLayOutFollowsItsView_data()
{
    // The page: "blocks" (headed blocks, whose height hardly changes with the
    // width), "paragraphs" (which grow about as their width shrinks) or "more
    // paragraphs" (past the height at the preview's first width, under it
    // 300 px wider); the changes of its view in turn, each with whether the
    // page then follows the view or keeps its layout.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QList<bool>>("follows");
    QTest::newRow("the preview made narrower")
        << QStringLiteral("blocks") << QStringList{QStringLiteral("narrower")} << QList<bool>{true};
    QTest::newRow("the preview made wider")
        << QStringLiteral("blocks") << QStringList{QStringLiteral("wider")} << QList<bool>{true};
    QTest::newRow("zoomed in with Ctrl and the wheel")
        << QStringLiteral("blocks") << QStringList{QStringLiteral("zoom in")} << QList<bool>{true};
    QTest::newRow("narrowed to a third, where the same area of lines would be tall, and widened back")
        << QStringLiteral("blocks") << QStringList{QStringLiteral("a third"), QStringLiteral("back")}
        << QList<bool>{true, true};
    QTest::newRow("paragraphs narrowed to a third, which makes them tall")
        << QStringLiteral("paragraphs") << QStringList{QStringLiteral("a third")} << QList<bool>{false};
    QTest::newRow("paragraphs kept at a third, then widened past their first width")
        << QStringLiteral("paragraphs") << QStringList{QStringLiteral("a third"), QStringLiteral("wider")}
        << QList<bool>{false, true};
    QTest::newRow("paragraphs zoomed in until tall")
        << QStringLiteral("paragraphs") << QStringList{QStringLiteral("zoom in a lot")} << QList<bool>{false};
    QTest::newRow("paragraphs kept zoomed in, then zoomed out to a notch in")
        << QStringLiteral("paragraphs") << QStringList{QStringLiteral("zoom in a lot"), QStringLiteral("zoom out")}
        << QList<bool>{false, true};
    // Its paragraphs take fewer lines at a greater width, which the height
    // it would keep at any width allows for.
    QTest::newRow("paragraphs past the height as read, widened to where they fit, then back")
        << QStringLiteral("more paragraphs") << QStringList{QStringLiteral("wider"), QStringLiteral("back")}
        << QList<bool>{true, false};
}

void TestPageReading::aPageQuickToLayOutFollowsItsView()
{
    // A page long enough to be read on the side (the tropes of a scene of a
    // few hundred) lays out in milliseconds: it follows its view as a short
    // page does, taking the view's new width or font, with no sideways
    // scrolling, as long as its layout at that width and font stays under
    // the height that a layout may take. Where it would pass that height it
    // keeps the layout it has, laying out nothing anew, and it follows the
    // view again once the view allows it.
#if defined(__SANITIZE_THREAD__)
    // Only the program's own thread lays out here. Its relayouts of the whole
    // page push the framework's drawing pool out of the sanitizer's history,
    // and a race of that pool with itself then cannot be told from the
    // program's.
    QSKIP("lays out on the program's thread alone");
#endif
    QFETCH(QString, page);
    QFETCH(QStringList, changes);
    QFETCH(QList<bool>, follows);
    TestEnv env;
    QVERIFY(env.start());
    const bool tall = page == QLatin1String("more paragraphs");
    const QString text = page == QLatin1String("blocks") ? blockPage(600) : paragraphPage(tall ? 3600 : 1600);
    QVERIFY(text.size() >= ctPrint::kLongPage);
    PrintPreviewWindow* preview = OpenPrintPreview(QStringLiteral("Print Tropes"), text);
    QVERIFY(preview->isVisible());
    HtmlView* view = preview->ctPrint1->htmlPrint;
    QTextDocument* doc = view->document();
    QCOMPARE(view->pageText(), text);
    const qreal height = doc->size().height();
    const int width = view->viewport()->width();
    QCOMPARE(qRound(doc->size().width()), width);
    if (tall) {
        QVERIFY2(height > HtmlView::kTallPage, qPrintable(QString::number(height)));
    } else {
        QVERIFY2(height < HtmlView::kTallPage / 2, qPrintable(QString::number(height)));
        // The same lines at a third of the width would take three times the
        // height, past the limit: the paragraphs do, the blocks hardly grow.
        QVERIFY2(height * 3 > HtmlView::kTallPage, qPrintable(QString::number(height)));
    }
    const QString first = page == QLatin1String("blocks") ? QStringLiteral("First item of block 1")
                                                          : QStringLiteral("Paragraph 1 runs");
    const qreal size = drawnSize(*doc, first);
    const qreal points = view->font().pointSizeF();
    QVERIFY(size > 0);

    for (int i = 0; i < changes.size(); ++i) {
        const QString& change = changes.at(i);
        const QSizeF laidOut = doc->pageSize();
        const qreal laidOutSize = drawnSize(*doc, first);
        int laidOutAnew = 0;
        const QMetaObject::Connection watch = QObject::connect(
            doc->documentLayout(), &QAbstractTextDocumentLayout::update, [&laidOutAnew] { ++laidOutAnew; });
        if (change.startsWith(QLatin1String("zoom"))) {
            const qreal before = view->font().pointSizeF();
            const int notches = change == QLatin1String("zoom in") ? 1 : change == QLatin1String("zoom out") ? -7 : 8;
            zoomWithWheel(view, notches);
            QCOMPARE(view->font().pointSizeF(), before + notches);
        } else {
            const int to = change == QLatin1String("a third")    ? width / 3
                           : change == QLatin1String("narrower") ? width - width / 4
                           : change == QLatin1String("wider")    ? width + 300
                                                                 : width;
            preview->resize(preview->width() + to - view->viewport()->width(), preview->height());
            QCOMPARE(view->viewport()->width(), to);
        }
        QObject::disconnect(watch);
        const QByteArray step = QStringLiteral("after \"%1\"").arg(change).toUtf8();
        if (!follows.at(i)) {
            // Kept as it is: nothing is laid out anew, at any width.
            QVERIFY2(doc->lastBlock().layout()->lineCount() > 0, step.constData());
            QCOMPARE(laidOutAnew, 0);
            QCOMPARE(doc->pageSize(), laidOut);
            QCOMPARE(drawnSize(*doc, first), laidOutSize);
            continue;
        }
        QVERIFY(fx::waitFor("the page laid out", [doc] { return doc->lastBlock().layout()->lineCount() > 0; }));
        QVERIFY2(doc->pageSize().width() == view->viewport()->width(), step.constData());
        QCOMPARE(qRound(doc->size().width()), view->viewport()->width());
        QVERIFY2(doc->size().height() <= HtmlView::kTallPage, step.constData());
        // In the view's font: its text in the size the zoom makes of it.
        QVERIFY2(qAbs(drawnSize(*doc, first) - size * view->font().pointSizeF() / points) <= 1, step.constData());
    }
}

void TestPageReading::aLongPageZoomsNotchByNotch()
{
    // A page past the height a layout may take, zoomed with Ctrl and the
    // wheel: it keeps its layout, and draws it larger or smaller at once,
    // every notch, its scroll bars as long as the page is drawn (a sideways
    // one where it is wider than the view). A zoom-in lays out nothing, not
    // even a trial copy: the page is past that height already. A click lands
    // on the word drawn under it. Back at the size it was laid out in, it is
    // drawn as laid out.
    TestEnv env;
    QVERIFY(env.start());
    PrintPreviewWindow* preview = OpenPrintPreview(QStringLiteral("Print Tropes"), blockPage(2000));
    QVERIFY(preview->isVisible());
    QVERIFY(showsWhole(*preview, 2000));
    HtmlView* view = preview->ctPrint1->htmlPrint;
    QTextDocument* doc = view->document();
    const QSizeF size = doc->size();
    QVERIFY2(size.height() > HtmlView::kTallPage, qPrintable(QString::number(size.height())));
    const QSizeF laidOut = doc->pageSize();
    const qreal points = view->font().pointSizeF();
    const qreal textSize = drawnSize(*doc, QStringLiteral("First item of block 1"));
    const QRect ink = firstInk(view);
    QVERIFY(!ink.isEmpty());
    // A trial copy of the page is made under it.
    int copies = 0;
    struct Copies : QObject {
        int* made;
        explicit Copies(int* made) : made(made) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            *made += e->type() == QEvent::ChildAdded;
            return false;
        }
    } copiesMade(&copies);
    doc->installEventFilter(&copiesMade);
    int laidOutAnew = 0;
    QObject::connect(doc->documentLayout(), &QAbstractTextDocumentLayout::update, view,
                     [&laidOutAnew] { ++laidOutAnew; });
    // A word in the middle of a line of block 40, where the layout has it.
    const QTextCursor word = doc->find(QStringLiteral("wrap onto"), doc->find(QStringLiteral("Block 40:")));
    QVERIFY(!word.isNull());
    const QTextLayout* lines = word.block().layout();
    const QTextLine line = lines->lineForTextPosition(word.selectionStart() - word.block().position());
    const QPointF wordAt = doc->documentLayout()->blockBoundingRect(word.block()).topLeft() +
                           QPointF(line.cursorToX(word.selectionStart() - word.block().position() + 2),
                                   line.y() + line.height() / 2);

    QRect drawnBefore = ink;
    for (const int notch : {1, 1, -1, -1, -1, 1}) {
        const qreal before = view->font().pointSizeF();
        copies = 0;
        zoomWithWheel(view, notch);
        QCOMPARE(view->font().pointSizeF(), before + notch);
        // The scroll bars come and go on a call the view posts to itself.
        QCoreApplication::sendPostedEvents(view);
        const qreal now = view->font().pointSizeF();
        const qreal zoom = now / points;
        const QByteArray step = QStringLiteral("at %1 points").arg(now).toUtf8();
        // The layout as it was.
        QCOMPARE(laidOutAnew, 0);
        QCOMPARE(doc->pageSize(), laidOut);
        QCOMPARE(doc->size(), size);
        QCOMPARE(drawnSize(*doc, QStringLiteral("First item of block 1")), textSize);
        if (notch > 0)
            QVERIFY2(copies == 0, step.constData());
        // Scrolled as far as the page is drawn, sideways where it is wider.
        QScrollBar* down = view->verticalScrollBar();
        QScrollBar* across = view->horizontalScrollBar();
        const int wide = qCeil(size.width() * zoom), high = qCeil(size.height() * zoom);
        QVERIFY2(qAbs(down->maximum() + view->viewport()->height() - high) <= 1,
                 qPrintable(QStringLiteral("%1: %2 + %3 to scroll down, %4 drawn")
                                .arg(step)
                                .arg(down->maximum())
                                .arg(view->viewport()->height())
                                .arg(high)));
        QVERIFY2(qAbs(across->maximum() - qMax(0, wide - view->viewport()->width())) <= 1,
                 qPrintable(QStringLiteral("%1: %2 to scroll across, %3 drawn in %4")
                                .arg(step)
                                .arg(across->maximum())
                                .arg(wide)
                                .arg(view->viewport()->width())));
        QCOMPARE(across->isVisible(), wide > view->viewport()->width() + 1);
        // What it draws from the top, in the size the zoom makes of it.
        down->setValue(0);
        across->setValue(0);
        const QRect drawn = firstInk(view);
        QVERIFY2(drawn.width() != drawnBefore.width() && qAbs(drawn.width() - ink.width() * zoom) <= 3 &&
                     qAbs(drawn.bottom() - ink.bottom() * zoom) <= 3,
                 qPrintable(QStringLiteral("%1: the first line drawn %2 px wide to %3 px high, at %4 points %5 px "
                                           "to %6 px, at the last notch %7 px wide")
                                .arg(step)
                                .arg(drawn.width())
                                .arg(drawn.bottom())
                                .arg(points)
                                .arg(ink.width())
                                .arg(ink.bottom())
                                .arg(drawnBefore.width())));
        drawnBefore = drawn;
        // A double click on a word where it is drawn, scrolled to its lines.
        down->setValue(qRound(wordAt.y() * zoom) - view->viewport()->height() / 2);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                           (wordAt * zoom - QPointF(across->value(), down->value())).toPoint());
        QVERIFY2(view->textCursor().selectedText() == QLatin1String("wrap"),
                 qPrintable(QStringLiteral("%1: \"%2\" selected").arg(step, view->textCursor().selectedText())));
    }
}

void TestPageReading::aPagesZoomEnlargesEveryText_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("the explanation panel") << QStringLiteral("panel");
    QTest::newRow("a preview") << QStringLiteral("preview");
    QTest::newRow("a preview of a page read on the side") << QStringLiteral("long");
}

void TestPageReading::aPagesZoomEnlargesEveryText()
{
    // Ctrl and the wheel over a page enlarge its headings, its paragraphs and
    // their bold labels, its lists and its small print alike, though the
    // render sheet gives all but the headings fixed sizes. The page itself,
    // which a print copies, keeps its sizes.
    QFETCH(QString, where);
#if defined(__SANITIZE_THREAD__)
    // As above: the long page is laid out anew on the program's thread alone.
    if (where == QLatin1String("long"))
        QSKIP("lays out on the program's thread alone");
#endif
    TestEnv env;
    QVERIFY(env.start());
    const QString entry = QStringLiteral("<h2>A heading</h2><p><b>A label:</b> a value</p><ul><li>An item</li></ul>"
                                         "<div class=\"small\">Small print</div>");
    QString content = entry;
    while (where == QLatin1String("long") && content.size() < ctPrint::kLongPage)
        content += entry;
    const QString page = Pages::PageBuilder(Pages::ExplanationTemplate())
                             .setHtml(QStringLiteral("@caption"), QStringLiteral("A caption"))
                             .setHtml(QStringLiteral("@content"), content)
                             .page();
    std::unique_ptr<ctHTML> panel;
    HtmlView* view = nullptr;
    if (where == QLatin1String("panel")) {
        panel = std::make_unique<ctHTML>();
        panel->show();
        panel->setFld(QStringLiteral("html||") + page);
        view = panel->html;
    } else {
        PrintPreviewWindow* preview = OpenPrintPreview(QStringLiteral("Print"), page);
        QVERIFY(preview->isVisible());
        view = preview->ctPrint1->htmlPrint;
    }
    QCOMPARE(view->pageText(), page);
    const QStringList texts{QStringLiteral("A caption"), QStringLiteral("A heading"), QStringLiteral("A label:"),
                            QStringLiteral("a value"),   QStringLiteral("An item"),   QStringLiteral("Small print")};
    QTextDocument* doc = view->document();
    QList<qreal> before;
    for (const QString& text : texts)
        before << drawnSize(*doc, text);

    const qreal points = view->font().pointSizeF();
    zoomWithWheel(view, 3);
    QCOMPARE(view->font().pointSizeF(), points + 3);
    QVERIFY(fx::waitFor("the page laid out", [doc] { return doc->lastBlock().layout()->lineCount() > 0; }));
    for (int i = 0; i < texts.size(); ++i) {
        const qreal after = drawnSize(*doc, texts.at(i));
        QVERIFY2(before.at(i) > 0 && qAbs(after - before.at(i) * (points + 3) / points) <= 1,
                 qPrintable(QStringLiteral("%1: %2 px, then %3 px").arg(texts.at(i)).arg(before.at(i)).arg(after)));
    }
    const std::unique_ptr<QTextDocument> copy(doc->clone());
    copy->setTextWidth(doc->textWidth());
    copy->documentLayout()->blockBoundingRect(copy->lastBlock());
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(drawnSize(*copy, texts.at(i)), before.at(i));
    // The panel shows the next entry at the same zoom.
    if (panel) {
        const qreal zoomed = drawnSize(*doc, texts.at(2));
        const QString next = QString(page).replace(QStringLiteral("a value"), QStringLiteral("another value"));
        panel->setFld(QStringLiteral("html||") + next);
        QCOMPARE(view->pageText(), next);
        QVERIFY(fx::waitFor("the page laid out", [doc] { return doc->lastBlock().layout()->lineCount() > 0; }));
        QCOMPARE(drawnSize(*doc, texts.at(2)), zoomed);
    }
}

QTEST_MAIN(TestPageReading)
#include "test_pagereading.moc"
