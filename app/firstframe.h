#pragma once
// Quitting once a window's first frame has been drawn, for the start-up
// benchmark and the smoke test. Header only and Qt only, so that the bare
// window programs of the benchmark measure with exactly the same code as the
// application.
//
// "Drawn" means the window's first paint pass has ended: every widget in it
// has painted and the backing store has been flushed. The quit comes at the
// next turn of the event loop after that pass.
//
// When VELLUMORY_SHOWN_FD names an open file descriptor, the program writes
// one line to it at that moment: CLOCK_MONOTONIC in nanoseconds and the
// resident set size in KiB (VmRSS), separated by a space. The benchmark's
// launcher reads it; the clock is the one the launcher read before starting
// the process, so the difference is the time from process start to the first
// frame, without the exit.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QWidget>

#include <ctime>
#include <functional>
#include <unistd.h>

namespace FirstFrame {

namespace detail {

inline long long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

inline void report()
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("VELLUMORY_SHOWN_FD", &ok);
    if (!ok || fd < 0)
        return;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const QByteArray line = QByteArray::number(qlonglong(ts.tv_sec) * 1000000000LL + ts.tv_nsec) + ' ' +
                            QByteArray::number(residentKiB()) + '\n';
    (void)!::write(fd, line.constData(), size_t(line.size()));
}

// Sees the window's first paint; the event it then posts is handled only
// after the whole paint pass (children and flush) has returned.
class Watcher : public QObject {
public:
    Watcher(QWidget* window, std::function<void()> done, bool report)
        : QObject(window), m_window(window), m_done(std::move(done)), m_report(report)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_window && e->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }
    void customEvent(QEvent*) override
    {
        if (m_report)
            report();
        if (m_done)
            m_done();
    }

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_done;
    bool m_report = false;
    bool m_painted = false;
};

} // namespace detail

// Writes the report line now, where one is asked for: for a benchmark that
// times something other than the first frame (the quit).
inline void reportNow()
{
    detail::report();
}

// Whether the program was started to quit once its window is drawn.
inline bool requested()
{
    return qEnvironmentVariableIsSet("VELLUMORY_EXIT_WHEN_SHOWN");
}

// Calls `quit` once the first frame of `window` has been drawn, after writing
// the report line where one is asked for.
inline void quitWhenDrawn(QWidget* window, std::function<void()> quit)
{
    new detail::Watcher(window, std::move(quit), true);
}

// Calls `next` once the first frame of `window` has been drawn; reports nothing.
inline void whenDrawn(QWidget* window, std::function<void()> next)
{
    new detail::Watcher(window, std::move(next), false);
}

} // namespace FirstFrame
