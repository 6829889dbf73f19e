#include "wstart.h"

#include "footer.h"
#include "formstyle.h"
#include "menubar.h"
#include "modal.h"
#include "pictureview.h"
#include "registry.h"
#include "updatecheck.h"
#include "wayout.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimerEvent>

#include <algorithm>
#include <utility>

namespace {
constexpr int kWidth = 876;
constexpr int kHeight = 768;
constexpr int kMinHeight = 556;
constexpr int kMaxSize = 32000;
constexpr int kFooterHeight = 20;
constexpr int kCheckFallbackMs = 1000;

const QEvent::Type kCheckUpdateEvent = QEvent::Type(QEvent::registerEventType());

// The window's content: white in light and dark appearance alike, controls at
// fixed places from its top left corner; only the footer follows the size.
class StartContent : public QWidget {
public:
    explicit StartContent(QWidget* parent) : QWidget(parent)
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black);
        setPalette(pal);
        setAutoFillBackground(true);
    }
    QWidget* footer = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (footer)
            footer->setGeometry(0, height() - kFooterHeight, width(), kFooterHeight);
    }
};

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int points, bool bold, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(FormStyle::font(QApplication::font(), points, bold));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

// Tiles of 200 x 200, four to a row, 12 apart, below the headline.
QRect tileGeometry(int place)
{
    return QRect(20 + place % 4 * 212, 96 + place / 4 * 212, 200, 200);
}

// Tiles are named in reading order from 1; the logo holds number 10.
QString tileName(int place)
{
    const int n = place + 1;
    return QStringLiteral("ImageViewer%1").arg(n < 10 ? n : n + 1);
}

// A tile that reaches the footer's place in the smallest window.
bool reachesFooter(int place)
{
    return tileGeometry(place).bottom() >= kMinHeight - kFooterHeight;
}

} // namespace

wStart::wStart(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("wStart"));
    setWindowTitle(QStringLiteral("Vellumory: Start"));
    // Close button only: no minimise, maximise or full-screen button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMenuBar(MainMenuBar::shared());

    auto* content = new StartContent(this);
    m_content = content;
    setCentralWidget(content);

    QList<ToolEntry> tools = Registry::tools();
    tools.removeIf([](const ToolEntry& t) { return t.tile < 0; });
    std::sort(tools.begin(), tools.end(), [](const ToolEntry& a, const ToolEntry& b) { return a.tile < b.tile; });

    // Creation order is stacking order: the search list opens over the upper
    // rows, and the bottom tiles lie over the footer on short windows.
    for (const ToolEntry& t : std::as_const(tools))
        if (!reachesFooter(t.tile))
            addTile(t);

    if (DictionaryServices* dictionary = Registry::dictionary())
        m_search = dictionary->createSearchField(content);
    if (m_search) {
        m_search->setObjectName(QStringLiteral("ctSearch1"));
        m_search->setGeometry(656, 20, 200, 22);
        FormStyle::fillWhite(m_search);
        connect(m_search, &SearchField::PerformSearch, this, &wStart::ctSearch1_PerformSearch);
        connect(m_search, &SearchField::Pressed, this, &wStart::ctSearch1_Pressed);
        connect(m_search, &SearchField::HideSearchResults, this, &wStart::ctSearch1_HideSearchResults);
    }

    makeLabel(content, "lblHeadline", QStringLiteral("Vellumory"), 24, true, QRect(82, 18, 482, 29));
    makeLabel(content, "Label1", QStringLiteral("Your tools for story development"), 16, false, QRect(82, 52, 372, 20));

    auto* footer = new ctCopyright(content);
    footer->setObjectName(QStringLiteral("ctCopyright1"));
    content->footer = footer;

    auto* logo = new PictureView(QStringLiteral("LogoVellumory_50x50"), content);
    logo->setObjectName(QStringLiteral("ImageViewer10"));
    logo->setGeometry(20, 20, 50, 50);
    for (const ToolEntry& t : std::as_const(tools))
        if (reachesFooter(t.tile))
            addTile(t);

    // Sizes are those of the content area; the menu bar, where it lies inside
    // the window, comes on top.
    const int menuHeight = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
    setMinimumSize(kWidth, kMinHeight + menuHeight);
    setMaximumSize(kMaxSize, kMaxSize);
    resize(kWidth, kHeight + menuHeight);
    footer->setGeometry(0, kHeight - kFooterHeight, kWidth, kFooterHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void wStart::addTile(const ToolEntry& tool)
{
    auto* view = new PictureView(tool.icon, m_content);
    view->setObjectName(tileName(tool.tile));
    view->setGeometry(tileGeometry(tool.tile));
    view->setClickable(true);
    view->setCursor(Qt::PointingHandCursor);
    const QString key = tool.key;
    connect(view, &PictureView::pressed, this, [key] { Registry::open(key); });
    m_tiles.insert(key, view);
}

void wStart::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (m_opened)
        return;
    m_opened = true;
    // The check belongs to the window's opening. It is queued when the first
    // frame is drawn (see event()), since its first run loads the transfer
    // library, which must not keep the window blank. A window that is not
    // drawn within a second (not exposed) gets its check all the same.
    m_checkFallback = startTimer(kCheckFallbackMs);
}

