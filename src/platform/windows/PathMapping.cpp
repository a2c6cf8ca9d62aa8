#include "platform/PathMapping.h"

#include <QDir>

// Windows reaches a file by the program's own path form; only the separators
// change, to the ones the rest of the program compares with.
QString nativePath(const QString &path)
{
    return QDir::fromNativeSeparators(path);
}

QStringList nativeFileArguments(const QStringList &arguments)
{
    return arguments;
}
