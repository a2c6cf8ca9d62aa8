#pragma once

#include <QString>

// The standard streams of a program run from a console, a script or a job.
namespace Console {

// Writes the text as it is, and at once, so that it stays in order with the
// output of a program started on the same streams.
void writeOutput(const QString &text);
void writeError(const QString &text);

} // namespace Console
