/*
 * Lists a folder's entries, hidden and system ones included but not "." and "..", each with its
 * kind. A folder that is missing or unreadable fails at once with code 5 and the system's
 * access-denied text.
 */
#include "platform/FolderEntries.h"

#include <QDirIterator>
#include <QFileInfo>

Result<FolderListing> readFolderEntries(const QString &folder)
{
    Result<FolderListing> result;
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable()) {
        result.status = Status::failed(5, QStringLiteral("Access is denied."));
        return result;
    }
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        FolderEntry::Kind kind = FolderEntry::Kind::Other;
        // A link or junction that leads to a folder is Other, never Folder; a link to a file still
        // counts as File, since isFile() follows links.
        if (entry.isDir() && !entry.isSymLink() && !entry.isJunction())
            kind = FolderEntry::Kind::Folder;
        else if (entry.isFile())
            kind = FolderEntry::Kind::File;
        result.value.append(entry.fileName(), kind);
    }
    return result;
}
