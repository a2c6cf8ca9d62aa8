#include "platform/windows/LongPaths.h"

#include "platform/windows/Win32Support.h"

#include <QDir>

#include <vector>

namespace {

// A folder's path must leave room for an 8.3 name in it.
constexpr qsizetype LongestPlainPath = MAX_PATH - 12;

QString fullPath(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    const DWORD length = ::GetFullPathNameW(wideText(native), 0, nullptr, nullptr);
    if (length == 0)
        return native;
    std::vector<wchar_t> full(length, L'\0');
    const DWORD written = ::GetFullPathNameW(wideText(native), length, full.data(), nullptr);
    return written > 0 && written < length ? fromWideText(full.data(), written) : native;
}

} // namespace

QString win32Path(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\?\\")) || native.startsWith(QLatin1String("\\\\.\\")))
        return native;
    // The "\\?\" form skips the system's own clean-up of the path (".." and
    // trailing dots and blanks), so it is done first, the same way.
    const QString full = fullPath(native);
    if (full.size() < LongestPlainPath)
        return native;
    if (full.startsWith(QLatin1String("\\\\")))
        return QStringLiteral("\\\\?\\UNC\\") + full.mid(2);
    if (full.size() >= 3 && full.at(1) == QLatin1Char(':'))
        return QStringLiteral("\\\\?\\") + full;
    return full;
}

QString displayPath(const QString &path)
{
    if (path.startsWith(QLatin1String("\\\\?\\UNC\\")))
        return QStringLiteral("\\\\") + path.mid(8);
    if (path.startsWith(QLatin1String("\\\\?\\")))
        return path.mid(4);
    return path;
}
