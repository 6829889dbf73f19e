#pragma once
#include <QString>
#include <functional>

// Writes one line to the system log and a copy to stderr.
void systemLog(const QString& line);
// Tests read the log through a sink; nullptr restores the system log.
void setLogSink(std::function<void(const QString&)> sink);
