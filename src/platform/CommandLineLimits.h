#pragma once

#include "platform/Status.h"

#include <QStringList>

// How long a command line a system starts a program with. A longer one is
// refused by the system itself, so a run checks before it starts anything.
namespace CommandLineLimits {

// Windows takes a command line of at most 32,767 characters, the terminating
// null included.
constexpr qsizetype WindowsLine = 32767 - 1;

// Linux takes no single argument of MAX_ARG_STRLEN bytes or more (its
// terminating null included): 32 pages, 128 KiB with 4 KiB pages.
qsizetype posixArgument(qsizetype pageSize);

Status checkWindowsLine(const QString &commandLine);
// The arguments as they are handed to the system, in the file names' encoding.
Status checkPosixArguments(const QStringList &arguments, qsizetype argumentLimit);
// Room kept for what a terminal adds to the environment of the run it starts:
// its own variables (TERM, WINDOWID, COLORTERM, its version and the like) take
// a few hundred bytes, and a terminal server may hand on an environment a
// little larger than the configurator's.
constexpr qsizetype TerminalShare = 16 * 1024;

// The arguments and the environment together, each string with its null and
// its pointer, as the system counts them against ARG_MAX, with TerminalShare
// kept free. The first argument is the program's path, which counts twice:
// the system keeps the file name it was given as well.
Status checkPosixTotal(const QStringList &arguments, const QList<QByteArray> &environment,
                       qsizetype totalLimit);

} // namespace CommandLineLimits
