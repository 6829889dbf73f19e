#include "paths.h"

#include "buildsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Paths {

QString dataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return QDir(base).filePath(QStringLiteral("Vellumory"));
}

QString resourcesFolder()
{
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
    return QDir::cleanPath(appDir + QStringLiteral("/resources"));
}

} // namespace Paths