void wStart::queueCheckUpdate()
{
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    if (m_checkFallback) {
        killTimer(m_checkFallback);
        m_checkFallback = 0;
    }
    // Behind everything already queued; the transfer then runs beside the
    // event loop, so the window takes input while a slow server is waited for.
    QCoreApplication::postEvent(this, new QEvent(kCheckUpdateEvent), Qt::LowEventPriority);
}

bool wStart::event(QEvent* e)
{
    if (e->type() == kCheckUpdateEvent) {
        CheckUpdate();
        return true;
    }
    if (e->type() == QEvent::Timer && static_cast<QTimerEvent*>(e)->timerId() == m_checkFallback) {
        queueCheckUpdate();
        return true;
    }
    // The queued check runs only after this whole paint pass, flush included.
    if (e->type() == QEvent::Paint && m_opened)
        queueCheckUpdate();
    return QMainWindow::event(e);
}

void wStart::closeEvent(QCloseEvent* e)
{
    // Quit closes this window last, its way out already decided.
    if (WayOut::isDecided(this)) {
        QMainWindow::closeEvent(e);
        return;
    }
    e->ignore();
    // A way out asking already goes on alone: the Quit asks nothing now and
    // goes on once that question is answered.
    if (WayOut::isAsking()) {
        WayOut::askToQuit();
        return;
    }
    // Once this close has returned: Quit closes this window too, which a
    // close still in hand would refuse. A second close meanwhile is the
    // same Quit.
    if (std::exchange(m_quitQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_quitQueued = false;
            WayOut::askToQuit();
        },
        Qt::QueuedConnection);
}

void wStart::CheckUpdate()
{
    UpdateCheck::run(UpdateCheck::makerHost(), this);
}

void wStart::ctSearch1_PerformSearch()
{
    DictionaryServices* dictionary = Registry::dictionary();
    if (!dictionary || !m_search)
        return;
    // A dictionary item id: source, "@", row id; "Create new ..." is "db@-1".
    const QString tag = m_search->selectedTag();
    const qint64 id = tag.section(QLatin1Char('@'), 1, 1).toLongLong();
    if (id == -1)
        dictionary->createEntry(this);
    else
        dictionary->openEntry(tag);
}

void wStart::ctSearch1_Pressed(const QString& text)
{
    if (DictionaryServices* dictionary = Registry::dictionary())
        m_searchResults = dictionary->showSearchResults(text);
}

void wStart::ctSearch1_HideSearchResults()
{
    // Nothing of the closed list may stay painted over the top-right tile.
    m_content->repaint();
}
