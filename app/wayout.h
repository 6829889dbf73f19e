#pragma once
// The writer's ways out of a window, or out of the program, ask first where
// something typed would otherwise go unstored. Each holder of such work (a
// record form, a field that keeps a text a full disk refused) adds a guard;
// closing a window asks the guards of that window and of the windows it
// owns, and Quit asks every guard of every window before any window closes.
//
// A way out is decided in two phases. First every guard concerned is asked
// and answers what it would do; a Save may store at once (a stored record
// is no loss), but a Discard or a "Close anyway" is only noted. Then, when
// no answer was Cancel, the noted steps are carried out and the windows
// close. A Cancel anywhere leaves everything as it was before the way out
// began: nothing of an earlier Discard has happened.
//
// Where a step of the program's own follows the way out (the project switch
// written, the record stored, the window closed, the other tool opened), the
// answers wait for it: they are carried out once it has succeeded, and when
// it fails nothing noted happens, so every form shows what it showed.

#include <QList>
#include <QPointer>
#include <functional>

class QObject;
class QWidget;

namespace WayOut {

// The answers given during one way out, carried out only when it goes on.
class Answers {
public:
    Answers() = default;
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    // A step that takes effect only when the whole way out goes ahead
    // (a form's Discard, a kept text let go).
    void onGo(std::function<void()> step);
    // Some answer kept the way closed: a Quit asked for meanwhile is
    // cancelled with it.
    void cancel();
    bool cancelled() const { return m_cancelled; }
    // Runs the noted steps once, in the order they were noted, unless the
    // way out was cancelled. True when it goes ahead.
    bool carryOut();
    // The same after the step the answers were given for, which runs only
    // when the way out was not cancelled: the noted steps are carried out
    // once it has succeeded, and let go of unused when it fails. True when
    // the step ran and succeeded.
    bool carryOutAfter(const std::function<bool()>& step);

private:
    QList<std::function<void()>> m_steps;
    bool m_cancelled = false;
};

// Asked before `window` closes: false keeps it open (the writer's Cancel).
// A guard that holds nothing inside the window answers true without asking;
// what it would do on going ahead it notes in the answers.
using Guard = std::function<bool(QWidget* window, Answers& answers)>;

// The guard goes with its owner.
void addGuard(QObject* owner, Guard guard);

// True when `widget` lies inside `window`: its own widgets and those of the
// windows it owns (its dialogs).
bool isInside(const QWidget* widget, const QWidget* window);

// While it lives, a way out is asking: its boxes are open, or an answer is
// being carried out before the next question (a Save and its messages). A
// way out that begins meanwhile asks nothing again: the one that asks goes
// on. From the window system, what comes while a box stands is dropped, as
// the box blocks every other window; what was taken before it may still
// arrive: the Start window's close, taken in the same turn, runs its Quit
// on the next. That Quit is kept and goes on once the question is answered,
// unless an answer kept the way closed; a window with nothing to ask
// closes, and one that would ask stays open.
class Asking {
public:
    Asking();
    ~Asking();
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;
};

// True while an Asking lives.
bool isAsking();

// False while a way out that began during another's question is decided: a
// guard that would ask answers false without asking, so that its window
// stays open.
bool mayAsk();

// The first phase for the windows: every guard asked about each window in
// turn, in the order the guards were added; false at the first Cancel (the
// answers are then cancelled). Nothing noted is carried out here.
bool ask(const QList<QWidget*>& windows, Answers& answers);

// A widget that moves what it holds into view by means of its own, as a
// page on a scroll bar of its own does where a scroll area would.
class ShowsPart {
public:
    virtual ~ShowsPart() = default;
    // Brings the part, which lies inside, whole into view.
    virtual void showPart(QWidget* part) = 0;
};

// Before a question about what `part` holds (a form, a field): its window
// in front and active, restored where it was minimised, and each tab or
// page on the way to the part chosen and each scroll area or ShowsPart
// (the window too) moved to show it, so that the writer sees what they are
// asked about. The window, for the box to stand on; nullptr without a part.
QWidget* showForQuestion(QWidget* part);

// True while showForQuestion turns a tab or page. A panel's handlers of the
// change run, so that the explanation and the page follow the tab the
// window shows, but they show no box of their own: the question comes next.
bool isTurningForQuestion();

// One window's way out, both phases: true when it may close. A window whose
// close was already decided (see Decided) closes without asking again; while
// another way out is asking, a window closes only when it has nothing to
// ask.
bool mayClose(QWidget* window);

// While it lives, the window's way out is decided: its closing asks nothing.
class Decided {
public:
    explicit Decided(QWidget* window);
    ~Decided();
    Decided(const Decided&) = delete;
    Decided& operator=(const Decided&) = delete;

private:
    QPointer<QWidget> m_window;
};

// True while a Decided lives for `window`.
bool isDecided(const QWidget* window);

// The windows the program shows, in the order they were first shown, the
// one with `last` at the end (the menu bar's window closes last).
QList<QWidget*> shownWindows(QWidget* last = nullptr);

// What the writer's Quit does before the program ends: every shown window
// asked (each guard once), and only when none kept it, every window closed,
// the window with the menu bar last, and the answers given for a window
// carried out once it has closed. False, with every window left open and
// nothing carried out, when an answer kept one; false too when a window
// refuses to close: it and the windows after it stay open with what they
// showed. False at once, asking nothing, while another way out is asking:
// the Quit then goes on once that question is answered, unless an answer
// kept the way closed (a Quit asked for during Quit's own question is that
// Quit).
bool closeAllToQuit();

// Asks for Quit as its menu item does.
void askToQuit();

// What a session manager's question before the session ends does: every
// shown window asked as Quit asks it (a Save stores at once), but nothing
// noted is carried out and no window closes, since another program may
// still cancel the end; the program ends when the session does. False when
// an answer was Cancel, and while another way out is asking.
bool askBeforeSessionEnds();

} // namespace WayOut
