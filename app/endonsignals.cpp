#include "endonsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kCount = int(std::size(kSignals));

// [0] is written by the handler, [1] read by the event loop.
int g_pair[2] = {-1, -1};

// What each signal did before the handlers, given back when they go; only
// the signals that got a handler are given back.
struct sigaction g_before[kCount];
bool g_handled[kCount] = {};

extern "C" void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pair has a byte waiting already.
    (void)!::write(g_pair[0], &byte, 1);
    errno = saved;
}

} // namespace

EndOnSignals::EndOnSignals(std::function<void()> end, QObject* parent) : QObject(parent), m_end(std::move(end))
{
    if (g_pair[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pair) != 0)
        return;
    m_notifier = new QSocketNotifier(qintptr(g_pair[1]), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndOnSignals::received);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kCount; ++i) {
        // A signal ignored when the program started (nohup, a background job
        // of a script) was asked to be kept away: it stays ignored.
        g_handled[i] = ::sigaction(kSignals[i], nullptr, &g_before[i]) == 0 && g_before[i].sa_handler != SIG_IGN &&
                       ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

EndOnSignals::~EndOnSignals()
{
    if (!m_notifier)
        return;
    for (int i = 0; i < kCount; ++i)
        if (std::exchange(g_handled[i], false))
            ::sigaction(kSignals[i], &g_before[i], nullptr);
    delete m_notifier;
    ::close(g_pair[0]);
    ::close(g_pair[1]);
    g_pair[0] = g_pair[1] = -1;
}

void EndOnSignals::received()
{
    char bytes[16];
    while (::read(g_pair[1], bytes, sizeof bytes) > 0) {
    }
    // A second signal while the end runs (it may store a kept text) is the
    // same request.
    if (m_ending)
        return;
    m_ending = true;
    m_end();
}
