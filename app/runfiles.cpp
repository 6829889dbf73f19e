#include "runfiles.h"

#include "appcore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RunFiles {

namespace {

const QByteArray kRunPrefix("run-");
const QByteArray kLockName("lock");

struct Run {
    QString path;
    int lock = -1;        // the descriptor that holds the run's lock
    bool refused = false; // the temporary folder's file system gives no locks
};

// This run's folders by temporary folder: a test points the temporary
// folder elsewhere while the process runs. Removed at a normal exit; a quit
// ends the process without it and removes them as a closing step.
void remove(Run& run);

struct Runs {
    QHash<QString, Run> byTemp;
    void removeAll()
    {
        for (Run& run : byTemp)
            remove(run);
        byTemp.clear();
    }
    ~Runs() { removeAll(); }
};

Runs& runs()
{
    static Runs all;
    return all;
}

QString programFolderIn(const QString& temp)
{
    return QDir(temp).filePath(QStringLiteral("vellumory-") + QString::number(::getuid()));
}

// Whether a folder is one the program may read, clear or delete in: the
// user's own, that others cannot write (in a temporary folder that all
// users share, anyone may take the name first).
bool isOwn(const struct stat& st)
{
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool same(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The program's folder in the temporary folder, made where it is missing;
// empty when the name is taken by anything but a folder of the user's own.
QString programFolder(const QString& temp)
{
    const QString folder = programFolderIn(temp);
    const QByteArray name = QFile::encodeName(folder);
    ::mkdir(name.constData(), S_IRWXU);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 || !isOwn(st))
        return {};
    return folder;
}

// The folder opened for reading, where it is the user's own and no link,
// with the device of its file system; -1 otherwise.
int openOwnFolder(const QString& path, dev_t& device)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !isOwn(st))) {
        ::close(fd);
        return -1;
    }
    device = st.st_dev;
    return fd;
}

