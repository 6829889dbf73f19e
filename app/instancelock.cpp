#include "instancelock.h"

#include "appcore.h"
#include "applog.h"
#include "globals.h"
#include "paths.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const QByteArray kToFront("front\n");

// Opens the lock file and tries the lock: the descriptor when taken; -1 with
// `busy` set when another open lock holds it; -1 with `openError` set (an
// errno) when the file can be neither opened nor made; -1 with neither where
// the file system has no locks.
int tryLock(const QString& folder, bool& busy, int& openError)
{
    busy = false;
    openError = 0;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(InstanceLock::lockFileName()));
    // Close-on-exec: a program started from here (the browser) must not
    // inherit the lock and keep it after this copy has ended.
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        openError = errno;
        // A lock file the writer may read but not write (a run under another
        // user left it): a descriptor for reading takes the lock as well.
        if (openError == EACCES || openError == EPERM || openError == EROFS)
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        openError = 0;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        busy = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}
// The address of a local socket at this path; false when the path is too long.
bool socketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray file = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (file.isEmpty() || size_t(file.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, file.constData(), size_t(file.size()));
    return true;
}
} // namespace

InstanceLock::InstanceLock(QObject* parent) : QObject(parent)
{
}

InstanceLock::~InstanceLock()
{
    release();
}

void InstanceLock::release()
{
    delete m_accepting;
    m_accepting = nullptr;
    if (m_listener >= 0) {
        ::close(m_listener);
        ::unlink(m_socketFile.constData());
        m_listener = -1;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QString InstanceLock::lockFileName()
{
    return QStringLiteral("Vellumory.lock");
}

bool InstanceLock::claim(const QString& folder)
{
    if (m_fd >= 0 || folder.isEmpty() || !Paths::makeDataFolder(folder))
        return true;
    bool busy = false;
    int openError = 0;
    m_fd = tryLock(folder, busy, openError);
    if (m_fd >= 0) {
        // For a person who looks into the folder: which process holds it.
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        if (::ftruncate(m_fd, 0) == 0)
            (void)!::write(m_fd, pid.constData(), size_t(pid.size()));
        listen(folder);
        return true;
    }
    if (openError != 0) {
        // No file can be made in the folder: nothing the writer does could
        // be stored there either.
        systemLog(QStringLiteral("Data folder can't be written: QUIT"));
        App::tellFolderCannotBeWritten(folder, lockFileName() + QStringLiteral(": ") +
                                                   QString::fromLocal8Bit(strerror(openError)));
        return false;
    }
    if (!busy)
        return true;
    systemLog(QStringLiteral("Data folder is in use by another copy: QUIT"));
    askToFront(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    Globals::MsgBox(QStringLiteral("Vellumory is already running."),
                    QStringLiteral("Another copy of Vellumory is working with the data in ") + shown +
                        QStringLiteral(". Please go on in that copy: two copies at once would overwrite each "
                                       "other's work."),
                    {shown});
    return false;
}

bool InstanceLock::isHeld(const QString& folder)
{
    bool busy = false;
    int openError = 0;
    const int fd = tryLock(folder, busy, openError);
    if (fd >= 0)
        ::close(fd);
    return busy;
}

QString InstanceLock::serverName(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(),
                                                     QCryptographicHash::Sha256);
    return QStringLiteral("vellumory-") + QString::fromLatin1(hash.toHex().left(24));
}

QString InstanceLock::socketPath(const QString& folder)
{
    // The writer's runtime folder where there is one: the writer's alone, and
    // emptied when the session ends, so that a socket a killed copy left
    // behind goes with it. Elsewhere the temporary folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        const QString path = QDir(runtime).filePath(serverName(folder));
        if (size_t(QFile::encodeName(path).size()) < sizeof(sockaddr_un::sun_path))
            return path;
    }
    return QDir(QDir::tempPath()).filePath(serverName(folder));
}

void InstanceLock::listen(const QString& folder)
{
    const QString path = socketPath(folder);
    sockaddr_un address;
    if (!socketAddress(path, address))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // Only the holder of the lock listens, so a socket left over from a copy
    // that crashed is stale and may go. Only this user may connect: the mode
    // of the socket is that of the file bind() makes.
    ::unlink(address.sun_path);
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    m_listener = fd;
    m_socketFile = QByteArray(address.sun_path);
    m_accepting = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_accepting, &QSocketNotifier::activated, this, &InstanceLock::accept);
}

void InstanceLock::accept()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // Reads what the other copy sends until it closes; the request may
        // come in pieces.
        auto* reading = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        auto received = std::make_shared<QByteArray>();
        connect(reading, &QSocketNotifier::activated, this, [this, reading, received, fd] {
            char buf[256];
            ssize_t n;
            while ((n = ::read(fd, buf, sizeof buf)) > 0)
                received->append(buf, qsizetype(n));
            const bool ended = n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR);
            const bool asked = received->contains(kToFront.trimmed());
            if (!asked && !ended && received->size() < 4096)
                return;
            reading->setEnabled(false);
            reading->deleteLater();
            ::close(fd);
            if (!asked)
                return;
            systemLog(QStringLiteral("Another copy was started on this data folder"));
            emit otherCopyStarted();
            bringWindowsToFront();
        });
    }
}

bool InstanceLock::askToFront(const QString& folder)
{
    sockaddr_un address;
    if (!socketAddress(socketPath(folder), address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A copy that does not take the request within a second is not waited for.
    const timeval limit{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    bool sent = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (sent)
        sent = ::send(fd, kToFront.constData(), size_t(kToFront.size()), MSG_NOSIGNAL) == kToFront.size();
    ::close(fd);
    return sent;
}

void bringWindowsToFront()
{
    QWidget* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isWindow() || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        if (w->isMinimized())
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->raise();
        if (!main || w->objectName() == QLatin1String("wStart"))
            main = w;
    }
    if (QWidget* active = QApplication::activeModalWidget())
        main = active;
    if (main)
        main->activateWindow();
}
