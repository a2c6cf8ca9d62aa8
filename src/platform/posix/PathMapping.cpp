/*
 * Maps paths written for drive C: onto this system. Backslashes become slashes and a leading c: or
 * C: is dropped, so "C:\data\a.txt" becomes "/data/a.txt" and "c:x" becomes "/x".
 */
#include "platform/PathMapping.h"

#include <QFileInfo>

QString nativePath(const QString &path)
{
    QString native = path;
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (native.size() >= 2 && native.at(1) == QLatin1Char(':') &&
        native.at(0).toLower() == QLatin1Char('c')) {
        native.remove(0, 2);
        if (!native.startsWith(QLatin1Char('/')))
            native.prepend(QLatin1Char('/'));
    }
    return native;
}

QStringList nativeFileArguments(const QStringList &arguments)
{
    QStringList mapped;
    mapped.reserve(arguments.size());
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1Char('-'))) {
            mapped << argument;
            continue;
        }
        const QString native = nativePath(argument);
        // The argument is swapped only when mapping changed it, the argument names nothing as
        // given, and the mapped path is an existing file.
        const bool namesFile =
            native != argument && !QFileInfo::exists(argument) && QFileInfo(native).isFile();
        mapped << (namesFile ? native : argument);
    }
    return mapped;
}
