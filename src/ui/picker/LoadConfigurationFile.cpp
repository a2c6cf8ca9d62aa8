#include "ui/picker/LoadConfigurationFile.h"

#include "common/Globals.h"
#include "diagnostics/ErrorContext.h"
#include "platform/Platform.h"
#include "ui/main/RecentConfigurations.h"
#include "ui/picker/ParseConfigurationFile.h"
#include "ui/picker/PickerPaths.h"

void LoadConfigurationFile(const QString &path)
{
    // A save of this file that a crash cut short is settled before its text is read.
    ErrorContext context(QStringLiteral("frmFileManager"), QStringLiteral("LoadConfigurationFile"),
                         QStringLiteral("Loading Configuration File"));
    for (const Status &report : Platform::fileSystem().settleUnfinishedSaves(path))
        context.check(report);
    globals().ConfigurationFileName = PickerPaths::fileName(path);
    ParseConfigurationFile(path);
    // A file that could not be read has nothing to be recalled for.
    if (Platform::fileSystem().fileExists(path))
        RecentConfigurations::remember(path);
}

bool isConfigurationFileName(const QString &path)
{
    return path.endsWith(QLatin1String(".bat"), Qt::CaseInsensitive);
}
