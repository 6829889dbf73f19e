#pragma once
#include "modal.h"

#include <atomic>

// One synchronous HTTPS GET over libcurl: https only, certificates checked,
// short time-outs and a capped body. Any failure gives ok == false, and so
// does a transfer broken off because `cancel` became true.
HttpResponse httpsGet(const QString& url, long connectTimeoutSeconds = 4, long totalTimeoutSeconds = 10,
                      qsizetype maxBody = 64 * 1024, const std::atomic_bool* cancel = nullptr);

// The same transfer on a thread of its own, so that the caller's event loop
// goes on. `done` runs on the thread of `context` (the main thread) when the
// transfer has ended; not at all when `context` is destroyed before. A
// transfer still running when the application quits is broken off and
// waited for, which takes at most about a second.
void httpsGetAsync(const QString& url, QObject* context, std::function<void(const HttpResponse&)> done,
                   long connectTimeoutSeconds = 4, long totalTimeoutSeconds = 10, qsizetype maxBody = 64 * 1024);
