#pragma once

#include <QSysInfo>

// For the few expectations that are the system's own: its error texts, links
// and where it keeps a user's data.
inline bool windowsSystem()
{
    return QSysInfo::kernelType() == QLatin1String("winnt");
}
