#pragma once

#include "platform/ProcessLauncher.h"

#include <QStringList>

class PosixProcessLauncher : public ProcessLauncher
{
public:
    Status start(const QString &commandLine) override;
    Status checkLength(const QString &commandLine) const override;

    // The program as the search path knows it; a name not found exactly is
    // looked up ignoring case, as Windows would find it.
    static QString resolveProgram(const QString &program);
};
