#include "https.h"

#include <QCoreApplication>
#include <QThread>

#include <curl/curl.h>
#include <dlfcn.h>
#include <memory>

namespace {
// libcurl is opened at the first transfer rather than linked: loading it and
// its TLS libraries would otherwise cost every start-up, though nothing needs
// it before the update check. The header gives only types and constants; every
// call goes through this table. decltype names the functions without
// referring to their symbols, so the program has no link-time tie to libcurl.
struct CurlApi {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
};

template <typename F> bool resolve(void* lib, const char* name, F& out)
{
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

// The table, or nullptr when the library or one of its functions is missing:
// then every transfer fails, as one without a network does. The library is
// never closed; it stays for the rest of the run once loaded.
const CurlApi* curlApi()
{
    static const CurlApi* const api = []() -> const CurlApi* {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return nullptr;
        static CurlApi table;
        if (resolve(lib, "curl_global_init", table.global_init) && resolve(lib, "curl_easy_init", table.easy_init) &&
            resolve(lib, "curl_easy_setopt", table.easy_setopt) &&
            resolve(lib, "curl_easy_getinfo", table.easy_getinfo) &&
            resolve(lib, "curl_easy_cleanup", table.easy_cleanup) &&
            resolve(lib, "curl_multi_init", table.multi_init) &&
            resolve(lib, "curl_multi_add_handle", table.multi_add_handle) &&
            resolve(lib, "curl_multi_remove_handle", table.multi_remove_handle) &&
            resolve(lib, "curl_multi_perform", table.multi_perform) &&
            resolve(lib, "curl_multi_poll", table.multi_poll) &&
            resolve(lib, "curl_multi_wakeup", table.multi_wakeup) &&
            resolve(lib, "curl_multi_info_read", table.multi_info_read) &&
            resolve(lib, "curl_multi_cleanup", table.multi_cleanup))
            return &table;
        return nullptr;
    }();
    return api;
}

struct Sink {
    QByteArray body;
    qsizetype max = 0;
    bool overflow = false;
};

size_t writeBody(char* data, size_t size, size_t n, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t len = size * n;
    if (sink->body.size() + qsizetype(len) > sink->max) {
        sink->overflow = true;
        return 0; // aborts the transfer
    }
    sink->body.append(data, qsizetype(len));
    return len;
}

// libcurl loaded and its global set-up done, once, on the thread that first
// asks for it (the main thread, before any transfer thread starts). nullptr
// when either failed.
const CurlApi* curlReady()
{
    static const CurlApi* const ready = [] {
        const CurlApi* api = curlApi();
        return api && api->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? api : nullptr;
    }();
    return ready;
}

} // namespace

// The multi interface runs the one transfer, so that its wait can be woken:
// the easy interface sees a cancel only at its next progress call, up to a
// second or more later while a server does not answer.
class HttpsTransfer {
public:
    HttpsTransfer(const CurlApi& api, CURL* easy, HttpsCancel* cancel) : m_api(api), m_easy(easy), m_cancel(cancel)
    {
        m_multi = api.multi_init();
        if (m_multi && api.multi_add_handle(m_multi, easy) != CURLM_OK) {
            api.multi_cleanup(m_multi);
            m_multi = nullptr;
        }
        if (m_multi && m_cancel) {
            const std::lock_guard guard(m_cancel->m_lock);
            m_cancel->m_waker = m_multi;
        }
    }
    ~HttpsTransfer()
    {
        if (!m_multi)
            return;
        if (m_cancel) {
            // From here on cancel() no longer reaches the handle it frees.
            const std::lock_guard guard(m_cancel->m_lock);
            m_cancel->m_waker = nullptr;
        }
        m_api.multi_remove_handle(m_multi, m_easy);
        m_api.multi_cleanup(m_multi);
    }

