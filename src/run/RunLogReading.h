#pragma once

#include "diagnostics/ErrorContext.h"
#include "run/RunLogStatus.h"

#include <QString>

// Reads a whole run log as the viewer does, reporting a failed open or read
// as the viewer does; a log that cannot be read counts as empty.
RunLogStatus::Scanner readRunLogStatus(const QString &path);

// The context in which a failed open or read of a run log is reported.
ErrorContext runLogReadingContext(const QString &path);
