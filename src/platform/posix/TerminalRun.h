#pragma once

#include "platform/Status.h"

#include <QStringList>

// Starts a terminal on a prepared run folder and waits, at most the given
// time, until the helper has taken the folder's argument file; the thread's
// events are handled meanwhile. A terminal that cannot start, ends first or
// never runs the helper fails the start; the terminal itself is left running
// either way.
Status startTerminalRun(const QString &terminal, const QStringList &arguments,
                        const QString &runFolder, int patienceMilliseconds);
