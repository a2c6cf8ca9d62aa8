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
// The arguments and the environment together, each string with its null and
// its pointer, as the system counts them against ARG_MAX.
Status checkPosixTotal(const QStringList &arguments, const QList<QByteArray> &environment,
                       qsizetype totalLimit);

} // namespace CommandLineLimits
