// The quit figure of the start-up benchmark: the application starts as it
// does, its update check goes to a host that takes the connection and never
// answers, and the writer closes the start window. Reports (firstframe.h's
// line, read by vlm_bench_launch) the moment of the close; the launcher's
// "to exit" is then the time from the close until the process has ended.
//
//   vlm_bench_quit              with the hanging update check
//   vlm_bench_quit --no-check   the same without any check: the baseline
//
// The start window's own check goes to the maker's host of the build, which
// the benchmark machine may not reach; it is running (or over) as well.
#include "appcore.h"
#include "firstframe.h"
#include "registertools.h"
#include "updatecheck.h"
#include "vellumoryapplication.h"
#include "wstart.h"

#include <QTimer>

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A listening socket on the loopback that never accepts: the kernel completes
// the connection, and nothing ever answers on it.
int silentListener(quint16* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return -1;
    *port = ntohs(addr.sin_port);
    return fd;
}

bool connectionWaiting(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool check = !(argc > 1 && std::strcmp(argv[1], "--no-check") == 0);
    prepareApplication();
    VellumoryApplication qapp(argc, argv);
    App app;
    registerAllTools();
    if (!app.Opening())
        return 1;
    quint16 port = 0;
    const int listener = silentListener(&port);
    if (listener < 0) {
        std::perror("listen");
        return 1;
    }
    auto* start = new wStart;
    start->setAttribute(Qt::WA_DeleteOnClose);
    QTimer poll;
    auto closeStart = [start] {
        FirstFrame::reportNow();
        start->close();
    };
    FirstFrame::whenDrawn(start, [&] {
        if (!check) {
            QTimer::singleShot(200, start, closeStart);
            return;
        }
        UpdateCheck::run(QStringLiteral("127.0.0.1:%1").arg(port), start);
        // Closed once the transfer has reached the host and is waiting for
        // its answer.
        QObject::connect(&poll, &QTimer::timeout, start, [&] {
            if (!connectionWaiting(listener))
                return;
            poll.stop();
            QTimer::singleShot(200, start, closeStart);
        });
        poll.start(5);
    });
    start->show();
    const int rc = qapp.exec();
    app.Closing();
    ::close(listener);
    return rc;
}
