#pragma once

#include "platform/Status.h"

// How a program that was waited for ended.
struct FinishedRun
{
    // Failed when the program could not be started.
    Status status;
    // Its exit status; on POSIX 128 + the signal that ended it.
    int exitCode = 0;
    // This program was told to stop while it waited, and stopped the run.
    bool interrupted = false;
};

class ProcessLauncher
{
public:
    virtual ~ProcessLauncher() = default;
    // Starts a command line as a new process with a window of its own and
    // returns without waiting for it.
    virtual Status start(const QString &commandLine) = 0;
    // Runs a command line on this program's own console, without a window
    // or a shell, and waits for it to end. Told to stop meanwhile (Ctrl+C,
    // the end of a session or job), this program stops the run and waits for
    // it to end.
    virtual FinishedRun runAttached(const QString &commandLine) = 0;
    // Fails, naming the limit and the length, for a line the system would
    // refuse to start for its length.
    virtual Status checkLength(const QString &commandLine) const = 0;
    // The most characters that one argument of a started program can hold;
    // a value longer than this can never run.
    virtual qsizetype longestArgument() const = 0;
};
