#include "htmlview.h"

#include "appcore.h"

#include "buildsettings.h"
#include "modal.h"
#include "runfiles.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

// The screen at a zoom. A page laid out for it has every length given in
// points or pixels (its text, margins and pictures) scaled by the zoom, as
// a browser's zoom does, and is drawn on the screen as it was laid out. The
// page itself, and so its print, stays as it is.
class PageZoom : public QPaintDevice {
public:
    explicit PageZoom(qreal zoom) : m_zoom(zoom) {}
    qreal zoom() const { return m_zoom; }
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return qRound(qt_defaultDpiX() * m_zoom);
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return qRound(qt_defaultDpiY() * m_zoom);
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return qRound(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        default:
            return 0;
        }
    }

private:
    const qreal m_zoom;
};

namespace {
// Fetched pictures by address; a failed fetch is kept as an empty entry so
// an unreachable host holds the writer up once, not on every page.
QHash<QString, QImage>& pictureCache()
{
    static QHash<QString, QImage> cache;
    return cache;
}

// The document of a view. Rich text would otherwise read any local file a
// page names; here the view's rule is the only source. The copy of the
// document that printing lays out asks this one.
class PageDocument : public QTextDocument {
public:
    // `home`: the program's thread, where the view shows the document.
    explicit PageDocument(QThread* home, QObject* parent = nullptr) : QTextDocument(parent), m_home(home)
    {
        setDefaultStyleSheet(HtmlView::renderStyleSheet());
        // A browser's body margin.
        setDocumentMargin(8);
    }

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        // A document being read on another thread fetches nothing: the
        // picture cache and the transfers belong to the program's thread,
        // where the view asks again when it draws.
        if (QThread::currentThread() != m_home)
            return {};
        return HtmlView::fetchResource(baseUrl(), type, name);
    }

private:
    QThread* const m_home;
};

// Characters laid out between two turns of the event loop.
constexpr int kLayoutSlice = 20000;

// Swallows the timer events of an object while it lives.
class TimerHold : public QObject {
public:
    explicit TimerHold(QObject* target) : m_target(target) { target->installEventFilter(this); }
    ~TimerHold() override
    {
        if (m_target)
            m_target->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }

private:
    QPointer<QObject> m_target;
};

// A temporary file that stands as a page's base location while it is shown,
// in the run's own folder, which a later run clears should this one be
// killed. It goes with its view (the view's window closes), and those still
// in place as the program ends are removed then: a quit ends the process
// without deleting the views.
class BaseFile : public QTemporaryFile {
public:
    BaseFile() : QTemporaryFile(RunFiles::folder() + QStringLiteral("/vellumory-XXXXXX.html"))
    {
        live().insert(this);
        static QPointer<App> removing;
        if (App* app = App::instance(); app && app != removing) {
            removing = app;
            app->atClosing([] {
                for (BaseFile* file : std::as_const(live()))
                    file->remove();
            });
        }
    }
    ~BaseFile() override { live().remove(this); }

private:
    static QSet<BaseFile*>& live()
    {
        static QSet<BaseFile*> files;
        return files;
    }
};

std::unique_ptr<QTemporaryFile> newBaseFile()
{
    auto base = std::make_unique<BaseFile>();
    if (base->open())
        base->close();
    return base;
}

// A page read into a document on a thread of its own. The view waits for
// it under its progress window and takes the document; a reading the writer
// cancelled goes on to the end of the step in hand and deletes its document
// on its thread. Reading rich text uses the application's palette and fonts,
// which go with the application object: every reading still going is
// stopped and waited for before that object goes. The closing steps only
// tell them to stop: a quit ends the process without that object's end, so
// a wait there would keep the writer waiting for a page nobody will see.
struct PageReading {
    std::atomic<bool> stop = false;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;            // the thread is through with the document
    QTextDocument* doc = nullptr; // read whole, on the program's thread
    std::thread thread;

    ~PageReading()
    {
        if (thread.joinable())
            thread.join();
        delete doc;
    }

