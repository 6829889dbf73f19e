#include "pagedprint.h"

#include "modal.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <cstdio>
#include <memory>

// The resolution the framework takes text documents to be laid out at; the
// printed copy is scaled from it exactly as QTextDocument::print scales it.
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

namespace PagedPrint {
namespace {

// The file a print to a file writes while it runs: beside the target, so
// that taking the target's name is a rename on the same file system.
class PrintFile {
public:
    explicit PrintFile(QPrinter& printer) : m_printer(printer), m_target(printer.outputFileName())
    {
        if (m_target.isEmpty())
            return;
        const QFileInfo target(m_target);
        QTemporaryFile temp(
            target.absoluteDir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX.part")));
        temp.setAutoRemove(false);
        if (!temp.open()) {
            m_failed = true;
            return;
        }
        m_temp = temp.fileName();
        temp.close();
        m_printer.setOutputFileName(m_temp);
    }
    ~PrintFile()
    {
        if (!m_temp.isEmpty()) {
            QFile::remove(m_temp);
            m_printer.setOutputFileName(m_target);
        }
    }
    bool failed() const { return m_failed; }
    // Gives the finished file its name, replacing a file of that name (the
    // print dialog has asked about that).
    bool commit()
    {
        if (m_temp.isEmpty())
            return true;
        const bool ok = std::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) ==
                        0;
        if (ok)
            m_temp.clear();
        m_printer.setOutputFileName(m_target);
        return ok;
    }

private:
    QPrinter& m_printer;
    QString m_target;
    QString m_temp;
    bool m_failed = false;
};

// The laid-out copy: deleted here, unless its original took it along.
struct DocumentCopy {
    explicit DocumentCopy(QTextDocument* d) : doc(d) {}
    ~DocumentCopy() { delete doc.data(); }
    QPointer<QTextDocument> doc;
};

QString pageLabel(int page, int pages)
{
    return QStringLiteral("Printing page %1 of %2 …").arg(page).arg(pages);
}

// One page of the laid-out copy, with its number at the bottom right.
void drawPage(int index, QPainter& painter, const QTextDocument& doc, const QRectF& body, const QPointF& pageNumberPos)
{
    painter.save();
    painter.translate(body.left(), body.top() - (index - 1) * body.height());
    const QRectF view(0, (index - 1) * body.height(), body.width(), body.height());
    QAbstractTextDocumentLayout::PaintContext ctx;
    painter.setClipRect(view);
    ctx.clip = view;
    // Black text on the paper, whatever the system's text colour.
    ctx.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, ctx);
    painter.setClipping(false);
    painter.setFont(QFont(doc.defaultFont()));
    const QString number = QString::number(index);
    painter.drawText(qRound(pageNumberPos.x() - painter.fontMetrics().horizontalAdvance(number)),
                     qRound(pageNumberPos.y() + view.top()), number);
    painter.restore();
}

} // namespace

Outcome print(QPrinter& printer, const QTextDocument& document, ModalSeam& seam, QWidget* parent)
{
    QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.isNull())
        printer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);

    const std::unique_ptr<ProgressWindow> progress = seam.progressWindow(parent,
                                                                         QStringLiteral("Preparing the pages …"), 0);
    progress->setValue(0);

    PrintFile file(printer);
    if (file.failed())
        return Outcome::Failed;
    QPainter painter;
    if (!painter.begin(&printer))
        return Outcome::Failed;

    // The copy asks the original for its pictures (its parent), so it shows
    // what the view shows and reads nothing the view would not. It goes with
    // the original, should that be closed while the pages are drawn.
    const DocumentCopy held(document.clone(const_cast<QTextDocument*>(&document)));
    const QPointer<QTextDocument>& copy = held.doc;
    for (QTextBlock from = document.firstBlock(), to = copy->firstBlock(); from.isValid() && to.isValid();
         from = from.next(), to = to.next())
        to.layout()->setFormats(from.layout()->formats());
    QAbstractTextDocumentLayout* layout = copy->documentLayout();
    layout->setPaintDevice(painter.device());

    const qreal sourceDpiX = qt_defaultDpiX();
    const qreal sourceDpiY = qt_defaultDpiY();
    const qreal dpiScaleX = qreal(printer.logicalDpiX()) / sourceDpiX;
    const qreal dpiScaleY = qreal(printer.logicalDpiY()) / sourceDpiY;
    // 2 cm margins, scaled to the device by the layout.
    const int horizontalMargin = int((2 / 2.54) * sourceDpiX);
    const int verticalMargin = int((2 / 2.54) * sourceDpiY);
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setLeftMargin(horizontalMargin);
    frame.setRightMargin(horizontalMargin);
    frame.setTopMargin(verticalMargin);
    frame.setBottomMargin(verticalMargin);
    copy->rootFrame()->setFrameFormat(frame);

    const QRectF body(0, 0, printer.width(), printer.height());
    const QPointF pageNumberPos(body.width() - horizontalMargin * dpiScaleX,
                                body.height() - verticalMargin * dpiScaleY +
                                    QFontMetrics(copy->defaultFont(), painter.device()).ascent() +
                                    5 * painter.device()->logicalDpiY() / 72.0);
    copy->setPageSize(body.size());

    const QPageRanges ranges = printer.pageRanges();
    const int pages = copy->pageCount();
    int fromPage = ranges.firstPage();
    int toPage = ranges.lastPage();
    if (fromPage == 0 && toPage == 0) {
        fromPage = 1;
        toPage = pages;
    }
    fromPage = qMax(1, fromPage);
    toPage = qMin(pages, toPage);

    // The pages to print, as the framework picks them from the ranges.
    QList<int> chosen;
    for (int page = fromPage; page <= toPage; ++page)
        if (ranges.isEmpty() || ranges.contains(page))
            chosen << page;
    progress->setMaximum(int(chosen.size()));

    // Cancel is looked at before every page and once more after the last.
    bool cancelled = false;
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        if (progress->wasCanceled() || copy.isNull()) {
            cancelled = true;
            break;
        }
        if (i > 0 && !printer.newPage())
            return Outcome::Failed;
        progress->setLabelText(pageLabel(int(i) + 1, int(chosen.size())));
        drawPage(chosen[i], painter, *copy, body, pageNumberPos);
        progress->setValue(int(i) + 1);
    }
    cancelled = cancelled || progress->wasCanceled();
    if (cancelled)
        printer.abort();
    const bool ended = painter.end();
    if (cancelled)
        return Outcome::Cancelled;
    if (!ended || printer.printerState() == QPrinter::Error || !file.commit())
        return Outcome::Failed;
    return Outcome::Printed;
}

} // namespace PagedPrint
