#pragma once

#include <QString>

// Paths as the picker builds them. Windows-form paths join with a backslash;
// a path that is plainly POSIX ("/home/me") keeps its forward slashes.
namespace PickerPaths {

// The folder and a name in it, without doubling a separator that ends the folder.
QString join(const QString &folder, const QString &name);

// The folder that holds the named file, or empty when the path names no folder.
QString parentFolder(const QString &path);

// The name after the path's last separator; the whole path when it has none.
QString fileName(const QString &path);

// The drive that a path starts on, "D:" for "d:\docs", or empty when it has
// no colon.
QString driveOf(const QString &path);

// Whether the path ends in a separator.
bool endsWithSeparator(const QString &path);

} // namespace PickerPaths