    void read(const QString& page, const QUrl& baseUrl, QThread* home)
    {
        // Before and after its one long step, which is one call of the
        // framework's that nothing stops, the reading asks whether it is
        // still wanted.
        std::unique_ptr<QTextDocument> read;
        if (!stop) {
            read = std::make_unique<PageDocument>(home);
            read->setBaseUrl(baseUrl);
        }
        if (read && !stop)
            read->setHtml(page);
        {
            const std::lock_guard lock(mutex);
            if (read && !stop) {
                read->moveToThread(home);
                doc = read.release();
            }
            done = true;
        }
        ended.notify_all();
    }
};

// The readings not yet waited for, on the program's thread.
class SideReadings {
public:
    static std::shared_ptr<PageReading> start(const QString& page, const QUrl& baseUrl, QThread* home)
    {
        forgetEnded();
        endWithTheProgram();
        auto reading = std::make_shared<PageReading>();
        reading->thread = std::thread([r = reading.get(), page, baseUrl, home] { r->read(page, baseUrl, home); });
        all().push_back(reading);
        return reading;
    }

    // Waits for a reading that is done, which ends it.
    static void finish(const std::shared_ptr<PageReading>& reading)
    {
        if (reading->thread.joinable())
            reading->thread.join();
        std::erase(all(), reading);
    }

    // Tells every reading to stop at its next step.
    static void askAllToStop()
    {
        for (const auto& reading : all())
            reading->stop = true;
    }

    // Stops every reading and waits for its end.
    static void stopAll()
    {
        askAllToStop();
        for (const auto& reading : all())
            if (reading->thread.joinable())
                reading->thread.join();
        all().clear();
    }

    static int underway()
    {
        forgetEnded();
        return int(all().size());
    }

private:
    static std::vector<std::shared_ptr<PageReading>>& all()
    {
        static std::vector<std::shared_ptr<PageReading>> readings;
        return readings;
    }

    static void forgetEnded()
    {
        std::erase_if(all(), [](const std::shared_ptr<PageReading>& r) {
            const std::lock_guard lock(r->mutex);
            return r->done;
        });
    }

    // Each application object as it goes (its post routines come first, before
    // it clears its palette and fonts) stops the readings and waits for them;
    // each App's closing steps tell them to stop.
    static void endWithTheProgram()
    {
        static QPointer<QCoreApplication> application;
        if (QCoreApplication* a = QCoreApplication::instance(); a && a != application) {
            application = a;
            qAddPostRoutine(stopAll);
        }
        static QPointer<App> closing;
        if (App* app = App::instance(); app && app != closing) {
            closing = app;
            app->atClosing(askAllToStop);
        }
    }
};

// The documents of long pages, deleted on threads of their own: freeing one
// (its text, its formats, the lines of its layout: millions of small pieces
// of memory that the allocator then gathers up) takes about a second, which
// the program's thread would spend with every window standing still right
// after a preview closed. A view that goes hands its document over here; it
// leaves the program's thread at the next turn of the event loop, once the
// view's text control, whose cursors refer to it until they go, is gone.
// Like the readings, every deletion still going is waited for before the
// application object goes, with its fonts; a quit ends the process without
// waiting.
class SideDeletions {
public:
    static void later(QTextDocument* doc)
    {
        doc->setParent(nullptr);
        QCoreApplication* application = QCoreApplication::instance();
        if (!application || application == ended()) {
            delete doc;
            return;
        }
        endWithTheProgram(application);
        if (pending().empty())
            QMetaObject::invokeMethod(
                application, [] { handOver(); }, Qt::QueuedConnection);
        pending().push_back(doc);
    }

private:
    struct Deletion {
        std::thread thread;
        std::atomic<bool> done = false;
    };

