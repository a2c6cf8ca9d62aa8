#pragma once

#include <QStringList>

// Does what the program's command line asks without the window: a run, a
// check or a printed command line of a configuration file, the help or the
// version. Returns the exit status.
int runWithoutWindow(const QStringList &arguments);
