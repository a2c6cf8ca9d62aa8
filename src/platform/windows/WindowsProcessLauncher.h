#pragma once

#include "platform/ProcessLauncher.h"

class WindowsProcessLauncher : public ProcessLauncher
{
public:
    Status start(const QString &commandLine) override;
    FinishedRun runAttached(const QString &commandLine) override;
    Status checkLength(const QString &commandLine) const override;
    qsizetype longestArgument() const override;

    // The program file the line's first word names, found the way the system
    // finds a program to start (".exe" may be left off); empty if none.
    static QString resolveProgram(const QString &commandLine);
};
