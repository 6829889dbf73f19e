#include "https.h"

#include <QCoreApplication>
#include <QThread>

#include <curl/curl.h>
#include <memory>

namespace {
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

// libcurl's global set-up, once, on the thread that first asks for it
// (the main thread, before any transfer thread starts).
bool curlReady()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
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
    if (!curlReady())
        return r;
    CURL* curl = curl_easy_init();
    if (!curl)
        return r;
    Sink sink;
    sink.max = maxBody;
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, u.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
#if CURL_AT_LEAST_VERSION(7, 87, 0)
    // The time-outs bound the name lookup too: a transfer given up while the
    // lookup hangs leaves the resolver thread to end on its own, where libcurl
    // would otherwise wait for it, far beyond both time-outs.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (cancel) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, cancel);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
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