    static void handOver()
    {
        std::erase_if(all(), [](const std::unique_ptr<Deletion>& d) {
            if (!d->done.load(std::memory_order_acquire))
                return false;
            d->thread.join();
            return true;
        });
        for (QTextDocument* doc : std::exchange(pending(), {})) {
            // Off the program's thread, timers of its layout included; the
            // deleting thread takes it as its own.
            doc->moveToThread(nullptr);
            auto deletion = std::make_unique<Deletion>();
            deletion->thread = std::thread([doc, d = deletion.get()] {
                doc->moveToThread(QThread::currentThread());
                delete doc;
                d->done.store(true, std::memory_order_release);
            });
            all().push_back(std::move(deletion));
        }
    }

    // As the application object goes (before its fonts): the documents not
    // yet handed over go too, and every deletion is waited for.
    static void finishAll()
    {
        ended() = QCoreApplication::instance();
        handOver();
        for (const auto& deletion : all())
            deletion->thread.join();
        all().clear();
    }

    static void endWithTheProgram(QCoreApplication* application)
    {
        static QPointer<QCoreApplication> registered;
        if (application != registered) {
            registered = application;
            qAddPostRoutine(finishAll);
        }
    }

    static std::vector<QTextDocument*>& pending()
    {
        static std::vector<QTextDocument*> docs;
        return docs;
    }
    static std::vector<std::unique_ptr<Deletion>>& all()
    {
        static std::vector<std::unique_ptr<Deletion>> deletions;
        return deletions;
    }
    static QPointer<QCoreApplication>& ended()
    {
        static QPointer<QCoreApplication> application;
        return application;
    }
};
} // namespace

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent)
{
    takeDocument(new PageDocument(thread(), this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Pages are written for black text on white, also in dark mode.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::linkClicked);
    // The framework sets the scroll bars, and repaints a selection, for the
    // layout at its own size.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &HtmlView::fitScrollBars);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &HtmlView::fitScrollBars);
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        if (m_drawn != 1)
            viewport()->update();
    });
}

HtmlView::~HtmlView()
{
    // The document may outlive the view, and with it its zoom.
    document()->documentLayout()->setPaintDevice(nullptr);
    if (m_longDocument)
        SideDeletions::later(document());
}

void HtmlView::takeDocument(QTextDocument* doc)
{
    // The text control deletes a document of its own when it takes another.
    const QPointer<QTextDocument> old = document();
    doc->setParent(this);
    setDocument(doc);
    if (old && old != doc && old->parent() == this)
        delete old.data();
    // Text put in by other means than loadPage is no page of its own.
    connect(doc, &QTextDocument::contentsChanged, this, [this] { m_shown = false; });
    showInViewsFont();
}

QFont HtmlView::pageFont(qreal* zoom) const
{
    // Ctrl+wheel zooms by the view's font size: against the size the view
    // has by itself, it is the zoom of the whole page, whose sizes are fixed.
    QFont font = this->font();
    const qreal natural = (parentWidget() ? parentWidget()->font() : QApplication::font(this)).pointSizeF();
    *zoom = 1;
    if (font.pointSizeF() > 0 && natural > 0) {
        *zoom = font.pointSizeF() / natural;
        font.setPointSizeF(natural);
    }
    return font;
}

void HtmlView::showInViewsFont()
{
    qreal zoom = 1;
    const QFont font = pageFont(&zoom);
    QTextDocument* doc = document();
    if (doc->defaultFont() == font && doc->documentLayout()->paintDevice() == m_zoom.get() &&
        (m_zoom ? m_zoom->zoom() : 1) == zoom)
        return;
    std::unique_ptr<PageZoom> device = zoom != 1 ? std::make_unique<PageZoom>(zoom) : nullptr;
    doc->documentLayout()->setPaintDevice(device.get());
    std::swap(m_zoom, device);
    // Lays the page out anew.
    doc->setDefaultFont(font);
}

