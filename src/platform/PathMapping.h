#pragma once

#include <QString>
#include <QStringList>

// Paths arrive in the program's Windows form ("C:\temp", "folder\name.bat").
// On POSIX both separators divide path parts and the drive "C:" is the root
// volume, so such a path reaches the file it names. On Windows the path is
// taken as it stands, with '/' as its separator.
QString nativePath(const QString &path);

// The arguments of a started program, with each one that names an existing
// file in the program's Windows form (the Perl script "C:\app\Scrivlet.pl")
// given as the native path that the program can open. Options and every other
// argument stay as they are.
QStringList nativeFileArguments(const QStringList &arguments);
