#pragma once

#include "platform/Status.h"

class ProcessLauncher
{
public:
    virtual ~ProcessLauncher() = default;
    // Starts a command line as a new process with a window of its own and
    // returns without waiting for it.
    virtual Status start(const QString &commandLine) = 0;
    // Fails, naming the limit and the length, for a line the system would
    // refuse to start for its length.
    virtual Status checkLength(const QString &commandLine) const = 0;
    // The most characters that one argument of a started program can hold;
    // a value longer than this can never run.
    virtual qsizetype longestArgument() const = 0;
};
