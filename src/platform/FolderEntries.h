#pragma once

#include "platform/Status.h"

#include <QList>
#include <QString>

// One name in a folder, as a walk that stays inside its tree sees it.
struct FolderEntry
{
    enum class Kind {
        File,   // a regular file, or a link to one
        Folder, // a folder itself, not a link to one
        Other   // a link to a folder, a link that leads nowhere, a device, a pipe
    };
    QString name;
    Kind kind = Kind::Other;
};

// The entries of a folder, hidden ones included, in no particular order. A
// folder that cannot be listed, or whose entries cannot be reached, fails.
Result<QList<FolderEntry>> readFolderEntries(const QString &folder);