void HtmlView::showFromTop()
{
    // A page asked for is read from its top, whatever the view showed.
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void HtmlView::loadPage(const QString& page)
{
    // The page shown asked for again (a tool raises the same entry for every
    // row it shows): rebuilding it would give the same document and cost a
    // temporary file, a layout and a repaint each time.
    if (!m_shown || page != m_page) {
        m_base = newBaseFile();
        m_page = page;
        m_drawn = 1;
        document()->setDefaultStyleSheet(renderStyleSheet());
        document()->setBaseUrl(QUrl::fromLocalFile(m_base->fileName()));
        document()->setHtml(page);
        m_shown = true;
    }
    showFromTop();
}

bool HtmlView::loadPage(const QString& page, ProgressWindow& progress)
{
    if (m_shown && page == m_page) {
        showFromTop();
        return true;
    }
    std::unique_ptr<QTemporaryFile> base = newBaseFile();
    const QUrl baseUrl = QUrl::fromLocalFile(base->fileName());

    // Reading rich text is one call that takes seconds on a long page.
    const std::shared_ptr<PageReading> reading = SideReadings::start(page, baseUrl, thread());
    QTextDocument* doc = nullptr;
    int ticks = 0;
    for (;; ++ticks) {
        progress.setValue(ticks);
        if (progress.wasCanceled()) {
            // Let go of: it ends by itself, or with the program.
            reading->stop = true;
            return false;
        }
        std::unique_lock lock(reading->mutex);
        if (!reading->done)
            reading->ended.wait_for(lock, std::chrono::milliseconds(40));
        if (reading->done) {
            doc = std::exchange(reading->doc, nullptr);
            break;
        }
    }
    SideReadings::finish(reading);
    // Stopped as the program ends.
    if (!doc)
        return false;
    takeDocument(doc);
    m_longDocument = true;
    m_keepsLayout = false;
    m_drawn = 1;
    m_laidOut = {};
    // The width it is laid out at below is the one beside the scroll bar,
    // which a page this long always has.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_base = std::move(base);
    m_page = page;
    m_shown = true;
    // The view would lay the page out lazily, a step on every turn of its
    // timer; on a long page those steps, taken between other events, get
    // slower the further they get, and the window stops answering. It is
    // laid out here a slice at a time, the layout's own timer held off.
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    {
        TimerHold hold(layout);
        QTextBlock block = doc->firstBlock();
        while (block.isValid() && !progress.wasCanceled()) {
            layout->blockBoundingRect(block);
            progress.setValue(++ticks);
            block = doc->findBlock(block.position() + kLayoutSlice);
        }
    }
    if (progress.wasCanceled())
        return false;
    // What the layout tells of the page's height at other widths and fonts.
    qreal zoom = 1;
    m_measuredIn = pageFont(&zoom);
    m_laidOut = {viewport()->width(), font().pointSizeF()};
    m_fits.clear();
    m_tall.clear();
    if (layout->documentSize().height() <= kTallPage)
        m_fits.append(m_laidOut);
    else
        m_tall.append({tallAtAnyWidth() ? std::numeric_limits<int>::max() : m_laidOut.width, m_laidOut.points});
    // The size it would have told on its timer, for the scroll bars.
    emit layout->documentSizeChanged(layout->documentSize());
    showFromTop();
    return true;
}

bool HtmlView::tallAtAnyWidth() const
{
    // At a greater width a paragraph may take fewer lines, but at least one
    // of them, while the space between paragraphs stays: the page's height
    // less the lines each paragraph could lose is its least height at any
    // width. Paragraph by paragraph, until that passes kTallPage.
    const QTextDocument* doc = document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    qreal losable = 0;
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (lines->lineCount() > 1) {
            const QTextLine last = lines->lineAt(lines->lineCount() - 1);
            qreal lowest = last.height();
            for (int i = 0; i < lines->lineCount() - 1; ++i)
                lowest = qMin(lowest, lines->lineAt(i).height());
            losable += last.y() + last.height() - lines->lineAt(0).y() - lowest;
        }
        if (layout->blockBoundingRect(block).bottom() - losable > kTallPage)
            return true;
    }
    return false;
}

