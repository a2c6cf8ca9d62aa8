#include "platform/posix/FileReplacement.h"

#include "platform/Waiting.h"
#include "platform/posix/DescriptorIo.h"
#include "platform/posix/PathWalk.h"
#include "platform/posix/SaveSteps.h"
#include "platform/posix/UnfinishedSaves.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace DescriptorIo;
using PathWalk::Place;
using SaveSteps::Step;

namespace {

// Opens the file for writing exactly as a plain open for output would, with
// the kernel's checks on files in shared folders, but without emptying it. A
// missing file is created.
int openForReplacing(const Place &place, bool &created)
{
    // The walk followed each link it trusted; one that turns up since is refused.
    // Read too where it may be, since a save in place keeps the old text.
    const int flags = O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW;
    const auto open = [&place](int mode) {
        const int fd = ::openat(place.folder.get(), place.name.constData(), mode, 0666);
        return fd >= 0 || errno != EACCES ? fd
                                          : ::openat(place.folder.get(), place.name.constData(),
                                                     (mode & ~O_RDWR) | O_WRONLY, 0666);
    };
    int fd = open(O_RDWR | flags | O_EXCL);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST)
        fd = open(O_RDWR | flags);
    return fd;
}

bool namesFile(int folder, const QByteArray &name, const struct stat &file)
{
    struct stat named;
    return ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           sameFile(named, file);
}

// Two saves of one file at once would interleave their writes; the second
// waits for the first, but not for ever, and the window answers meanwhile.
Status lockWithin(int fd, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A file system without locks still takes the save.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL)
            break;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Status::fromErrno(errno);
        if (deadline.hasExpired()) {
            Waiting::over();
            return Status::failed(EBUSY,
                                  QStringLiteral("Another program is saving the file just now"));
        }
        Waiting::pause(20, QStringLiteral("Waiting for another program to finish saving the "
                                          "file"));
    }
    Waiting::over();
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

// Temporary names carry this, and nothing without it is ever removed.
const QByteArray TemporaryMarker = ".scrivlet-save-";
constexpr int RandomLength = 6;

QByteArray temporaryPrefix(const QByteArray &name)
{
    // Shortened, so that the temporary name fits wherever the target's name fits.
    return '.' + QFile::encodeName(QFile::decodeName(name).left(64)) + TemporaryMarker;
}

// A save killed before its rename leaves its temporary file behind. Each save
// holds a lock on its own while it lives, so one that nobody holds is left
// over, and goes.
void removeLeftoverTemporaries(int folder, const QByteArray &prefix)
{
    for (const QByteArray &name : entryNames(folder)) {
        if (!name.startsWith(prefix) || name.size() != prefix.size() + RandomLength)
            continue;
        const int fd =
            ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            info.st_nlink == 1 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            namesFile(folder, name, info))
            ::unlinkat(folder, name.constData(), 0);
        ::close(fd);
    }
}

