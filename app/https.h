#pragma once
#include "modal.h"

#include <atomic>
#include <mutex>

// Breaks a transfer off from any thread. The transfer waits on its sockets
// and on this at once, so it ends within moments of cancel(), whatever the
// server does (or fails to do).
class HttpsCancel {
public:
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

private:
    friend class HttpsTransfer;
    std::mutex m_lock;
    std::atomic_bool m_cancelled{false};
    void* m_waker = nullptr; // the transfer's multi handle while it runs
};

// One synchronous HTTPS GET over libcurl: https only, certificates checked,
// short time-outs and a capped body. Any failure gives ok == false, and so
// does a transfer broken off through `cancel`.
HttpResponse httpsGet(const QString& url, long connectTimeoutSeconds = 4, long totalTimeoutSeconds = 10,
                      qsizetype maxBody = 64 * 1024, HttpsCancel* cancel = nullptr);

// The same transfer on a thread of its own, so that the caller's event loop
// goes on. `done` runs on the thread of `context` (the main thread) when the
// transfer has ended; not at all when `context` is destroyed before. A
// transfer still running when the application quits is broken off at once
// (cancelHttpsTransfers).
void httpsGetAsync(const QString& url, QObject* context, std::function<void(const HttpResponse&)> done,
                   long connectTimeoutSeconds = 4, long totalTimeoutSeconds = 10, qsizetype maxBody = 64 * 1024);

// Breaks off every transfer that httpsGetAsync started and that still runs,
// and returns once their threads have ended. Their `done` is not called.
// Main thread only.
void cancelHttpsTransfers();
