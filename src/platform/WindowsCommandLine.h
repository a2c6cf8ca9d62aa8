#pragma once

#include <QStringList>

// Splits a command line into arguments the way the Windows C runtime does, so
// a started program sees the same arguments on every platform.
QStringList splitWindowsCommandLine(const QString &commandLine);
