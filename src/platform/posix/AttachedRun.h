#pragma once

#include "platform/ProcessLauncher.h"

#include <QStringList>

// Runs the program (the first word, a path) with the other words as its
// arguments, on this process's standard streams, and waits for it. SIGINT,
// SIGTERM and SIGHUP that reach this process meanwhile are passed on to the
// program, and the run then counts as interrupted; one this process ignores
// stays ignored by both.
FinishedRun runAndWait(const QStringList &words);
