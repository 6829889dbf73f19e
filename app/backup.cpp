// Copies of the main database and the system dictionary, made with the online
// backup while the program holds them open.

#include "appcore.h"
#include "database.h"
#include "globals.h"
#include "modal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString kFailed = QStringLiteral("Failed to create backup database. Error: ");

// The live database files and the companions the engine keeps beside them;
// a backup written onto one of them would destroy what it copies.
bool isLiveFile(const QString& target)
{
    const QString canonical = QFileInfo(target).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    for (const auto& conn : {Globals::db, Globals::dbs, Globals::dbu}) {
        if (!conn || conn->path().isEmpty())
            continue;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            const QString live = QFileInfo(conn->path() + QLatin1String(suffix)).canonicalFilePath();
            if (!live.isEmpty() && live == canonical)
                return true;
        }
    }
    return false;
}

// Writes the copy under a temporary name beside the target and then renames
// it into place, so the chosen file holds either its old content or a whole
// copy, whatever it held before.
bool backupInto(Database& source, const QByteArray& key, const QString& target, QString* error)
{
    if (isLiveFile(target)) {
        *error = QStringLiteral("the chosen file is a database the program has open");
        return false;
    }
    const QFileInfo info(target);
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open()) {
        *error = temp.errorString();
        return false;
    }
    const QString tempPath = temp.fileName();
    temp.close();
    if (!source.backupTo(tempPath, key)) {
        *error = source.lastError();
        return false;
    }
    temp.setAutoRemove(false);
    // rename() replaces an existing target in one step.
    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(tempPath);
        return false;
    }
    return true;
}

} // namespace

namespace Globals {

QString BackupFileName(const QString& sourcePath, int nonReleaseVersion)
{
    const QString name = QFileInfo(sourcePath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)) + QStringLiteral("_v") + QString::number(nonReleaseVersion) +
           QStringLiteral(".db");
}

void BackupSQLiteDB()
{
    const int version = App::instance() ? App::instance()->NonReleaseVersion : 0;
    // The copies carry the key their sources are opened with.
    const QByteArray key = gStaging == QLatin1String("DEPLOYMENT") ? DatabaseKey() : QByteArray();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (const auto& source : {db, dbs}) {
        if (!source || !source->isOpen()) {
            PlainBox(kFailed + QStringLiteral("database is not open"));
            return;
        }
        const QString proposed = BackupFileName(source->path(), version);
        const QString target = modal().saveFileName(
            nullptr, QString(), folder.isEmpty() ? proposed : QDir(folder).filePath(proposed), QString());
        if (target.isEmpty())
            continue;
        QString error;
        if (!backupInto(*source, key, target, &error)) {
            PlainBox(kFailed + error);
            return;
        }
    }
    PlainBox(QStringLiteral("Backup finished!"));
}

} // namespace Globals
