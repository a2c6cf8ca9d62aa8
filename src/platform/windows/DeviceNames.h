#pragma once

#include <QString>

// Whether the system takes the path's last name for a device rather than a
// file: "CON", "nul.bat", "COM1 .txt" and "lpt9." all open a device, in any
// folder.
bool isDeviceName(const QString &path);
