#include "instancelock.h"

#include "applog.h"
#include "globals.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
const QByteArray kToFront("front\n");

// Opens the lock file and tries the lock: the descriptor when taken, -1 with
// `busy` set when another open lock holds it, -1 otherwise.
int tryLock(const QString& folder, bool& busy)
{
    busy = false;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(InstanceLock::lockFileName()));
    // Close-on-exec: a program started from here (the browser) must not
    // inherit the lock and keep it after this copy has ended.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        busy = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

InstanceLock::InstanceLock(QObject* parent) : QObject(parent) {}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString InstanceLock::lockFileName()
{
    return QStringLiteral("Vellumory.lock");
}

bool InstanceLock::claim(const QString& folder)
{
    if (m_fd >= 0 || folder.isEmpty() || !QDir().mkpath(folder))
        return true;
    bool busy = false;
    m_fd = tryLock(folder, busy);
    if (m_fd >= 0) {
        // For a person who looks into the folder: which process holds it.
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        if (::ftruncate(m_fd, 0) == 0)
            (void)!::write(m_fd, pid.constData(), size_t(pid.size()));
        listen(folder);
        return true;
    }
    if (!busy)
        return true;
    systemLog(QStringLiteral("Data folder is in use by another copy: QUIT"));
    askToFront(folder);
    Globals::MsgBox(QStringLiteral("Vellumory is already running."),
                    QStringLiteral("Another copy of Vellumory is working with the data in ") + QDir::toNativeSeparators(folder) +
                        QStringLiteral(". Please go on in that copy: two copies at once would overwrite each other's work."));
    return false;
}

bool InstanceLock::isHeld(const QString& folder)
{
    bool busy = false;
    const int fd = tryLock(folder, busy);
    if (fd >= 0)
        ::close(fd);
    return busy;
}

QString InstanceLock::serverName(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("vellumory-") + QString::fromLatin1(hash.toHex().left(24));
}

void InstanceLock::listen(const QString& folder)
{
    const QString name = serverName(folder);
    // Only the holder of the lock listens, so a name left over from a copy
    // that crashed is stale and may go.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->readAll().contains(kToFront.trimmed()))
                    return;
                systemLog(QStringLiteral("Another copy was started on this data folder"));
                emit otherCopyStarted();
                bringWindowsToFront();
            });
        }
    });
}

bool InstanceLock::askToFront(const QString& folder)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(folder));
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(kToFront);
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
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