// Whether an open folder is where a mount starts. A folder bound from the
// same file system has its device; only this tells it (from Linux 5.8).
bool isMountRoot(int fd)
{
    struct statx st;
    return ::statx(fd, "", AT_EMPTY_PATH, 0, &st) == 0 && (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
           (st.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// A folder in an open folder, opened to clear what is in it, following no
// link; -1 where it is a mount or lies on another file system than the
// program's folder (a bind mount, a FUSE folder of the writer's): what is on
// it is never deleted, and the mount point, which cannot go, stays with it.
int openToClear(int dir, const char* name, dev_t device, struct stat& opened)
{
    const int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || opened.st_dev != device || isMountRoot(fd))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The names in an open folder, read whole before anything in it goes.
QList<QByteArray> namesIn(int dir)
{
    QList<QByteArray> names;
    const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* list = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!list) {
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(list)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(list);
    return names;
}

void removeEntry(int dir, const char* name, dev_t device);

// Deletes what is in an open folder, following no link at any depth (a
// link is deleted itself, never what it points at) and staying on the
// file system of the given device.
void removeContents(int dir, dev_t device)
{
    for (const QByteArray& name : namesIn(dir))
        removeEntry(dir, name.constData(), device);
}

// Deletes one entry of an open folder, a folder with what is in it. A
// folder is entered only when what was opened is what was listed (one
// swapped for a link between the two is left alone) and it is no mount.
void removeEntry(int dir, const char* name, dev_t device)
{
    struct stat listed;
    if (::fstatat(dir, name, &listed, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!S_ISDIR(listed.st_mode)) {
        ::unlinkat(dir, name, 0);
        return;
    }
    struct stat opened;
    const int fd = openToClear(dir, name, device, opened);
    if (fd < 0)
        return;
    if (same(opened, listed)) {
        removeContents(fd, device);
        ::unlinkat(dir, name, AT_REMOVEDIR);
    }
    ::close(fd);
}

// Whether the open lock file is still the one under the folder's name: a
// copy that took the folder for one of a run that had ended may have
// removed it between its making and its lock.
bool inPlace(int fd, const QByteArray& lockPath)
{
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::lstat(lockPath.constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

Run makeRun(const QString& temp)
{
    // A failed attempt removes what it made. One that failed because another
    // copy cleared or removed a folder at that very moment is followed by
    // another; a lock refused for any other reason (a file system that gives
    // no locks) ends the tries.
    QString base;
    Run made;
    for (int attempt = 0; attempt < 8 && !made.refused; ++attempt) {
        base = programFolder(temp);
        if (base.isEmpty())
            return made;
        QByteArray name = QFile::encodeName(QDir(base).filePath(QStringLiteral("run-XXXXXX")));
        if (!::mkdtemp(name.data())) {
            if (errno == ENOENT)
                continue; // the program's folder went as another run ended
            break;
        }
        const QByteArray lockPath = name + '/' + kLockName;
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            made.refused = !locked && errno != EWOULDBLOCK;
            if (locked && inPlace(fd, lockPath))
                return {QFile::decodeName(name), fd};
            if (inPlace(fd, lockPath))
                ::unlink(lockPath.constData());
            ::close(fd);
        }
        ::rmdir(name.constData());
    }
    // The program's folder goes too where this run has nothing in it.
    if (!base.isEmpty())
        ::rmdir(QFile::encodeName(base).constData());
    return made;
}

bool holds(const Run& run)
{
    return run.lock >= 0 && inPlace(run.lock, QFile::encodeName(run.path) + '/' + kLockName);
}

void remove(Run& run)
{
    if (run.lock < 0)
        return;
    // The lock is let go last, once nothing of the folder is left.
    const QFileInfo path(run.path);
    dev_t device;
    if (const int base = openOwnFolder(path.absolutePath(), device); base >= 0) {
        removeEntry(base, QFile::encodeName(path.fileName()).constData(), device);
        ::close(base);
    }
    ::close(run.lock);
    run.lock = -1;
    // The program's folder goes with the last run that used it.
    ::rmdir(QFile::encodeName(path.absolutePath()).constData());
}

} // namespace

QString folder()
{
    // Removed as the program ends: a quit ends the process without unwinding.
    static QPointer<App> removing;
    if (App* app = App::instance(); app && app != removing) {
        removing = app;
        app->atClosing(removeOwn);
    }
    const QString temp = QDir::tempPath();
    Run& run = runs().byTemp[temp];
    if (!run.refused && !holds(run)) {
        remove(run);
        run = makeRun(temp);
    }
    return run.lock >= 0 ? run.path : temp;
}

void clearEnded()
{
    const QString temp = QDir::tempPath();
    const QString base = programFolderIn(temp);
    dev_t device;
    const int dir = openOwnFolder(base, device);
    if (dir < 0)
        return;
    const QString own = runs().byTemp.value(temp).path;
    for (const QByteArray& name : namesIn(dir)) {
        if (!name.startsWith(kRunPrefix) || QDir(base).filePath(QFile::decodeName(name)) == own)
            continue;
        struct stat opened;
        const int folder = openToClear(dir, name.constData(), device, opened);
        if (folder < 0)
            continue;
        // The lock file inside the folder just opened: one swapped for a link
        // since it was listed is not followed.
        const int fd = ::openat(folder, kLockName.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            // No lock file: a run killed as it made its folder, or one making
            // it now. Only an empty folder goes; the run that is making it
            // then makes another.
            if (errno == ENOENT)
                ::unlinkat(dir, name.constData(), AT_REMOVEDIR);
        } else {
            // Its run still holds the lock: a running copy's files stay. A
            // folder that no longer has its name stays too.
            struct stat named;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                ::fstatat(dir, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same(opened, named)) {
                removeContents(folder, device);
                ::unlinkat(dir, name.constData(), AT_REMOVEDIR);
            }
            ::close(fd);
        }
        ::close(folder);
    }
    ::close(dir);
    ::rmdir(QFile::encodeName(base).constData());
}

void removeOwn()
{
    runs().removeAll();
}

} // namespace RunFiles
