#pragma once

#include <QString>
#include <QStringList>

// Maps a path in Windows form to this system: "\" and "/" both separate, and a
// leading drive ("C:", any letter and case) stands for the root.
QString toLocalPath(const QString &windowsPath);

// The input folders of a "--i" value, as given: its parts between bars,
// empty ones left out.
QStringList splitInputFolders(const QString &value);
