#pragma once

#include "platform/Status.h"

#include <QList>
#include <QString>
#include <QStringView>

// One name in a folder, as a walk that stays inside its tree sees it.
struct FolderEntry
{
    enum class Kind {
        File,   // a regular file, or a link to one
        Folder, // a folder itself, not a link to one
        Other   // a link to a folder, a link that leads nowhere, a device, a pipe
    };
    // Where the name lies in its listing's names.
    qsizetype start = 0;
    qsizetype length = 0;
    Kind kind = Kind::Other;
};

// The entries of a folder, hidden ones included, in no particular order. The
// names lie one after another in one string: a folder of thousands of files
// costs a few allocations, not one per name.
struct FolderListing
{
    QString names;
    QList<FolderEntry> entries;

    QStringView name(const FolderEntry &entry) const
    {
        return QStringView(names).mid(entry.start, entry.length);
    }
    // A QStringView or a QLatin1StringView.
    template <typename Name>
    void append(Name name, FolderEntry::Kind kind)
    {
        entries.append(FolderEntry{names.size(), name.size(), kind});
        names.append(name);
    }
};

// A folder that cannot be listed, or whose entries cannot be reached, fails.
Result<FolderListing> readFolderEntries(const QString &folder);
