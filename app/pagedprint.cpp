#include "pagedprint.h"

#include "modal.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageRanges>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

// The resolution the framework takes text documents to be laid out at; the
// printed copy is scaled from it exactly as QTextDocument::print scales it.
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

namespace PagedPrint {
namespace {

// About a hundred pages of ordinary text: copied and laid out in a moment.
constexpr int kSliceChars = 200000;
int g_sliceChars = 0;
// Layout positions are 26.6 fixed-point numbers, so they overflow past 2^25
// device units. A slice laid out taller than half of that is laid out again,
// shorter.
constexpr qreal kMaxSliceHeight = qreal(1 << 24);

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a print to a file writes while it runs: beside the target, so
// that taking the target's name is a rename on the same file system.
class PrintFile {
public:
    explicit PrintFile(QPrinter& printer) : m_printer(printer), m_target(printer.outputFileName())
    {
        if (m_target.isEmpty())
            return;
        const QFileInfo target(m_target);
        // Made as any new file of the writer's is made, so that the finished
        // file has the mode the writer's umask gives (a temporary file would
        // be readable by its owner alone).
        int error = 0;
        for (int attempt = 0; attempt < 100 && m_temp.isEmpty(); ++attempt) {
            const QString name = target.absoluteDir().filePath(
                QStringLiteral(".%1.%2.part")
                    .arg(target.fileName())
                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
            const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                ::close(fd);
                m_temp = name;
            } else if (errno != EEXIST) {
                error = errno;
                break;
            }
        }
        if (m_temp.isEmpty()) {
            m_errorPath = QDir::toNativeSeparators(target.absolutePath());
            m_error = QStringLiteral("The file could not be written in %1: %2.")
                          .arg(m_errorPath, systemError(error ? error : EEXIST));
            return;
        }
        m_printer.setOutputFileName(m_temp);
    }
    ~PrintFile()
    {
        if (!m_temp.isEmpty()) {
            QFile::remove(m_temp);
            m_printer.setOutputFileName(m_target);
        }
    }
    // Why the file could not be made or named; empty while all is well.
    const QString& error() const { return m_error; }
    // The path that error() names.
    const QString& errorPath() const { return m_errorPath; }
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
        else {
            m_errorPath = QDir::toNativeSeparators(m_target);
            m_error =
                QStringLiteral("The finished file could not be saved as %1: %2.").arg(m_errorPath, systemError(errno));
        }
        m_printer.setOutputFileName(m_target);
        return ok;
    }

private:
    QPrinter& m_printer;
    QString m_target;
    QString m_temp;
    QString m_error;
    QString m_errorPath;
};

// Where a new slice may begin: at a paragraph of the root frame that
// directly follows another, outside a list that the two share.
bool startsSlice(const QTextDocument& doc, const QTextBlock& block)
{
    const QTextBlock before = block.previous();
    if (!before.isValid() || before.position() + before.length() != block.position())
        return false;
    if (block.textList() && block.textList() == before.textList())
        return false;
    return QTextCursor(block).currentFrame() == doc.rootFrame() &&
           QTextCursor(before).currentFrame() == doc.rootFrame();
}

// One slice of the document: a copy of its paragraphs from `first` up to
// `end` (or the document's end), laid out on the printer's pages.
struct Slice {
    QPointer<QTextDocument> doc;
    QTextBlock first; // in the original
    QTextBlock end;   // in the original; invalid: the slice runs to the end
    int leading = 0;  // hidden blocks of the copy before `first`
    int pages = 0;    // pages of the copy to print
    QTextBlock next;  // where the next slice begins; invalid: none follows
    // The copy goes with the original's holder (see Source).
    QMetaObject::Connection withHolder;
    ~Slice()
    {
        QObject::disconnect(withHolder);
        delete doc.data();
    }
};

// The document printed and what holds it (its view). A view that goes may
// let go of its document on a thread of its own a moment later (a long
// page's, whose freeing takes a second): until then the document lives on,
// un-parented, and then it goes on that thread, the copies laid out of it
// with it. So the print follows the holder, whose going it sees at once and
// on its own thread, as well as the document (which may go while its view
// stays); as the holder goes, the print lets go of the document and of the
// copy in hand right then, before another thread may take them.
class Source {
public:
    explicit Source(const QTextDocument& document)
        : m_document(const_cast<QTextDocument*>(&document)),
          m_holder(document.parent() ? document.parent() : m_document.data())
    {
        m_holderGoes = QObject::connect(m_holder, &QObject::destroyed, [this] { m_document.clear(); });
    }
    ~Source() { QObject::disconnect(m_holderGoes); }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // Nothing of the document may be read any more.
    bool gone() const { return m_holder.isNull() || m_document.isNull(); }

