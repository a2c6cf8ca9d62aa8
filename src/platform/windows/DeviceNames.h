#pragma once

#include <QString>

// Whether the system takes the path's last name for a device rather than a
// file: "CON", "nul.bat", "COM1 .txt", "lpt9." and "con:x.bat" all open a
// device, in any folder. Where systems differ, the name counts as a device.
bool isDeviceName(const QString &path);
