#pragma once
// SIGTERM (a desktop session that ends, a kill), SIGHUP (a closed terminal)
// and SIGINT (Ctrl+C) end the program as Quit ends it. A signal handler may
// do next to nothing safely: it only writes a byte to a socket pair, and the
// event loop, which watches the other end, runs the end. A signal that was
// ignored when the program started (nohup, a background job) stays ignored.

#include <QObject>
#include <functional>

class QSocketNotifier;

class EndOnSignals : public QObject {
    Q_OBJECT
public:
    // `end` runs on the program's thread at the first signal.
    explicit EndOnSignals(std::function<void()> end, QObject* parent = nullptr);
    // The signals' earlier actions again.
    ~EndOnSignals() override;

private:
    void received();

    std::function<void()> m_end;
    QSocketNotifier* m_notifier = nullptr;
    bool m_ending = false;
};