    // The copy of `slice` goes as the holder goes, as it goes with a document
    // deleted along with its view.
    void follow(Slice& slice) const
    {
        slice.withHolder = QObject::connect(m_holder, &QObject::destroyed, [&slice] { delete slice.doc.data(); });
    }

private:
    QPointer<QTextDocument> m_document;
    QPointer<QObject> m_holder;
    QMetaObject::Connection m_holderGoes;
};

// The document copied and laid out slice by slice, as the framework's print
// copies and lays it out whole.
class Slicer {
public:
    Slicer(const QTextDocument& original, QPaintDevice* device, const QSizeF& body)
        : m_original(original), m_device(device), m_body(body)
    {
    }

    // The slice that begins at `first`; false (with why()) when the page
    // cannot be laid out.
    bool layOut(const QTextBlock& first, Slice& slice)
    {
        int chars = g_sliceChars > 0 ? g_sliceChars : kSliceChars;
        for (int tried = -1;;) {
            QTextBlock end = first == m_original.firstBlock() && m_original.characterCount() <= chars
                                 ? QTextBlock()
                                 : m_original.findBlock(first.position() + chars);
            if (end.isValid() && end.blockNumber() <= first.blockNumber())
                end = first.next();
            while (end.isValid() && !startsSlice(m_original, end))
                end = end.next();
            // Shorter it cannot be: a paragraph, a table or a list is cut nowhere.
            const int endNumber = end.isValid() ? end.blockNumber() : m_original.blockCount();
            if (endNumber == tried) {
                m_why = QStringLiteral("Part of the page is too long to be laid out on the printer's pages.");
                return false;
            }
            tried = endNumber;
            copy(first, end, slice);
            const qreal height = slice.doc->documentLayout()->documentSize().height();
            slice.pages = slice.doc->pageCount();
            if (slice.pages > 0 && height > 0 && height < kMaxSliceHeight && lastLineBottom(*slice.doc) <= height)
                break;
            // Too tall to lay out in one piece: half as much.
            chars = qMax(1, qMin(chars, m_original.characterCount() - first.position()) / 2);
        }
        slice.next = QTextBlock();
        if (slice.end.isValid()) {
            // The pages up to the last one that a paragraph begins, with
            // nothing of the paragraphs before it: the next slice begins with
            // that paragraph, so that its pages are those of the whole.
            slice.next = slice.end;
            const qreal pageHeight = m_body.height();
            const QTextBlock firstCopied = blockOfCopy(*slice.doc, slice.leading);
            for (QTextBlock b = slice.doc->lastBlock(); b.isValid() && b != firstCopied; b = b.previous()) {
                if (!startsSlice(*slice.doc, b) || b.layout()->lineCount() == 0 ||
                    b.previous().layout()->lineCount() == 0)
                    continue;
                const int page = int(std::floor(firstLineTop(b) / pageHeight));
                if (page < 1)
                    break;
                if (int(std::floor((lastLineBottom(b.previous()) - 0.5) / pageHeight)) >= page)
                    continue;
                const QTextBlock there = m_original.findBlockByNumber(slice.first.blockNumber() + b.blockNumber() -
                                                                      firstCopied.blockNumber());
                if (there.isValid() && there.text() == b.text() && startsSlice(m_original, there)) {
                    slice.pages = page;
                    slice.next = there;
                }
                break;
            }
        }
        return true;
    }

    const QString& why() const { return m_why; }

private:
    static QTextBlock blockOfCopy(const QTextDocument& doc, int number) { return doc.findBlockByNumber(number); }

    static qreal firstLineTop(const QTextBlock& b) { return b.layout()->position().y() + b.layout()->lineAt(0).y(); }
    static qreal lastLineBottom(const QTextBlock& b)
    {
        const QTextLine line = b.layout()->lineAt(b.layout()->lineCount() - 1);
        return b.layout()->position().y() + line.y() + line.height();
    }
    static qreal lastLineBottom(const QTextDocument& doc)
    {
        for (QTextBlock b = doc.lastBlock(); b.isValid(); b = b.previous())
            if (b.layout() && b.layout()->lineCount() > 0)
                return lastLineBottom(b);
        return 0;
    }

