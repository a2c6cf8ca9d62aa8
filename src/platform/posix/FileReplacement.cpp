#include "platform/posix/FileReplacement.h"

#include "platform/posix/DescriptorIo.h"
#include "platform/posix/OldTextCopy.h"
#include "platform/posix/SaveSteps.h"
#include "platform/posix/TrustedLinks.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace DescriptorIo;
using SaveSteps::Step;

namespace {

// Opens the file for writing exactly as a plain open for output would, with
// the kernel's checks on files in shared folders, but without emptying it. A
// missing file is created.
int openForReplacing(const QByteArray &path, bool &created)
{
    // Links were followed before, each checked; one that turns up since is refused.
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(path.constData(), flags | O_EXCL, 0666);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST)
        fd = ::open(path.constData(), flags, 0666);
    return fd;
}

bool namesFile(const QByteArray &path, const struct stat &file)
{
    struct stat named;
    return ::lstat(path.constData(), &named) == 0 && sameFile(named, file);
}

// Two saves of one file at once would interleave their writes; the second
// waits for the first, but not for ever.
Status lockWithin(int fd, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A file system without locks still takes the save.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL)
            return Status::ok();
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Status::fromErrno(errno);
        if (deadline.hasExpired())
            return Status::failed(EWOULDBLOCK,
                                  QStringLiteral("Another program is saving the file just now"));
        QThread::msleep(20);
    }
    return Status::ok();
}

std::optional<QList<QByteArray>> attributeNames(int fd)
{
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0 && (errno == ENOTSUP || errno == ENOSYS))
        return QList<QByteArray>();
    if (size < 0)
        return std::nullopt;
    QByteArray names(size, '\0');
    const ssize_t got = ::flistxattr(fd, names.data(), size_t(names.size()));
    if (got < 0)
        return std::nullopt;
    names.truncate(got);
    QList<QByteArray> list = names.split('\0');
    list.removeAll(QByteArray());
    return list;
}

// The new file takes the old one's extended attributes, its access control
// list among them, and sheds any it inherited that the old one lacks.
bool copyAttributes(int from, int to)
{
    const std::optional<QList<QByteArray>> wanted = attributeNames(from);
    const std::optional<QList<QByteArray>> inherited = attributeNames(to);
    if (!wanted || !inherited)
        return false;
    for (const QByteArray &name : *inherited) {
        if (!wanted->contains(name) && ::fremovexattr(to, name.constData()) != 0)
            return false;
    }
    for (const QByteArray &name : *wanted) {
        QByteArray value(::fgetxattr(from, name.constData(), nullptr, 0), '\0');
        const ssize_t size =
            ::fgetxattr(from, name.constData(), value.data(), size_t(value.size()));
        if (size < 0)
            return false;
        value.truncate(size);
        QByteArray present(size, '\0');
        // A label the new file has already needs no right to relabel it.
        if (::fgetxattr(to, name.constData(), present.data(), size_t(size)) == size &&
            present == value)
            continue;
        if (::fsetxattr(to, name.constData(), value.constData(), size_t(size), 0) != 0)
            return false;
    }
    return true;
}

// A save killed before its rename leaves its temporary file behind. Each save
// holds a lock on its own while it lives, so one that nobody holds is left
// over, and goes.
void removeLeftoverTemporaries(const QString &folder, const QString &prefix)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
            continue;
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            info.st_nlink == 1 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && namesFile(path, info))
            ::unlink(path.constData());
        ::close(fd);
    }
}

// A rename puts a new file in the old one's place. That is only the same as
// writing the old file when the path names the file itself rather than a link
// to it, no other name shares it, and the new file can be given its owner,
// which needs the owner.
bool mayRenameOver(const QByteArray &path, const struct stat &file)
{
    if (!namesFile(path, file) || file.st_nlink != 1)
        return false;
    const uid_t self = ::geteuid();
    return file.st_uid == self || self == 0;
}

enum class Renamed { Yes, NotHere };

// The new text goes into a temporary file beside the old one, which takes the
// old file's place once it is whole and has its owner, group, mode and
// attributes. Where the folder or the file refuses any step, the caller
// writes in place instead; a failed write is a failure of the save.
Result<Renamed> renameIntoPlace(const QByteArray &path, int original, const struct stat &file,
                                const QByteArray &bytes)
{
    const QFileInfo info(QFile::decodeName(path));
    // Shortened, so that the temporary name fits wherever the target's name fits.
    const QString prefix = QLatin1Char('.') + info.fileName().left(64) + QLatin1Char('.');
    removeLeftoverTemporaries(info.absolutePath(), prefix);
    QByteArray temporary = QFile::encodeName(info.absolutePath() + QLatin1Char('/') + prefix +
                                             QLatin1String("XXXXXX"));
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return {Renamed::NotHere, Status::ok()};
    ::flock(fd, LOCK_EX);
    SaveSteps::mark(Step::BeforeWrite);
    Result<Renamed> result{Renamed::NotHere, writeAll(fd, bytes)};
    const uid_t owner = ::geteuid() == 0 ? file.st_uid : uid_t(-1);
    const bool kept = ::fchown(fd, owner, file.st_gid) == 0 &&
                      ::fchmod(fd, file.st_mode & 07777) == 0 && copyAttributes(original, fd);
    if (result.status.isOk()) {
        SaveSteps::mark(Step::BeforeSync);
        if (::fsync(fd) != 0)
            result.status = Status::fromErrno(errno);
    }
    // Whoever else may write the folder could swap either name meanwhile.
    struct stat written;
    const bool unmoved =
        ::fstat(fd, &written) == 0 && namesFile(temporary, written) && namesFile(path, file);
    if (result.status.isOk() && kept && unmoved) {
        SaveSteps::mark(Step::BeforeRename);
        if (::rename(temporary.constData(), path.constData()) == 0)
            result.value = Renamed::Yes;
    }
    if (result.value == Renamed::Yes) {
        syncFolder(QFile::encodeName(info.absolutePath()));
        SaveSteps::mark(Step::AfterWrite);
    } else {
        ::unlink(temporary.constData());
    }
    const Status closed = closeDescriptor(fd);
    if (result.status.isOk())
        result.status = closed;
    return result;
}

