#pragma once

#include <QLibrary>
#include <QSysInfo>

// For the few expectations that are the system's own: its error texts, links
// and where it keeps a user's data.
inline bool windowsSystem()
{
    return QSysInfo::kernelType() == QLatin1String("winnt");
}

// Wine's fonts are not Windows' own: text measures differently there, so a
// check of how captions fit says nothing about Windows.
inline bool underWine()
{
    return windowsSystem() &&
           QLibrary::resolve(QStringLiteral("ntdll"), "wine_get_version") != nullptr;
}
