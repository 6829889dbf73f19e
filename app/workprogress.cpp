#include "workprogress.h"

#include <algorithm>

WorkProgress::WorkProgress(Report report, int intervalMs) : m_report(std::move(report)), m_interval(intervalMs)
{
}

bool WorkProgress::begin(double from, double to)
{
    m_from = from;
    m_to = to;
    if (!m_report)
        return true;
    return !m_stopped && report(from);
}

bool WorkProgress::finish()
{
    return begin(1, 1);
}

bool WorkProgress::report(double fraction)
{
    const int steps = std::clamp(int(fraction * kSteps), 0, kSteps);
    if (!m_report(steps))
        m_stopped = true;
    // The interval counts from the end of the report: however long the
    // window took, the work goes on for a while before the next one.
    m_clock.start();
    return !m_stopped;
}
