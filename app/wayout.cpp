#include "wayout.h"

#include "menubar.h"

#include <QAction>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace WayOut {

namespace {

struct Entry {
    QPointer<QObject> owner;
    Guard guard;
};

QList<Entry>& guards()
{
    static QList<Entry> all;
    return all;
}

QList<QPointer<QWidget>>& decidedWindows()
{
    static QList<QPointer<QWidget>> all;
    return all;
}

int g_asking = 0;
bool g_turning = false;
// A way out that began while another asks is being decided.
bool g_quiet = false;
// Quit is asking its questions.
bool g_quitting = false;
// A Quit asked for while another way out asked waits for its answer.
bool g_quitKept = false;

// The kept Quit, once the asking way out has finished its turn: the windows
// it closes have closed by then.
void goOnWithKeptQuit()
{
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (std::exchange(g_quitKept, false))
                askToQuit();
        },
        Qt::QueuedConnection);
}

// Shows the page of a tab panel or page stack that holds `part`. The panel
// follows the page as it follows the writer's turn, without the boxes a turn
// may bring (see isTurningForQuestion): the question comes next.
template <typename Pages> void choosePageHolding(Pages& pages, const QWidget* part)
{
    for (int i = 0; i < pages.count(); ++i)
        if (QWidget* page = pages.widget(i); page == part || page->isAncestorOf(part)) {
            const QScopedValueRollback turning(g_turning, true);
            pages.setCurrentIndex(i);
            return;
        }
}

} // namespace

bool isTurningForQuestion()
{
    return g_turning;
}

bool isDecided(const QWidget* window)
{
    for (const QPointer<QWidget>& w : std::as_const(decidedWindows()))
        if (w == window)
            return true;
    return false;
}

void Answers::onGo(std::function<void()> step)
{
    m_steps.append(std::move(step));
}

void Answers::cancel()
{
    m_cancelled = true;
    // The writer's Cancel keeps the program open; a window that only waits
    // for another question to be answered does not.
    if (!g_quiet)
        g_quitKept = false;
}

bool Answers::carryOut()
{
    return carryOutAfter({});
}

bool Answers::carryOutAfter(const std::function<bool()>& step)
{
    if (m_cancelled)
        return false;
    // Once: a step may lead to another way out with answers of its own.
    const QList<std::function<void()>> steps = std::exchange(m_steps, {});
    if (step && !step())
        return false;
    for (const auto& noted : steps)
        noted();
    return true;
}

void addGuard(QObject* owner, Guard guard)
{
    QList<Entry>& all = guards();
    all.removeIf([](const Entry& e) { return !e.owner; });
    all.append({owner, std::move(guard)});
}

bool isInside(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == window)
            return true;
    return false;
}

Asking::Asking()
{
    ++g_asking;
}

Asking::~Asking()
{
    if (--g_asking == 0 && g_quitKept)
        goOnWithKeptQuit();
}

bool isAsking()
{
    return g_asking > 0;
}

bool mayAsk()
{
    return !g_quiet;
}

bool ask(const QList<QWidget*>& windows, Answers& answers)
{
    const Asking asking;
    QList<QPointer<QWidget>> asked;
    for (QWidget* w : windows)
        asked << w;
    for (const QPointer<QWidget>& window : std::as_const(asked)) {
        if (!window || isDecided(window))
            continue;
        // A guard's question runs the event loop: a guard added or gone
        // meanwhile is taken as it stands.
        const QList<Entry> all = guards();
        for (const Entry& e : all) {
            if (!e.owner || !window)
                continue;
            if (!e.guard(window, answers)) {
                answers.cancel();
                return false;
            }
        }
    }
    return true;
}

QWidget* showForQuestion(QWidget* part)
{
    if (!part)
        return nullptr;
    QWidget* window = part->window();
    // From the window inwards, so that an inner page is chosen once the
    // outer one that holds it shows.
    QList<QWidget*> path;
    for (QWidget* w = part; w; w = w == window ? nullptr : w->parentWidget())
        path.prepend(w);
    for (QWidget* w : std::as_const(path)) {
        // A tab panel's own page stack is chosen through the panel, so that
        // its tabs follow.
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            choosePageHolding(*tabs, part);
        else if (auto* stack = qobject_cast<QStackedWidget*>(w);
                 stack && !qobject_cast<QTabWidget*>(stack->parentWidget()))
            choosePageHolding(*stack, part);
        else if (auto* scroll = qobject_cast<QScrollArea*>(w))
            scroll->ensureWidgetVisible(part);
        else if (auto* shows = dynamic_cast<ShowsPart*>(w))
            shows->showPart(part);
    }
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    return window;
}

bool mayClose(QWidget* window)
{
    if (isDecided(window))
        return true;
    // Another way out asks: this one asks nothing again. A window with
    // nothing to ask closes; one that would ask waits.
    const QScopedValueRollback quiet(g_quiet, g_quiet || isAsking());
    Answers answers;
    return ask({window}, answers) && answers.carryOut();
}

Decided::Decided(QWidget* window) : m_window(window)
{
    decidedWindows().append(m_window);
}

Decided::~Decided()
{
    QList<QPointer<QWidget>>& all = decidedWindows();
    all.removeOne(m_window);
    all.removeIf([](const QPointer<QWidget>& w) { return !w; });
}

QList<QWidget*> shownWindows(QWidget* last)
{
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != last && w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            windows << w;
    // In the order the windows were first shown (the widgets' own list has
    // none), so that the writer is asked in the same order every time.
    const QWindowList order = QGuiApplication::topLevelWindows();
    const auto rank = [&order](const QWidget* w) {
        const qsizetype i = w->windowHandle() ? order.indexOf(w->windowHandle()) : -1;
        return i < 0 ? order.size() : i;
    };
    std::stable_sort(windows.begin(), windows.end(),
                     [&rank](const QWidget* a, const QWidget* b) { return rank(a) < rank(b); });
    if (last && last->isVisible())
        windows << last;
    return windows;
}

bool closeAllToQuit()
{
    // A box of another way out is open: its question would come again. The
    // writer's Quit is kept for its answer.
    if (isAsking()) {
        if (!g_quitting)
            g_quitKept = true;
        return false;
    }
    // This is the Quit that was kept, if one was.
    g_quitKept = false;
    const QScopedValueRollback quitting(g_quitting, true);
    // The window with the menu bar closes last.
    const QList<QWidget*> shown = shownWindows(MainMenuBar::sharedWindow());
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : shown)
        windows << w;
    // Every window asked first, each into answers of its own: what was
    // answered for a window waits for that window's close.
    std::vector<std::unique_ptr<Answers>> answers;
    for (const QPointer<QWidget>& w : std::as_const(windows)) {
        answers.push_back(std::make_unique<Answers>());
        if (w && !ask({w}, *answers.back()))
            return false;
    }
    // Decided: each window closes without being asked a second time.
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const QPointer<QWidget>& w = windows[i];
        const Decided decided(w);
        if (!answers[i]->carryOutAfter([&w] { return !w || !w->isVisible() || w->close(); }))
            return false;
    }
    return true;
}

bool askBeforeSessionEnds()
{
    if (isAsking())
        return false;
    Answers answers;
    return ask(shownWindows(MainMenuBar::sharedWindow()), answers);
}

void askToQuit()
{
    if (QAction* quit = MainMenuBar::shared()->item(QStringLiteral("FileQuit")))
        quit->trigger();
}

} // namespace WayOut
