#pragma once

#include "platform/Status.h"
#include "platform/posix/DescriptorIo.h"

#include <QByteArray>
#include <QList>

#include <optional>
#include <sys/stat.h>

// What a save that writes a file in place keeps, in the user's private
// folder, so that a crash in the middle can be told apart from anyone
// else's writing and settled later. While a record is kept, the save has not
// finished.
namespace UnfinishedSaves {

// A record kept for the length of one save; locked, so that nobody settles
// it while the save lives.
struct Record
{
    Descriptor folder;
    QByteArray name;
    Descriptor held;
};

// Keeps the record of a save of the file, its old text and its new one.
Result<Record> keep(const struct stat &file, const QByteArray &path, const QByteArray &oldText,
                    const QByteArray &newText);
// The save is over: its text, old or new, is whole in the file.
void drop(Record &record);

// Settles an earlier save of the open, locked file that never finished.
// Nothing when there was none; else the report of what was done.
std::optional<Status> settle(int fd, const struct stat &file);
// Settles every unfinished save, or only the one of the file a path names,
// and gives back a report of each.
QList<Status> settleAll(const QByteArray &onlyPath = QByteArray());

} // namespace UnfinishedSaves
