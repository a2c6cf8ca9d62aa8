#pragma once

#include <QString>

// What the run log viewer reads out of a Scrivlet run log.
namespace RunLogStatus {

// The duration pattern that the viewer applies to a finished run's log.
extern const QString DurationPattern;

// The result of replacing the duration pattern by its first group
// (case-insensitive, global): the text between the last "Documentation
// generation took " that still has a full stop and a character after it and
// that full stop, or the whole log when there is no such sentence. Computed in
// one pass, because the pattern itself backtracks quadratically on big logs.
QString duration(const QString &log);

// The viewer's status line for a log as read, one line that always ends with
// the completion answer; an empty log counts as unreadable.
QString statusLine(const QString &log);

} // namespace RunLogStatus
