#include "platform/FolderEntries.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct DirectoryCloser
{
    void operator()(DIR *directory) const { closedir(directory); }
};

// The name as QFile::decodeName gives it: most names are ASCII, which is
// copied as it is, straight after the names before it.
void appendName(FolderListing &listing, const char *name, FolderEntry::Kind kind)
{
    const size_t length = strlen(name);
    bool ascii = true;
    for (size_t i = 0; i < length && ascii; ++i)
        ascii = static_cast<unsigned char>(name[i]) < 0x80;
    if (ascii)
        listing.append(QLatin1StringView(name, qsizetype(length)), kind);
    else
        listing.append(
            QStringView(QFile::decodeName(QByteArray::fromRawData(name, qsizetype(length)))), kind);
}

FolderEntry::Kind kindOf(mode_t mode, bool link)
{
    if (S_ISREG(mode))
        return FolderEntry::Kind::File;
    if (S_ISDIR(mode) && !link)
        return FolderEntry::Kind::Folder;
    return FolderEntry::Kind::Other;
}

} // namespace

Result<FolderListing> readFolderEntries(const QString &folder)
{
    Result<FolderListing> result;
    const int descriptor =
        open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        result.status = Status::fromErrno(errno);
        return result;
    }
    // A folder that may be read but not searched lists names whose files no
    // program can open; the walk counts it as unreadable.
    if (faccessat(descriptor, ".", X_OK, AT_EACCESS) != 0) {
        result.status = Status::fromErrno(errno);
        close(descriptor);
        return result;
    }
    const std::unique_ptr<DIR, DirectoryCloser> directory(fdopendir(descriptor));
    if (!directory) {
        result.status = Status::fromErrno(errno);
        close(descriptor);
        return result;
    }
    errno = 0;
    while (const dirent *entry = readdir(directory.get())) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        FolderEntry::Kind kind = FolderEntry::Kind::Other;
        // Most file systems tell the kind in the listing; links and the rest
        // need a look at the entry itself.
        if (entry->d_type == DT_REG) {
            kind = FolderEntry::Kind::File;
        } else if (entry->d_type == DT_DIR) {
            kind = FolderEntry::Kind::Folder;
        } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat own;
            if (fstatat(dirfd(directory.get()), name, &own, AT_SYMLINK_NOFOLLOW) == 0) {
                const bool link = S_ISLNK(own.st_mode);
                struct stat target;
                if (!link)
                    kind = kindOf(own.st_mode, false);
                else if (fstatat(dirfd(directory.get()), name, &target, 0) == 0)
                    kind = kindOf(target.st_mode, true);
            }
        }
        appendName(result.value, name, kind);
        errno = 0;
    }
    if (errno != 0)
        result.status = Status::fromErrno(errno);
    return result;
}