// Room for the new text is claimed before the first old byte is written over,
// and where that fails the file keeps its length.
Status claimRoom(int fd, const struct stat &file, qint64 size)
{
    if (size <= file.st_size)
        return Status::ok();
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0)
        return Status::ok();
    const int error = errno;
    if (error != EOPNOTSUPP && error != ENOSYS) {
        // Gives back what was claimed beyond the end.
        ::ftruncate(fd, file.st_size);
        return Status::fromErrno(error);
    }
    // No claiming here (ext2, for one): the free room is counted instead, with
    // a margin for the blocks that index the new ones.
    struct statvfs volume;
    if (::fstatvfs(fd, &volume) != 0)
        return Status::ok();
    const qint64 blocks = ::geteuid() == 0 ? qint64(volume.f_bfree) : qint64(volume.f_bavail);
    const qint64 growth = size - qint64(file.st_blocks) * 512;
    const qint64 needed = growth + growth / 64 + 4 * qint64(volume.f_frsize);
    return blocks * qint64(volume.f_frsize) >= needed ? Status::ok() : Status::fromErrno(ENOSPC);
}

// Writes the bytes over the file's old text and cuts what is left of it. The
// old text is kept aside meanwhile and put back if any step fails; if the
// program dies, the next save of the file finds it.
Status overwriteInPlace(int fd, const QByteArray &path, const struct stat &file, bool created,
                        const QByteArray &bytes)
{
    Status status = claimRoom(fd, file, bytes.size());
    if (!status.isOk())
        return status;
    QByteArray copy;
    if (!created) {
        const Result<QByteArray> kept = OldTextCopy::keep(path, file);
        if (!kept.isOk())
            return Status::failed(kept.status.number(),
                                  QStringLiteral("No copy of the old text could be kept, so it "
                                                 "was left as it was: ") +
                                      kept.status.description());
        copy = kept.value;
    }
    SaveSteps::mark(Step::BeforeWrite);
    status = writeAll(fd, bytes);
    if (status.isOk()) {
        SaveSteps::mark(Step::BeforeTruncate);
        if (::ftruncate(fd, off_t(bytes.size())) != 0)
            status = Status::fromErrno(errno);
    }
    if (status.isOk()) {
        SaveSteps::mark(Step::BeforeSync);
        if (::fsync(fd) != 0)
            status = Status::fromErrno(errno);
    }
    if (status.isOk()) {
        SaveSteps::mark(Step::AfterWrite);
        if (!copy.isEmpty())
            ::unlink(copy.constData());
    } else if (!copy.isEmpty() && !OldTextCopy::restore(fd, copy).isOk()) {
        return Status::failed(status.number(), status.description() +
                                                   QStringLiteral("; the old text is kept in ") +
                                                   QFile::decodeName(copy));
    }
    return status;
}

// Opens and locks the file that the path names. A save that waited for the
// lock may find its file replaced by the save before it, and opens again.
int openLocked(const QByteArray &path, bool &created, struct stat &file, Status &status)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        int fd = openForReplacing(path, created);
        if (fd < 0) {
            status = Status::fromErrno(errno);
            return -1;
        }
        status = regularFileStatus(fd);
        if (status.isOk())
            status = lockWithin(fd, 10000);
        if (status.isOk() && ::fstat(fd, &file) != 0)
            status = Status::fromErrno(errno);
        if (!status.isOk() || namesFile(path, file))
            return fd;
        ::close(fd);
    }
    status = Status::failed(EBUSY, QStringLiteral("The file kept being replaced while saving"));
    return -1;
}

} // namespace

Status replaceFileText(const QByteArray &named, const QByteArray &bytes)
{
    const Result<QByteArray> followed = followTrustedLinks(named);
    if (!followed.isOk())
        return followed.status;
    const QByteArray path =
        QFile::encodeName(QFileInfo(QFile::decodeName(followed.value)).absoluteFilePath());
    // Only a plain file is written: a pipe or a device that the path names is
    // refused before opening it could block or touch it.
    struct stat existing;
    if (::stat(path.constData(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return S_ISDIR(existing.st_mode)
                   ? Status::fromErrno(EISDIR)
                   : Status::failed(EINVAL, QStringLiteral("Not a regular file"));
    bool created = false;
    struct stat file;
    Status status;
    int fd = openLocked(path, created, file, status);
    if (fd < 0)
        return status;
    if (status.isOk()) {
        if (const std::optional<Status> earlier = OldTextCopy::restoreLeftover(fd, path)) {
            closeDescriptor(fd);
            return *earlier;
        }
    }
    if (status.isOk() && mayRenameOver(path, file)) {
        const Result<Renamed> renamed = renameIntoPlace(path, fd, file, bytes);
        status = renamed.status;
        if (renamed.value == Renamed::Yes) {
            closeDescriptor(fd);
            return status;
        }
    }
    if (status.isOk())
        status = overwriteInPlace(fd, path, file, created, bytes);
    const Status closed = closeDescriptor(fd);
    if (status.isOk())
        status = closed;
    // A file made for this save and never filled is taken away again.
    if (!status.isOk() && created)
        ::unlink(path.constData());
    return status;
}
