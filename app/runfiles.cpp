#include "runfiles.h"

#include "appcore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RunFiles {

namespace {

const QString kRunPattern = QStringLiteral("run-*");
const QByteArray kLockFile("/lock");

struct Run {
    QString path;
    int lock = -1; // the descriptor that holds the run's lock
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

// The program's folder in the temporary folder, made where it is missing;
// empty when the name is taken by anything but a folder of this user's that
// others cannot write (in a temporary folder that all users share).
QString programFolder(const QString& temp)
{
    const QString folder = programFolderIn(temp);
    const QByteArray name = QFile::encodeName(folder);
    ::mkdir(name.constData(), S_IRWXU);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return {};
    return folder;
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
    // Each failed attempt means another copy cleared or removed a folder at
    // that very moment; the next one starts afresh.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString base = programFolder(temp);
        if (base.isEmpty())
            return {};
        QByteArray name = QFile::encodeName(QDir(base).filePath(QStringLiteral("run-XXXXXX")));
        if (!::mkdtemp(name.data())) {
            if (errno == ENOENT)
                continue; // the program's folder went as another run ended
            return {};
        }
        const QByteArray lockPath = name + kLockFile;
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && inPlace(fd, lockPath))
            return {QFile::decodeName(name), fd};
        ::close(fd);
    }
    return {};
}

bool holds(const Run& run)
{
    return run.lock >= 0 && inPlace(run.lock, QFile::encodeName(run.path) + kLockFile);
}

void remove(Run& run)
{
    if (run.lock < 0)
        return;
    // The lock is let go last, once nothing of the folder is left.
    QDir(run.path).removeRecursively();
    ::close(run.lock);
    run.lock = -1;
    // The program's folder goes with the last run that used it.
    ::rmdir(QFile::encodeName(QFileInfo(run.path).absolutePath()).constData());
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
    if (!holds(run)) {
        remove(run);
        run = makeRun(temp);
    }
    return run.lock >= 0 ? run.path : temp;
}

void clearEnded()
{
    const QString temp = QDir::tempPath();
    const QString base = programFolderIn(temp);
    const QString own = runs().byTemp.value(temp).path;
    QDir dir(base);
    for (const QString& name : dir.entryList({kRunPattern}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden)) {
        const QString path = dir.filePath(name);
        if (path == own)
            continue;
        const QByteArray folder = QFile::encodeName(path);
        const int fd = ::open((folder + kLockFile).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            // No lock file: a run killed as it made its folder, or one making
            // it now. Only an empty folder goes; the run that is making it
            // then makes another.
            if (errno == ENOENT)
                ::rmdir(folder.constData());
            continue;
        }
        // Its run still holds the lock: a running copy's files stay.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QDir(path).removeRecursively();
        ::close(fd);
    }
    ::rmdir(QFile::encodeName(base).constData());
}

void removeOwn()
{
    runs().removeAll();
}

} // namespace RunFiles
