#pragma once

#include "platform/Status.h"

class ProcessLauncher
{
public:
    virtual ~ProcessLauncher() = default;
    // Starts a command line as a new process with a window of its own and
    // returns without waiting for it.
    virtual Status start(const QString &commandLine) = 0;
};
