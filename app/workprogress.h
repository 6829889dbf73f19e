#pragma once
// How far a long piece of work has come, told now and then to whoever shows
// it, and the place where the work learns that it is to stop. The work runs
// in the widget-free core; the window that shows it (ProgressWindow of the
// modal seam) is the caller's.
//
// The work is divided into pieces, each a span of the whole; within a piece
// it tells how many of its units are done. The report hears a value between
// 0 and kSteps at the start of every piece and then every few hundredths of
// a second, so that a window can repaint and take a Cancel; between reports
// the work never asks whether to stop.

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>

class WorkProgress {
public:
    // Hears the steps done so far; returns false once the work is to stop.
    using Report = std::function<bool(int steps)>;
    static constexpr int kSteps = 10000;

    // Tells nobody and never stops.
    WorkProgress() = default;
    // Reports at most every intervalMs milliseconds within a piece (0: at
    // every unit, which tests use to stop the work at a chosen point).
    explicit WorkProgress(Report report, int intervalMs = 40);

    // Begins the piece that takes the whole from `from` to `to` (fractions
    // of the whole) and reports at once. False once the work is to stop.
    bool begin(double from, double to);
    // `done` of the piece's `total` units are done; reports when the last
    // report is a moment ago. False once the work is to stop.
    bool at(qint64 done, qint64 total)
    {
        if (!m_report)
            return true;
        if (m_stopped)
            return false;
        if (m_interval > 0 && m_clock.isValid() && m_clock.elapsed() < m_interval)
            return true;
        return report(m_from + (m_to - m_from) * (total > 0 ? double(done) / double(total) : 1.0));
    }
    // Reports the whole as done: the last moment to stop.
    bool finish();
    bool stopped() const { return m_stopped; }

private:
    bool report(double fraction);

    Report m_report;
    qint64 m_interval = 0;
    QElapsedTimer m_clock;
    double m_from = 0, m_to = 1;
    bool m_stopped = false;
};
