/*
 * Rewrites backslashes as slashes and drops a leading C: drive, so "C:\temp" gives "/temp" and
 * "c:" gives "/".
 */
#include "platform/PathMapping.h"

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