    void copy(const QTextBlock& first, const QTextBlock& end, Slice& slice)
    {
        delete slice.doc.data();
        slice.first = first;
        slice.end = end;
        slice.leading = 0;
        // The copy asks the original for its pictures (its parent), so it
        // shows what the view shows and reads nothing the view would not. It
        // goes with the original, should that be closed while the pages are
        // drawn (and with the original's view: see Source).
        auto* original = const_cast<QTextDocument*>(&m_original);
        QTextDocument* doc = nullptr;
        if (first == m_original.firstBlock() && !end.isValid()) {
            doc = m_original.clone(original);
        } else {
            doc = new QTextDocument(original);
            doc->setUndoRedoEnabled(false);
            // From the end of the paragraph before, so that the first one
            // comes with its own format; the empty one before it is hidden.
            // (The first paragraph of all brings its format along.)
            slice.leading = first.position() > 0 ? 1 : 0;
            QTextCursor range(original);
            range.setPosition(first.position() - slice.leading);
            range.setPosition(end.isValid() ? end.position() - 1 : m_original.characterCount() - 1,
                              QTextCursor::KeepAnchor);
            QTextCursor(doc).insertFragment(QTextDocumentFragment(range));
            if (slice.leading) {
                doc->firstBlock().setVisible(false);
                // A slice begins where a page of the whole begins, and there
                // a paragraph leaves out its top margin, as the first one of
                // a document does.
                QTextCursor top(doc->firstBlock().next());
                QTextBlockFormat format = top.blockFormat();
                format.setTopMargin(0);
                top.setBlockFormat(format);
            }
            doc->rootFrame()->setFrameFormat(m_original.rootFrame()->frameFormat());
            doc->setDefaultFont(m_original.defaultFont());
            doc->setIndentWidth(m_original.indentWidth());
            doc->setDefaultTextOption(m_original.defaultTextOption());
            doc->setBaseUrl(m_original.baseUrl());
        }
        slice.doc = doc;
        for (QTextBlock from = first, to = blockOfCopy(*doc, slice.leading);
             from.isValid() && to.isValid() && from != end; from = from.next(), to = to.next())
            to.layout()->setFormats(from.layout()->formats());
        QAbstractTextDocumentLayout* layout = doc->documentLayout();
        layout->setPaintDevice(m_device);
        // 2 cm margins, scaled to the device by the layout.
        QTextFrameFormat frame = doc->rootFrame()->frameFormat();
        frame.setLeftMargin(horizontalMargin());
        frame.setRightMargin(horizontalMargin());
        frame.setTopMargin(verticalMargin());
        frame.setBottomMargin(verticalMargin());
        doc->rootFrame()->setFrameFormat(frame);
        doc->setPageSize(m_body);
    }

public:
    static int horizontalMargin() { return int((2 / 2.54) * qt_defaultDpiX()); }
    static int verticalMargin() { return int((2 / 2.54) * qt_defaultDpiY()); }

private:
    const QTextDocument& m_original;
    QPaintDevice* m_device;
    QSizeF m_body;
    QString m_why;
};

QString pageLabel(int page, int pages, bool exact)
{
    return exact ? QStringLiteral("Printing page %1 of %2 …").arg(page).arg(pages)
                 : QStringLiteral("Printing page %1 of about %2 …").arg(page).arg(pages);
}

// One page of a laid-out copy, with its number at the bottom right.
void drawPage(int index, int number, QPainter& painter, const QTextDocument& doc, const QRectF& body,
              const QPointF& pageNumberPos)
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
    const QString text = QString::number(number);
    painter.drawText(qRound(pageNumberPos.x() - painter.fontMetrics().horizontalAdvance(text)),
                     qRound(pageNumberPos.y() + view.top()), text);
    painter.restore();
}

// The pages up to `pages` that the ranges choose.
int chosenUpTo(const QPageRanges& ranges, int pages)
{
    if (ranges.isEmpty())
        return pages;
    int n = 0;
    for (const QPageRanges::Range& r : ranges.toRangeList())
        n += qMax(0, qMin(r.to, pages) - r.from + 1);
    return n;
}

