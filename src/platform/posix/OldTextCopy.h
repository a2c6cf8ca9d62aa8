#pragma once

#include "platform/Status.h"

#include <QByteArray>

#include <optional>
#include <sys/stat.h>

// The old text of a file that a save writes over in place, kept in the
// user's private folder, since the file's own folder may be shared or closed.
// While a copy is kept, the save has not finished.
namespace OldTextCopy {

// Keeps a copy of the file's text; gives back where.
Result<QByteArray> keep(const QByteArray &path, const struct stat &file);
// Writes the kept text back over the file and drops the copy.
Status restore(int fd, const QByteArray &copy);
// A copy left by an earlier save of the path that never finished: the file
// may hold anything, so the old text goes back and the save is refused with
// word of it. Nothing when no copy is left.
std::optional<Status> restoreLeftover(int fd, const QByteArray &path);

} // namespace OldTextCopy
