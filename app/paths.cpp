/*
 * Finds the program's folders: the per-user data folder under the platform's generic data
 * location, made owner-only when missing, and the resources folder, taken from an environment
 * override or the first existing candidate near the executable or the install path.
 */
#include "paths.h"

#include "buildsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace Paths {

QString dataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return QDir(base).filePath(QStringLiteral("Vellumory"));
}

bool makeDataFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    // A name taken by a file or a dangling link fails here, before any folder is made; mkpath
    // makes only the parents.
    if (info.exists() || info.isSymLink() || !QDir().mkpath(info.absolutePath()))
        return false;
    // Made or not (another copy may have made it meanwhile): what counts is a
    // folder under the name.
    ::mkdir(QFile::encodeName(info.absoluteFilePath()).constData(), S_IRWXU);
    return QFileInfo(folder).isDir();
}

QString resourcesFolder()
{
    // A set override is returned as it is, without checking that it is a folder.
    const QString forced = qEnvironmentVariable("VELLUMORY_RESOURCES");
    if (!forced.isEmpty())
        return forced;
    const QString appDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {appDir + QStringLiteral("/resources"), appDir + QStringLiteral("/../resources"),
          appDir + QStringLiteral("/../share/vellumory"), QStringLiteral(VLM_INSTALL_SHARE_DIR)}) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    // With no candidate present, the folder beside the executable is returned though it does not
    // exist.
    return QDir::cleanPath(appDir + QStringLiteral("/resources"));
}

} // namespace Paths
