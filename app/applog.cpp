/*
 * Sends each line to the test sink if one is set, and otherwise to syslog and stderr.
 */
#include "applog.h"

#include <cstdio>
#include <syslog.h>

namespace {
std::function<void(const QString&)>& sink()
{
    // The static inside a function is built on first use.
    static std::function<void(const QString&)> s;
    return s;
}
} // namespace

void systemLog(const QString& line)
{
    if (sink()) {
        sink()(line);
        return;
    }
    const QByteArray text = line.toUtf8();
    static bool opened = false;
    // openlog runs only once, for the first line that goes to syslog.
    if (!opened) {
        openlog("Vellumory", LOG_PID, LOG_USER);
        opened = true;
    }
    syslog(LOG_NOTICE, "%s", text.constData());
    std::fprintf(stderr, "%s\n", text.constData());
}

void setLogSink(std::function<void(const QString&)> s)
{
    sink() = std::move(s);
}