// A failed print says why, and names the path the reason holds (if any).
Outcome run(QPrinter& printer, const QTextDocument& document, const Source& source, ProgressWindow& progress,
            QString& why, QString& whyPath)
{
    // Cancel and the document's going are looked at before anything is
    // begun and before every slice and page; Cancel once more after the last.
    const auto stopped = [&] { return progress.wasCanceled() || source.gone(); };
    if (stopped())
        return Outcome::Cancelled;
    PrintFile file(printer);
    if (!file.error().isEmpty()) {
        why = file.error();
        whyPath = file.errorPath();
        return Outcome::Failed;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        why = QStringLiteral("The printer could not be started.");
        return Outcome::Failed;
    }
    const auto failed = [&](const QString& reason) {
        printer.abort();
        painter.end();
        why = reason;
        return Outcome::Failed;
    };

    const qreal dpiScaleX = qreal(printer.logicalDpiX()) / qt_defaultDpiX();
    const qreal dpiScaleY = qreal(printer.logicalDpiY()) / qt_defaultDpiY();
    const QRectF body(0, 0, printer.width(), printer.height());
    const QPointF pageNumberPos(body.width() - Slicer::horizontalMargin() * dpiScaleX,
                                body.height() - Slicer::verticalMargin() * dpiScaleY +
                                    QFontMetrics(document.defaultFont(), painter.device()).ascent() +
                                    5 * painter.device()->logicalDpiY() / 72.0);

    const QPageRanges ranges = printer.pageRanges();
    const qreal characters = qMax(1, document.characterCount());
    Slicer slicer(document, painter.device(), body.size());
    int passed = 0;  // pages of the whole before the slice
    int printed = 0; // pages drawn
    bool cancelled = false, done = false;
    for (QTextBlock first = document.firstBlock(); !done && !cancelled;) {
        if (stopped()) {
            cancelled = true;
            break;
        }
        Slice slice;
        source.follow(slice);
        if (!slicer.layOut(first, slice))
            return failed(slicer.why());
        const bool last = !slice.next.isValid();
        // The pages of the whole, exactly once the last slice is laid out,
        // and until then as many as the characters so far promise.
        int pages = passed + slice.pages;
        if (!last) {
            const qreal doneChars = qMax(1, slice.next.position());
            pages = qMax(pages + 1, int(std::ceil(pages * characters / doneChars)));
        }
        const int total = chosenUpTo(ranges, pages);
        progress.setMaximum(qMax(total, printed));
        for (int index = 1; index <= slice.pages; ++index) {
            const int number = passed + index;
            if (!ranges.isEmpty() && number > ranges.lastPage()) {
                done = true;
                break;
            }
            if (!ranges.isEmpty() && !ranges.contains(number))
                continue;
            if (stopped() || slice.doc.isNull()) {
                cancelled = true;
                break;
            }
            if (printed > 0 && !printer.newPage())
                return failed(QStringLiteral("The printer reported an error at page %1.").arg(number));
            progress.setLabelText(pageLabel(printed + 1, total, last));
            drawPage(index, number, painter, *slice.doc, body, pageNumberPos);
            progress.setValue(++printed);
        }
        passed += slice.pages;
        if (last)
            done = true;
        else
            first = slice.next;
    }
    cancelled = cancelled || progress.wasCanceled();
    if (cancelled)
        printer.abort();
    const bool ended = painter.end();
    if (cancelled)
        return Outcome::Cancelled;
    if (!ended || printer.printerState() == QPrinter::Error) {
        why = QStringLiteral("The printer reported an error at the end of the print.");
        return Outcome::Failed;
    }
    if (!file.commit()) {
        why = file.error();
        whyPath = file.errorPath();
        return Outcome::Failed;
    }
    return Outcome::Printed;
}

} // namespace

Outcome print(QPrinter& printer, const QTextDocument& document, ModalSeam& seam, QWidget* parent)
{
    QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.isNull())
        printer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);

    // Followed from before the first progress report, which lets events through.
    const Source source(document);
    std::unique_ptr<ProgressWindow> progress = seam.progressWindow(parent, QStringLiteral("Preparing the pages …"), 0);
    progress->setValue(0);
    QString why, whyPath;
    const Outcome outcome = run(printer, document, source, *progress, why, whyPath);
    progress.reset();
    if (outcome == Outcome::Failed) {
        MessageDialogSpec box;
        box.message = QStringLiteral("The page could not be printed.");
        box.explanation = why;
        if (!whyPath.isEmpty())
            box.paths = {whyPath};
        seam.messageDialog(box);
    }
    return outcome;
}

void SetSliceSizeForTesting(int characters)
{
    g_sliceChars = characters;
}

} // namespace PagedPrint
