// Test helper: opens the print preview of a long page and cancels it at once,
// so that the page goes on being read on the side, and ends right then:
// "closing" as the program ends when its last window closes (the closing
// steps, then the application object's end), "end" as a test program ends
// (the application object's end alone). Prints the readings still going
// after the end.
#include "htmlview.h"
#include "printpreview.h"
#include "testenv.h"

#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool closing = argc == 2 && std::strcmp(argv[1], "closing") == 0;
    if (argc != 2 || (!closing && std::strcmp(argv[1], "end") != 0))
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
    std::printf("after the end: %d\n", HtmlView::readingsUnderway());
    return 0;
}
