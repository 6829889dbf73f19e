#include "wstart.h"

#include "footer.h"
#include "menubar.h"
#include "modal.h"
#include "pictureview.h"
#include "registry.h"
#include "updatecheck.h"
#include "formstyle.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimerEvent>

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

} // namespace

const QList<wStart::Tile>& wStart::tiles()
{
    static const QList<Tile> t = {
        {"ImageViewer1", "Kachel_Idea_200x200", "wIdea", "Vellumory: Idea", QRect(20, 96, 200, 200)},
        {"ImageViewer2", "Kachel_Genre_200x200", "wGenre", "Vellumory: Genre", QRect(232, 96, 200, 200)},
        {"ImageViewer3", "Kachel_Foolscap_200x200", "wFoolscap", "Vellumory: Foolscap", QRect(444, 96, 200, 200)},
        {"ImageViewer4", "Kachel_POP_200x200", "wPOP", "Vellumory: Proposition Of Possibilty POP",
         QRect(656, 96, 200, 200)},
        {"ImageViewer5", "Kachel_NarrativeDevice_200x200", "wNarrativeDevice", "Vellumory: Narrative Device",
         QRect(20, 308, 200, 200)},
        {"ImageViewer6", "Kachel_PointOfView_200x200", "wPointOfView", "Vellumory: Point of View",
         QRect(232, 308, 200, 200)},
        {"ImageViewer7", "Kachel_EventSynthesis_200x200", "wSceneEventSynthesis", "Vellumory: Scene Event Synthesis",
         QRect(444, 308, 200, 200)},
        {"ImageViewer8", "Kachel_FiveCommandments_200x200", "wFiveCommandments", "Vellumory: Five Commandments",
         QRect(656, 308, 200, 200)},
        {"ImageViewer9", "Kachel_AvatarDevelopment_200x200", "wAvatarDevelopment", "Vellumory: Avatar Development",
         QRect(20, 520, 200, 200)},
        {"ImageViewer11", "Kachel_Tropes_200x200", "wTropes", "Vellumory: Tropes", QRect(232, 520, 200, 200)},
    };
    return t;
}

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

    auto addTile = [&](const Tile& t) {
        auto* view = new PictureView(t.picture, content);
        view->setObjectName(t.viewName);
        view->setGeometry(t.geometry);
        view->setClickable(true);
        view->setCursor(Qt::PointingHandCursor);
        const QString cls = t.windowClass;
        const QString title = t.title;
        connect(view, &PictureView::pressed, this, [cls, title] { openToolWindow(cls, title); });
    };

    // Creation order is stacking order: the search list opens over the first
    // row, and the two bottom tiles lie over the footer on short windows.
    for (int i = 0; i < 8; ++i)
        addTile(tiles().at(i));

    if (DictionaryServices* dictionary = Registry::dictionary())
        m_search = dictionary->createSearchField(content);
    if (m_search) {
        m_search->setObjectName(QStringLiteral("ctSearch1"));
        m_search->setGeometry(656, 20, 200, 22);
        QPalette pal = m_search->palette();
        pal.setColor(QPalette::Window, Qt::white);
        m_search->setPalette(pal);
        m_search->setAutoFillBackground(true);
        connect(m_search, &SearchField::PerformSearch, this, &wStart::ctSearch1_PerformSearch);
        connect(m_search, &SearchField::Pressed, this, &wStart::ctSearch1_Pressed);
        connect(m_search, &SearchField::HideSearchResults, this, &wStart::ctSearch1_HideSearchResults);
    }

    makeLabel(content, "lblHeadline", QStringLiteral("Vellumory"), 24, true, QRect(82, 18, 482, 29));
    makeLabel(content, "Label1", QStringLiteral("Your tools for story development"), 16, false, QRect(82, 52, 372, 20));

    auto* footer = new ctCopyright(content);
    footer->setObjectName(QStringLiteral("ctCopyright1"));
    content->footer = footer;

    addTile(tiles().at(8));
    auto* logo = new PictureView(QStringLiteral("LogoVellumory_50x50"), content);
    logo->setObjectName(QStringLiteral("ImageViewer10"));
    logo->setGeometry(20, 20, 50, 50);
    addTile(tiles().at(9));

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

QWidget* wStart::openToolWindow(const QString& key, const QString& title)
{
    const ToolEntry* tool = Registry::tool(key);
    QWidget* w = tool && tool->factory ? tool->factory() : nullptr;
    if (!w) {
        w = new QWidget(nullptr, Qt::Window);
        w->setObjectName(key);
        w->setWindowTitle(title);
        w->resize(800, 600);
    }
    // Tool windows live until the writer closes them.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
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