    // The transfer's result; CURLE_ABORTED_BY_CALLBACK when it was cancelled.
    CURLcode run()
    {
        if (!m_multi)
            return CURLE_FAILED_INIT;
        for (;;) {
            if (m_cancel && m_cancel->isCancelled())
                return CURLE_ABORTED_BY_CALLBACK;
            int running = 0;
            if (m_api.multi_perform(m_multi, &running) != CURLM_OK)
                return CURLE_FAILED_INIT;
            if (running == 0) {
                int left = 0;
                while (CURLMsg* msg = m_api.multi_info_read(m_multi, &left))
                    if (msg->msg == CURLMSG_DONE)
                        return msg->data.result;
                return CURLE_RECV_ERROR;
            }
            // Returns when a socket is ready, a time-out of libcurl is due
            // or cancel() woke it; the time-outs set on the transfer hold.
            if (m_api.multi_poll(m_multi, nullptr, 0, 1000, nullptr) != CURLM_OK)
                return CURLE_FAILED_INIT;
        }
    }

private:
    const CurlApi& m_api;
    CURL* m_easy;
    HttpsCancel* m_cancel;
    CURLM* m_multi = nullptr;
};

void HttpsCancel::cancel()
{
    m_cancelled = true;
    const std::lock_guard guard(m_lock);
    if (m_waker)
        if (const CurlApi* api = curlApi())
            api->multi_wakeup(static_cast<CURLM*>(m_waker));
}

HttpResponse httpsGet(const QString& url, long connectTimeoutSeconds, long totalTimeoutSeconds, qsizetype maxBody,
                      HttpsCancel* cancel)
{
    HttpResponse r;
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return r;
    if (cancel && cancel->isCancelled())
        return r;
    const CurlApi* api = curlReady();
    if (!api)
        return r;
    CURL* curl = api->easy_init();
    if (!curl)
        return r;
    Sink sink;
    sink.max = maxBody;
    const QByteArray u = url.toUtf8();
    api->easy_setopt(curl, CURLOPT_URL, u.constData());
    api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    api->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    api->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    api->easy_setopt(curl, CURLOPT_TIMEOUT, totalTimeoutSeconds);
    api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
#if CURL_AT_LEAST_VERSION(7, 87, 0)
    // The time-outs bound the name lookup too: a transfer given up while the
    // lookup hangs leaves the resolver thread to end on its own, where libcurl
    // would otherwise wait for it, far beyond both time-outs (or a cancel).
    api->easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
#endif
    api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    api->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    CURLcode rc = CURLE_FAILED_INIT;
    {
        HttpsTransfer transfer(*api, curl, cancel);
        rc = transfer.run();
    }
    long status = 0;
    api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    api->easy_cleanup(curl);
    if (rc != CURLE_OK || sink.overflow)
        return r;
    r.ok = true;
    r.status = status;
    r.body = sink.body;
    return r;
}

namespace {
struct RunningTransfer {
    QThread* thread;
    std::shared_ptr<HttpsCancel> cancel;
};
// The transfers of httpsGetAsync still running; main thread only.
QList<RunningTransfer>& runningTransfers()
{
    static QList<RunningTransfer> list;
    return list;
}
} // namespace

void httpsGetAsync(const QString& url, QObject* context, std::function<void(const HttpResponse&)> done,
                   long connectTimeoutSeconds, long totalTimeoutSeconds, qsizetype maxBody)
{
    if (!context)
        context = QCoreApplication::instance();
    curlReady();
    auto cancel = std::make_shared<HttpsCancel>();
    auto result = std::make_shared<HttpResponse>();
    QThread* thread = QThread::create(
        [=] { *result = httpsGet(url, connectTimeoutSeconds, totalTimeoutSeconds, maxBody, cancel.get()); });
    // Queued to the context's thread; dropped with the context, and for a
    // transfer that was broken off.
    QObject::connect(thread, &QThread::finished, context, [result, cancel, done = std::move(done)] {
        if (!cancel->isCancelled())
            done(*result);
    });
    QObject::connect(thread, &QThread::finished, thread, [thread] {
        runningTransfers().removeIf([thread](const RunningTransfer& t) { return t.thread == thread; });
        thread->deleteLater();
    });
    // Nothing of the transfer may outlive the application object.
    static const bool hooked = [] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, &cancelHttpsTransfers);
        return true;
    }();
    Q_UNUSED(hooked);
    runningTransfers().append({thread, cancel});
    thread->start();
}

void cancelHttpsTransfers()
{
    // Taken out first: the threads' finished handlers remove them too.
    const QList<RunningTransfer> transfers = std::exchange(runningTransfers(), {});
    for (const RunningTransfer& t : transfers)
        t.cancel->cancel();
    for (const RunningTransfer& t : transfers)
        t.thread->wait();
}
