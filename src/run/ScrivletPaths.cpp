#include "ScrivletPaths.h"

#include <QDir>
#include <QRegularExpression>

QString toLocalPath(const QString &windowsPath)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    QString path = windowsPath.trimmed();
    path.replace(u'\\', u'/');
    // A system with drives takes the path as it is; elsewhere drive C: is the root.
    if (drive.match(path).hasMatch() && !QDir::isAbsolutePath(path.left(2) + u'/'))
        path = u'/' + path.mid(2);
    return path.isEmpty() ? path : QDir::cleanPath(path);
}

QStringList splitInputFolders(const QString &value)
{
    return value.split(u'|', Qt::SkipEmptyParts);
}
