/*
 * Picks where the user's program files and a temporary output folder go, falling back to a
 * per-user data folder that is created on demand.
 */
#include "platform/UserFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString userDataFolderPath()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return dataHome.isEmpty() ? QString() : dataHome + QLatin1String("/scrivlet-configurator");
}

namespace {

// Empty where the system names no data folder.
QString userDataFolder()
{
    const QString dataFolder = userDataFolderPath();
    if (dataFolder.isEmpty())
        return QString();
    // Made on demand; the path is returned whether or not the folder could be made.
    QDir().mkpath(dataFolder);
    return QDir::toNativeSeparators(dataFolder);
}

} // namespace

QString chooseUserFolder(const QString &programFolder, bool programFolderWritable)
{
    if (programFolderWritable)
        return programFolder;
    const QString dataFolder = userDataFolder();
    return dataFolder.isEmpty() ? programFolder : dataFolder;
}

QString existingTemporaryFolder(const QStringList &temporaryFolders)
{
    for (const QString &folder : temporaryFolders) {
        const QFileInfo info(folder);
        // A folder must be named, exist as a folder and be writable; the first that passes wins,
        // in list order.
        if (!folder.isEmpty() && info.isDir() && info.isWritable())
            return QDir::toNativeSeparators(folder);
    }
    return userDataFolder();
}
