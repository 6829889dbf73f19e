// Experiment: where the time goes printing a tropes page with many tropes.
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
#include "tropespage.h"
#include "wtropes.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextCursor>
#include <QTextBlock>
#include <QJsonDocument>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

using namespace Bench;

namespace {
qint64 generateTropes(Database& db, int tropes)
{
    if (!db.begin())
        die(db.lastError());
    if (!db.exec("INSERT INTO TropeScenes (scene, source, Sources_id, place, link, goal, tactic, annotations) "
                 "VALUES ('Benchmark: the long duel', 'Swords & \"Shields\"', 2, '1:10 - 1:20', "
                 "'https://example.org/duel', ?, ?, ?)",
                 {sentence(1, 20), sentence(2, 20), sentence(3, 60)}))
        die(db.lastError());
    const qint64 scene = db.lastInsertRowId();
    insertMany(db,
               "INSERT INTO TropeTropes (TropeScenes_id, nr, trope, outcome, outcomeybna, devfrom, devto, features) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               tropes, [&](int i) {
                   return QVariantList{scene,
                                       i + 1,
                                       sentence(i, 4),
                                       sentence(i + 1, 8),
                                       i % 3,
                                       sentence(i + 2, 3),
                                       sentence(i + 3, 3),
                                       sentence(i + 4, 10) + QStringLiteral("\n") + sentence(i + 5, 6)};
               });
    if (!db.commit())
        die(db.lastError());
    return scene;
}

struct Stall {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0, worst = 0;
    Stall()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            worst = qMax(worst, now - last);
            last = now;
        });
    }
    void start() { clock.start(); last = 0; worst = 0; timer.start(); }
    qint64 stop() { timer.stop(); return qMax(worst, clock.elapsed() - last); }
};

class BenchModal : public SilentModal {
public:
    RealModal real;
    std::unique_ptr<ProgressWindow> progressWindow(QWidget* p, const QString& l, int m) override
    {
        return real.progressWindow(p, l, m);
    }
};
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    prepareEnvironment(home);
    QApplication qapp(argc, argv);
    const int tropes = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
    BenchModal seam;
    setModal(&seam);
    App app;
    registerAllTools();
    if (!app.Opening())
        die("start-up failed");
    generateTropes(*Globals::db, tropes);
    auto* w = new wTropes;
    w->show();
    QCoreApplication::processEvents();
    ctTropes* p = w->ctTropes1;
    p->lbScenes->setCurrentItem(p->lbScenes->topLevelItem(p->lbScenes->topLevelItemCount() - 1));
    QCoreApplication::processEvents();

    QElapsedTimer t;
    t.start();
    const QString page = TropesPage::Build(*p);
    std::printf("build page: %.1f ms, %lld chars\n", t.nsecsElapsed() / 1e6, qlonglong(page.size()));
    Stall stall;
    t.restart();
    stall.start();
    PrintPreviewWindow* pw = OpenPrintPreview("Print Tropes", page);
    std::printf("open preview: %.1f ms\n", t.nsecsElapsed() / 1e6);
    QEventLoop loop;
    FirstFrame::whenDrawn(pw, [&loop] { loop.quit(); });
    loop.exec();
    std::printf("preview drawn: %.1f ms, worst stall %lld\n", t.nsecsElapsed() / 1e6, stall.stop());
    QTextDocument* doc = pw->ctPrint1->htmlPrint->document();
    std::printf("blocks %d\n", doc->blockCount());
    if (qEnvironmentVariableIsSet("FRAG")) {
        QTextDocument* c1 = doc->clone();
        QTextDocument c2;
        QTextCursor r(doc);
        r.setPosition(0);
        r.setPosition(5000, QTextCursor::KeepAnchor);
        QTextCursor(&c2).insertFragment(QTextDocumentFragment(r));
        for (QTextDocument* d : {doc, c1, &c2}) {
            QTextBlock b = d->firstBlock();
            std::printf("block fmt %s\n", qPrintable(QString::fromLatin1(QJsonDocument::fromVariant(QVariant()).toJson())));
            const auto props = b.blockFormat().properties();
            QStringList l;
            for (auto it = props.begin(); it != props.end(); ++it) l << QString::number(it.key(), 16) + "=" + it.value().toString();
            std::printf("  bf %s\n", qPrintable(l.join(" ")));
            l.clear();
            const auto cp = b.charFormat().properties();
            for (auto it = cp.begin(); it != cp.end(); ++it) l << QString::number(it.key(), 16) + "=" + it.value().toString();
            std::printf("  cf %s\n", qPrintable(l.join(" ")));
            l.clear();
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const auto fp = it.fragment().charFormat().properties();
                QStringList m;
                for (auto j = fp.begin(); j != fp.end(); ++j) m << QString::number(j.key(), 16) + "=" + j.value().toString();
                std::printf("  frag [%s] %s\n", qPrintable(it.fragment().text()), qPrintable(m.join(" ")));
            }
        }
    }
    {
        int changes = 0;
        QElapsedTimer lastChange;
        lastChange.start();
        QObject::connect(doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                         [&] { ++changes; lastChange.restart(); });
        t.restart();
        stall.start();
        while (lastChange.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        std::printf("lazy layout: %.1f ms, %d size changes, worst stall %lld\n", t.nsecsElapsed() / 1e6 - 2000, changes, stall.stop());
        t.restart();
        const QSizeF size = doc->documentLayout()->documentSize();
        std::printf("then documentSize %.1f ms: %f\n", t.nsecsElapsed() / 1e6, size.height());
    }

    QTemporaryDir out;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath("t.pdf"));
    t.restart();
    stall.start();
    const auto outcome = PagedPrint::print(printer, *doc, seam, pw);
    std::printf("print: %.1f ms outcome %d worst stall %lld size %lld\n", t.nsecsElapsed() / 1e6, int(outcome),
                stall.stop(), QFileInfo(out.filePath("t.pdf")).size());
    QProcess pt;
    pt.start("pdftotext", {out.filePath("t.pdf"), "-"});
    pt.waitForFinished(-1);
    const QString text = QString::fromUtf8(pt.readAllStandardOutput());
    std::printf("tropes in pdf: %lld\n", qlonglong(text.count(QRegularExpression("Trope \\d+:"))));
    if (qEnvironmentVariableIsSet("COMPARE")) {
        QFile::copy(out.filePath("t.pdf"), "/tmp/sliced.pdf");
        PagedPrint::SetSliceSizeForTesting(1 << 30);
        printer.setOutputFileName("/tmp/whole.pdf");
        t.restart();
        PagedPrint::print(printer, *doc, seam, pw);
        std::printf("whole print: %.1f ms\n", t.nsecsElapsed() / 1e6);
    }
    closeDown();
    std::fflush(nullptr);
    std::_Exit(0);
}