bool HtmlView::fitsView()
{
    // Taller at a smaller width or a larger font, lower at a greater width or
    // a smaller font; what is not known yet is tried on a copy.
    const Extent view{viewport()->width(), font().pointSizeF()};
    qreal zoom = 1;
    const QFont font = pageFont(&zoom);
    if (font != m_measuredIn) {
        m_fits.clear();
        m_tall.clear();
        m_measuredIn = font;
    }
    // Laid out so already.
    if (view.width == m_laidOut.width && document()->defaultFont() == font && zoom == (m_zoom ? m_zoom->zoom() : 1))
        return true;
    for (const Extent& fits : std::as_const(m_fits))
        if (view.width >= fits.width && view.points <= fits.points)
            return true;
    for (const Extent& tall : std::as_const(m_tall))
        if (view.width <= tall.width && view.points >= tall.points)
            return false;
    const bool fits = copyFitsView();
    // Kept with what it tells more than.
    if (fits) {
        m_fits.removeIf([&](const Extent& e) { return e.width >= view.width && e.points <= view.points; });
        m_fits.append(view);
    } else {
        m_tall.removeIf([&](const Extent& e) { return e.width <= view.width && e.points >= view.points; });
        m_tall.append(view);
    }
    return fits;
}

bool HtmlView::copyFitsView() const
{
    // Whole paragraphs and tables at a time, each laid out as it goes in,
    // until the copy passes kTallPage: the page's own layout stays as it is.
    // The copy asks the page for its pictures (its parent), as a print does.
    auto* page = const_cast<QTextDocument*>(document());
    qreal zoom = 1;
    const QFont font = pageFont(&zoom);
    PageZoom device(zoom);
    QTextDocument copy(page);
    copy.setUndoRedoEnabled(false);
    copy.rootFrame()->setFrameFormat(page->rootFrame()->frameFormat());
    copy.setIndentWidth(page->indentWidth());
    copy.setDefaultTextOption(page->defaultTextOption());
    copy.setBaseUrl(page->baseUrl());
    copy.setDefaultFont(font);
    if (zoom != 1)
        copy.documentLayout()->setPaintDevice(&device);
    copy.setTextWidth(viewport()->width());
    QTextCursor end(&copy);
    for (QTextBlock first = page->firstBlock(); first.isValid();) {
        QTextBlock next = page->findBlock(first.position() + kLayoutSlice);
        if (next == first)
            next = next.next();
        while (next.isValid() && QTextCursor(next).currentTable())
            next = next.next();
        // From the end of the paragraph before, so that the first one comes
        // with its own format (the first of all brings its format along).
        QTextCursor range(page);
        range.setPosition(first == page->firstBlock() ? 0 : first.position() - 1);
        range.setPosition(next.isValid() ? next.position() - 1 : page->characterCount() - 1, QTextCursor::KeepAnchor);
        end.movePosition(QTextCursor::End);
        end.insertFragment(QTextDocumentFragment(range));
        if (copy.documentLayout()->documentSize().height() > kTallPage)
            return false;
        first = next;
    }
    return true;
}

