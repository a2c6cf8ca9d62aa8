/*
 * Keeps a file's old text in a private folder so that a save that writes over the file in place
 * can be undone. The copy is named by a hash of the path, so one path has at most one kept copy.
 * keep copies the file under a temporary name and gives it the final name only once it is whole
 * and synced. restore writes the copy back over an open descriptor, truncates and syncs the file,
 * then deletes the copy. restoreLeftover finds a copy left by an earlier save and restores it, and
 * always answers with a failure.
 */
#include "platform/posix/OldTextCopy.h"

#include "platform/posix/DescriptorIo.h"
#include "platform/posix/PrivateFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace DescriptorIo;

namespace OldTextCopy {

namespace {

const QLatin1String KeptCopies("unfinished-saves");

// The first 32 hex digits of the path's SHA-256, so the same path always gives the same name, and
// any path, whatever its bytes, gives a plain file name.
QByteArray keptCopyName(const QByteArray &path)
{
    return QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(32);
}

Result<QByteArray> keptCopyPath(const QByteArray &path)
{
    const Result<QString> folder = privateFolder(KeptCopies);
    // The folder's status travels with the path, so keep stops before copying when there is no
    // private folder.
    return {QFile::encodeName(folder.value) + '/' + keptCopyName(path), folder.status};
}

Status copyInto(const QByteArray &path, const struct stat &file, const QByteArray &copy)
{
    // mkostemp turns the six X's into a unique suffix and creates that file, so a partial copy
    // never holds the final name.
    QByteArray temporary = copy + ".XXXXXX";
    int to = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (to < 0)
        return Status::fromErrno(errno);
    // The fstat below checks that this is still the file the caller examined, so a file swapped in
    // meanwhile is never copied.
    int from = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat read;
    Status status = from < 0 ? Status::fromErrno(errno)
                    : ::fstat(from, &read) != 0 || !sameFile(read, file)
                        ? Status::failed(ESTALE, QStringLiteral("The file changed meanwhile"))
                        : copyBytes(from, to);
    if (from >= 0)
        ::close(from);
    if (status.isOk() && ::fsync(to) != 0)
        status = Status::fromErrno(errno);
    // Only a whole copy has the name that a later save looks for.
    if (status.isOk() && ::rename(temporary.constData(), copy.constData()) != 0)
        status = Status::fromErrno(errno);
    // On any failure the temporary file is removed, so no copy is left under either name.
    if (status.isOk())
        status = syncFolder(parentFolder(copy));
    else
        ::unlink(temporary.constData());
    closeDescriptor(to);
    return status;
}

} // namespace

// Copies from offset zero and then truncates to the copy's size, so longer text from the cut-short
// save is cut off. The copy is removed only after the fsync succeeds, so a failure leaves it in
// place for another try.
Status restore(int fd, const QByteArray &copy)
{
    const int from = ::open(copy.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0)
        return Status::fromErrno(errno);
    struct stat kept;
    Status status = ::fstat(from, &kept) == 0 ? Status::ok() : Status::fromErrno(errno);
    if (status.isOk() && ::lseek(fd, 0, SEEK_SET) != 0)
        status = Status::fromErrno(errno);
    if (status.isOk())
        status = copyBytes(from, fd);
    ::close(from);
    if (status.isOk() && ::ftruncate(fd, kept.st_size) != 0)
        status = Status::fromErrno(errno);
    if (status.isOk() && ::fsync(fd) != 0)
        status = Status::fromErrno(errno);
    if (status.isOk())
        ::unlink(copy.constData());
    return status;
}

Result<QByteArray> keep(const QByteArray &path, const struct stat &file)
{
    const Result<QByteArray> copy = keptCopyPath(path);
    if (!copy.isOk())
        return copy;
    return {copy.value, copyInto(path, file, copy.value)};
}

// lstat, so even a link under the hashed name counts as a leftover copy.
std::optional<Status> restoreLeftover(int fd, const QByteArray &path)
{
    const QString folder = privateFolderPath(KeptCopies);
    const QByteArray copy = QFile::encodeName(folder) + '/' + keptCopyName(path);
    struct stat info;
    if (folder.isEmpty() || ::lstat(copy.constData(), &info) != 0)
        return std::nullopt;
    const Status restored = restore(fd, copy);
    if (!restored.isOk())
        return Status::failed(restored.number(),
                              QStringLiteral("An earlier save of this file was cut short, and its "
                                             "old text, kept in %1, could not be put back: %2")
                                  .arg(QFile::decodeName(copy), restored.description()));
    // A successful restore is still a failure, with EAGAIN, so that the caller stops this save.
    return Status::failed(EAGAIN, QStringLiteral("An earlier save of this file was cut short; its "
                                                 "old text has been put back. Save again to "
                                                 "replace it"));
}

} // namespace OldTextCopy
