// Test helper: opens the print preview of a long page and cancels it at once,
// so that the page goes on being read on the side, and ends right then:
// "closing" as the program ends when its last window closes (the closing
// steps, then the application object's end), "end" as a test program ends
// (the application object's end alone). Prints the readings still going
// after the end. "closed": the preview is shown whole and closed, and the
// program ends at once (the application object's end); prints on which
// thread the preview's page was let go of.
#include "htmlview.h"
#include "printpreview.h"
#include "testenv.h"

#include <QApplication>
#include <QPointer>
#include <QTextDocument>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {
// Where the closed preview's page went: not yet, on the program's thread,
// off it.
enum class LetGo { NotYet, OnTheProgramsThread, OffIt };
std::atomic<LetGo> g_letGo = LetGo::NotYet;
} // namespace

int main(int argc, char** argv)
{
    const bool closing = argc == 2 && std::strcmp(argv[1], "closing") == 0;
    const bool closed = argc == 2 && std::strcmp(argv[1], "closed") == 0;
    if (argc != 2 || (!closing && !closed && std::strcmp(argv[1], "end") != 0))
        return 2;
    {
        QApplication qapp(argc, argv);
        TestEnv env;
        if (!env.start())
            return 1;
        QString page = QStringLiteral("<html><body><h1>Blocks</h1>");
        for (int i = 1; i <= 3000; ++i)
            page += QStringLiteral("<h2>Block %1</h2><ul><li>An item of block %1</li><li>Another item, with words "
                                   "enough to wrap onto a second line</li></ul><p>Line one<br>line two of %1</p><hr>")
                        .arg(i);
        page += QStringLiteral("</body></html>");
        if (closed) {
            PrintPreviewWindow* preview = OpenPrintPreview(QStringLiteral("Print Tropes"), page);
            if (!preview->isVisible() || preview->ctPrint1->htmlPrint->pageText() != page)
                return 3;
            QObject::connect(preview->ctPrint1->htmlPrint->document(), &QObject::destroyed,
                             [main = QThread::currentThread()] {
                                 g_letGo = QThread::currentThread() == main ? LetGo::OnTheProgramsThread : LetGo::OffIt;
                             });
            preview->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            std::printf("preview closed\n");
        } else {
            env.modal.cancelProgressAt = 0;
            const QPointer<PrintPreviewWindow> preview = OpenPrintPreview(QStringLiteral("Print Tropes"), page);
            if (env.modal.progressValues.isEmpty() || (preview && preview->isVisible()))
                return 3;
            std::printf("preview cancelled\n");
            if (closing) {
                env.app->Closing();
                std::printf("after the closing steps\n");
            }
        }
    }
    if (closed) {
        const LetGo letGo = g_letGo;
        std::printf("page let go of: %s\n", letGo == LetGo::OffIt                 ? "off the program's thread"
                                            : letGo == LetGo::OnTheProgramsThread ? "on the program's thread"
                                                                                  : "not at all");
    } else {
        std::printf("after the end: %d\n", HtmlView::readingsUnderway());
    }
    return 0;
}
