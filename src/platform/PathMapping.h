#pragma once

#include <QString>

// Paths arrive in the program's Windows form ("C:\temp", "folder\name.bat").
// On POSIX both separators divide path parts and the drive "C:" is the root
// volume, so such a path reaches the file it names.
QString nativePath(const QString &path);
