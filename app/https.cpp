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
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
};

template <typename F>
bool resolve(void* lib, const char* name, F& out)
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
            resolve(lib, "curl_easy_perform", table.easy_perform) &&
            resolve(lib, "curl_easy_getinfo", table.easy_getinfo) &&
            resolve(lib, "curl_easy_cleanup", table.easy_cleanup))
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

// Called by libcurl at least about once a second, also while it waits.
int checkCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* cancel = static_cast<const std::atomic_bool*>(user);
    return cancel->load() ? 1 : 0; // non-zero breaks the transfer off
}
} // namespace

HttpResponse httpsGet(const QString& url, long connectTimeoutSeconds, long totalTimeoutSeconds, qsizetype maxBody,
                      const std::atomic_bool* cancel)
{
    HttpResponse r;
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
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
    // would otherwise wait for it, far beyond both time-outs.
    api->easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
#endif
    api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    api->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (cancel) {
        api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
        api->easy_setopt(curl, CURLOPT_XFERINFODATA, cancel);
        api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode rc = api->easy_perform(curl);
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

void httpsGetAsync(const QString& url, QObject* context, std::function<void(const HttpResponse&)> done,
                   long connectTimeoutSeconds, long totalTimeoutSeconds, qsizetype maxBody)
{
    if (!context)
        context = QCoreApplication::instance();
    curlReady();
    auto cancel = std::make_shared<std::atomic_bool>(false);
    auto result = std::make_shared<HttpResponse>();
    QThread* thread = QThread::create([=] {
        *result = httpsGet(url, connectTimeoutSeconds, totalTimeoutSeconds, maxBody, cancel.get());
    });
    // Queued to the context's thread; dropped with the context.
    QObject::connect(thread, &QThread::finished, context, [result, done = std::move(done)] { done(*result); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Nothing of the transfer may outlive the application object.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, thread, [thread, cancel] {
            *cancel = true;
            thread->wait();
        });
    thread->start();
}
