/*
 * Pure string helpers for the picker's paths: none of them touches the file system, and each
 * treats either slash as a separator.
 */
#include "ui/picker/PickerPaths.h"

namespace PickerPaths {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool isPosixPath(const QString &path)
{
    // "/home/me" counts as POSIX, while "/x\y" and "C:\x" do not, so those join with a backslash.
    return path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1Char('\\'));
}

} // namespace

bool endsWithSeparator(const QString &path)
{
    return !path.isEmpty() && isSeparator(path.back());
}

QString join(const QString &folder, const QString &name)
{
    if (endsWithSeparator(folder))
        return folder + name;
    // "C:\docs" and "a" give "C:\docs\a", "/home" and "a" give "/home/a", and "C:\" and "a" give
    // "C:\a".
    return folder + (isPosixPath(folder) ? QLatin1Char('/') : QLatin1Char('\\')) + name;
}

QString parentFolder(const QString &path)
{
    // Scans back to the last separator; last is -1 when there is none.
    qsizetype last = path.size() - 1;
    while (last >= 0 && !isSeparator(path.at(last)))
        --last;
    if (last < 0)
        return QString();
    // The separator of a root ("C:\", "/") stays.
    if (last == 0 || (last == 2 && path.at(1) == QLatin1Char(':')))
        return path.left(last + 1);
    // "C:\a\b" gives "C:\a", while "C:\x" and "/x" keep their roots "C:\" and "/"; "name" alone
    // gives an empty result.
    return path.left(last);
}

QString fileName(const QString &path)
{
    qsizetype last = path.size() - 1;
    while (last >= 0 && !isSeparator(path.at(last)))
        --last;
    // With no separator, last is -1 and mid(0) returns the whole path.
    return path.mid(last + 1);
}

QString driveOf(const QString &path)
{
    const qsizetype colon = path.indexOf(QLatin1Char(':'));
    // The first colon counts wherever it is: "d:\docs" gives "D:", and so does any text before a
    // colon, such as "x:y" giving "X:".
    return colon < 0 ? QString() : path.left(colon).toUpper() + QLatin1Char(':');
}

} // namespace PickerPaths