void HtmlView::followView()
{
    m_keepsLayout = false;
    // Drawn as it is laid out; a layout that stays as it is keeps its place.
    drawLayoutAt(1, viewport()->width() == m_laidOut.width && font().pointSizeF() == m_laidOut.points);
    showInViewsFont();
    if (qRound(document()->pageSize().width()) != viewport()->width())
        document()->setPageSize(QSizeF(viewport()->width(), -1));
    m_laidOut = {viewport()->width(), font().pointSizeF()};
    // The scroll bars for its width in the view, also where it is laid out
    // already.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

void HtmlView::resizeEvent(QResizeEvent* event)
{
    // A change of the view's width or font has the framework lay the page out
    // again whole, from the layout's timer, and on a page taller than about
    // 8.4 million pixels (a scene of some 25,000 tropes) one step of that
    // holds the program's thread for minutes, answering nothing
    // (bench/print's "resize"). A page read on the side keeps its layout
    // where the new one would pass kTallPage: a narrower window scrolls it
    // sideways. The framework is not told of such a change at all, as
    // telling it lays the page out anew, also at the width it has.
    if (!m_longDocument || m_laidOut.width <= 0 || event->size().width() == event->oldSize().width()) {
        QTextBrowser::resizeEvent(event);
        return;
    }
    if (!fitsView()) {
        m_keepsLayout = true;
        QAbstractScrollArea::resizeEvent(event);
        QAbstractTextDocumentLayout* layout = document()->documentLayout();
        emit layout->documentSizeChanged(layout->documentSize());
    } else if (m_keepsLayout) {
        QAbstractScrollArea::resizeEvent(event);
        followView();
    } else {
        QTextBrowser::resizeEvent(event);
        m_laidOut.width = viewport()->width();
    }
    fitScrollBars();
}

void HtmlView::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::FontChange && event->type() != QEvent::ApplicationFontChange) {
        QTextBrowser::changeEvent(event);
        return;
    }
    // Past the framework, which would give the page the view's font: the
    // page takes the font's size as its zoom. A page that keeps its layout
    // keeps its font too, and is drawn at the zoom, with nothing laid out.
    QAbstractScrollArea::changeEvent(event);
    if (!m_longDocument || m_laidOut.width <= 0) {
        showInViewsFont();
    } else if (fitsView()) {
        followView();
    } else {
        m_keepsLayout = true;
        drawLayoutAt(m_laidOut.points > 0 ? font().pointSizeF() / m_laidOut.points : 1, true);
    }
}

void HtmlView::drawLayoutAt(qreal scale, bool samePlace)
{
    const qreal was = std::exchange(m_drawn, scale);
    if (was == scale)
        return;
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    const QPointF at(across->value(), down->value());
    // The framework's scroll bars for the layout, fitted to it as drawn.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
    fitScrollBars();
    if (samePlace) {
        across->setValue(qRound(at.x() * scale / was));
        down->setValue(qRound(at.y() * scale / was));
    }
    viewport()->update();
}

void HtmlView::fitScrollBars()
{
    if (m_drawn == 1)
        return;
    const QSizeF drawn = document()->documentLayout()->documentSize() * m_drawn;
    horizontalScrollBar()->setRange(0, qMax(0, qCeil(drawn.width()) - viewport()->width()));
    verticalScrollBar()->setRange(0, qMax(0, qCeil(drawn.height()) - viewport()->height()));
}

QPointF HtmlView::scrolled() const
{
    const QScrollBar* across = horizontalScrollBar();
    return {qreal(isRightToLeft() ? across->maximum() - across->value() : across->value()),
            qreal(verticalScrollBar()->value())};
}

QPointF HtmlView::laidOutAt(const QPointF& drawn) const
{
    // The framework adds how far the view is scrolled to a point of the view.
    const QPointF offset = scrolled();
    return (drawn + offset) / m_drawn - offset;
}

void HtmlView::paintEvent(QPaintEvent* event)
{
    if (m_drawn == 1) {
        QTextBrowser::paintEvent(event);
        return;
    }
    // As the framework draws the page and its selection, at the scale.
    QPainter painter(viewport());
    const QPointF offset = scrolled();
    painter.translate(-offset);
    painter.scale(m_drawn, m_drawn);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    const QRectF exposed = QRectF(event->rect()).translated(offset);
    context.clip = QRectF(exposed.topLeft() / m_drawn, exposed.size() / m_drawn);
    painter.setClipRect(context.clip);
    if (textCursor().hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = textCursor();
        const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        selection.format.setBackground(context.palette.brush(group, QPalette::Highlight));
        selection.format.setForeground(context.palette.brush(group, QPalette::HighlightedText));
        context.selections << selection;
    }
    document()->documentLayout()->draw(&painter, context);
}