int createTemporary(int folder, const QByteArray &prefix, QByteArray &name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int at = 0; at < RandomLength; ++at)
            name += letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)];
        const int fd = ::openat(folder, name.constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A rename puts a new file in the old one's place. That is only the same as
// writing the old file when the name is the file's only one, and the new
// file can be given its owner, which needs the owner.
bool mayRenameOver(const Place &place, const struct stat &file)
{
    if (!namesFile(place.folder.get(), place.name, file) || file.st_nlink != 1)
        return false;
    const uid_t self = ::geteuid();
    return file.st_uid == self || self == 0;
}

enum class Renamed { Yes, NotHere };

// The new text goes into a temporary file beside the old one, which takes the
// old file's place once it is whole and has its owner, group, mode and
// attributes. Where the folder or the file refuses any step, the caller
// writes in place instead; a failed write is a failure of the save.
Result<Renamed> renameIntoPlace(const Place &place, int original, const struct stat &file,
                                const QByteArray &bytes)
{
    const int folder = place.folder.get();
    const QByteArray prefix = temporaryPrefix(place.name);
    removeLeftoverTemporaries(folder, prefix);
    QByteArray temporary;
    int fd = createTemporary(folder, prefix, temporary);
    if (fd < 0)
        return {Renamed::NotHere, Status::ok()};
    ::flock(fd, LOCK_EX);
    SaveSteps::mark(Step::BeforeWrite);
    Result<Renamed> result{Renamed::NotHere, writeAll(fd, bytes, Marked::Yes)};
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
    const bool unmoved = ::fstat(fd, &written) == 0 && namesFile(folder, temporary, written) &&
                         namesFile(folder, place.name, file);
    if (result.status.isOk() && kept && unmoved) {
        SaveSteps::mark(Step::BeforeRename);
        if (::renameat(folder, temporary.constData(), folder, place.name.constData()) == 0)
            result.value = Renamed::Yes;
    }
    if (result.value == Renamed::Yes) {
        syncFolder(folder);
        SaveSteps::mark(Step::AfterWrite);
    } else {
        ::unlinkat(folder, temporary.constData(), 0);
    }
    // The new text was synced before the rename; a close that fails after
    // that takes nothing from the file.
    ::close(fd);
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

// Writes the bytes over the file's old text and cuts what is left of it. A
// record of the save is kept meanwhile; a failed step puts the old text back
// at once, and a crash leaves the record to settle it later.
Status overwriteInPlace(int fd, const Place &place, const struct stat &file, bool created,
                        const QByteArray &bytes)
{
    Status status = claimRoom(fd, file, bytes.size());
    if (!status.isOk())
        return status;
    QByteArray oldText;
    UnfinishedSaves::Record record;
    if (!created) {
        const Result<QByteArray> read = readWhole(fd);
        Result<UnfinishedSaves::Record> kept =
            read.isOk() ? UnfinishedSaves::keep(file, place.path, read.value, bytes)
                        : Result<UnfinishedSaves::Record>{{}, read.status};
        if (!kept.isOk())
            return Status::failed(kept.status.number(),
                                  QStringLiteral("No copy of the old text could be kept, so it "
                                                 "was left as it was: ") +
                                      kept.status.description());
        oldText = read.value;
        record = std::move(kept.value);
    }
    SaveSteps::mark(Step::BeforeWrite);
    status = writeAll(fd, bytes, Marked::Yes);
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
    } else if (!created && !writeWhole(fd, oldText).isOk()) {
        // The record stays, to be settled later, and holds the old text.
        return Status::failed(status.number(),
                              status.description() +
                                  QStringLiteral("; the old text could not be put back yet"));
    }
    UnfinishedSaves::drop(record);
    return status;
}

// Opens and locks the file that the place names. A save that waited for the
// lock may find its file replaced by the save before it, and opens again.
int openLocked(const Place &place, bool &created, struct stat &file, Status &status)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        int fd = openForReplacing(place, created);
        if (fd < 0) {
            status = Status::fromErrno(errno);
            return -1;
        }
        status = regularFileStatus(fd);
        if (status.isOk())
            status = lockWithin(fd, 10000);
        if (status.isOk() && ::fstat(fd, &file) != 0)
            status = Status::fromErrno(errno);
        if (!status.isOk() || namesFile(place.folder.get(), place.name, file))
            return fd;
        ::close(fd);
    }
    status = Status::failed(EBUSY, QStringLiteral("The file kept being replaced while saving"));
    return -1;
}

} // namespace

Status replaceFileText(const QByteArray &named, const QByteArray &bytes)
{
    // Walked once and held: every later step is taken in the folder reached
    // now, whatever is renamed on the way afterwards.
    const Result<Place> walked = PathWalk::openPlace(named);
    if (!walked.isOk())
        return walked.status;
    const Place &place = walked.value;
    // Only a plain file is written: a pipe or a device that the path names is
    // refused before opening it could block or touch it.
    struct stat existing;
    if (::fstatat(place.folder.get(), place.name.constData(), &existing, 0) == 0 &&
        !S_ISREG(existing.st_mode))
        return S_ISDIR(existing.st_mode)
                   ? Status::fromErrno(EISDIR)
                   : Status::failed(EINVAL, QStringLiteral("Not a regular file"));
    bool created = false;
    struct stat file
    {};
    Status status;
    int fd = openLocked(place, created, file, status);
    if (fd < 0)
        return status;
    if (status.isOk()) {
        if (const std::optional<Status> earlier = UnfinishedSaves::settle(fd, file)) {
            ::close(fd);
            return *earlier;
        }
    }
    if (status.isOk() && mayRenameOver(place, file)) {
        const Result<Renamed> renamed = renameIntoPlace(place, fd, file, bytes);
        status = renamed.status;
        if (renamed.value == Renamed::Yes) {
            ::close(fd);
            return status;
        }
    }
    if (status.isOk())
        status = overwriteInPlace(fd, place, file, created, bytes);
    // Every success was synced first; a close that fails after that takes
    // nothing from the file.
    ::close(fd);
    // A file made for this save and never filled is taken away again.
    if (!status.isOk() && created && namesFile(place.folder.get(), place.name, file))
        ::unlinkat(place.folder.get(), place.name.constData(), 0);
    return status;
}
