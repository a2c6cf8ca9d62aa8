#include "platform/UserFolder.h"

#include <QDir>
#include <QStandardPaths>

QString chooseUserFolder(const QString &programFolder, bool programFolderWritable)
{
    if (programFolderWritable)
        return programFolder;
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        return programFolder;
    const QString dataFolder = dataHome + QLatin1String("/scrivlet-configurator");
    QDir().mkpath(dataFolder);
    return QDir::toNativeSeparators(dataFolder);
}