template <class Handler> void HtmlView::atLayout(QMouseEvent* event, Handler handler)
{
    if (m_drawn == 1) {
        handler(event);
        return;
    }
    QMouseEvent there(event->type(), laidOutAt(event->position()), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    there.setTimestamp(event->timestamp());
    handler(&there);
    event->setAccepted(there.isAccepted());
}

void HtmlView::mousePressEvent(QMouseEvent* event)
{
    atLayout(event, [this](QMouseEvent* e) { QTextBrowser::mousePressEvent(e); });
}

void HtmlView::mouseMoveEvent(QMouseEvent* event)
{
    atLayout(event, [this](QMouseEvent* e) { QTextBrowser::mouseMoveEvent(e); });
}

void HtmlView::mouseReleaseEvent(QMouseEvent* event)
{
    atLayout(event, [this](QMouseEvent* e) { QTextBrowser::mouseReleaseEvent(e); });
}

void HtmlView::mouseDoubleClickEvent(QMouseEvent* event)
{
    atLayout(event, [this](QMouseEvent* e) { QTextBrowser::mouseDoubleClickEvent(e); });
}

void HtmlView::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_drawn == 1) {
        QTextBrowser::contextMenuEvent(event);
        return;
    }
    QContextMenuEvent there(event->reason(), laidOutAt(event->pos()).toPoint(), event->globalPos(), event->modifiers());
    QTextBrowser::contextMenuEvent(&there);
    event->setAccepted(there.isAccepted());
}

int HtmlView::readingsUnderway()
{
    return SideReadings::underway();
}

QUrl HtmlView::baseLocation() const
{
    return m_base ? QUrl::fromLocalFile(m_base->fileName()) : QUrl();
}

bool HtmlView::isAllowedPictureUrl(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           url.host().compare(QLatin1String(VLM_MAKER_HOST), Qt::CaseInsensitive) == 0 && url.userInfo().isEmpty() &&
           (url.port() == -1 || url.port() == 443);
}

void HtmlView::clearPictureCache()
{
    pictureCache().clear();
}

QVariant HtmlView::loadResource(int type, const QUrl& name)
{
    return fetchResource(document()->baseUrl(), type, name);
}

QVariant HtmlView::fetchResource(const QUrl& base, int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource)
        return {};
    const QUrl url = base.resolved(name);
    if (!isAllowedPictureUrl(url))
        return noPicture();
    // As the page encoded it: a decoded blank is no valid address to fetch.
    const QString key = url.toString(QUrl::FullyEncoded);
    auto it = pictureCache().constFind(key);
    if (it == pictureCache().constEnd()) {
        const HttpResponse r = modal().httpGet(key);
        QImage picture;
        if (r.ok && r.status == 200)
            picture = QImage::fromData(r.body);
        it = pictureCache().insert(key, picture);
    }
    if (it->isNull())
        return noPicture();
    return *it;
}

const QImage& HtmlView::noPicture()
{
    // Rich text reads a picture's name as a file path (or a network share)
    // itself when it is given no picture, so a refused one gets this
    // transparent point instead of nothing.
    static const QImage blank = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        return img;
    }();
    return blank;
}

void HtmlView::linkClicked(const QUrl& url)
{
    if (isWebUrl(url))
        modal().openUrl(url);
}

const QString& HtmlView::renderStyleSheet()
{
    // Sizes as a browser computes the block's em values from its 16 px
    // (12 pt) default; heading margins as a browser's plus the 5 px padding.
    static const QString sheet = QStringLiteral("body { font-size: 12pt; }\n"
                                                "h1 { font-size: 15.6pt; margin-top: 19px; margin-bottom: 19px; }\n"
                                                "h2 { font-size: 13.2pt; margin-top: 20px; margin-bottom: 20px; }\n"
                                                "h3 { font-size: 12pt; margin-top: 21px; margin-bottom: 21px; }\n"
                                                "p, ul, ol { font-size: 10.8pt; }\n"
                                                ".small { font-size: 9.6pt; }\n");
    return sheet;
}
