#include "ui/picker/LoadConfigurationFile.h"

#include "common/Globals.h"
#include "platform/Platform.h"
#include "ui/main/RecentConfigurations.h"
#include "ui/picker/ParseConfigurationFile.h"
#include "ui/picker/PickerPaths.h"

void LoadConfigurationFile(const QString &path)
{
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
