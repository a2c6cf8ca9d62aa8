/*
 * An owning Descriptor, plus DescriptorIo helpers that wrap POSIX calls and turn errno into a
 * Status. writeAll writes in pieces of at most 1 MiB and retries after EINTR. writeWhole builds on
 * writeAll by seeking to the start, then truncating and syncing. readWhole uses pread from offset
 * 0, so the descriptor's own offset is left alone.
 */
#include "platform/posix/DescriptorIo.h"

#include "platform/posix/SaveSteps.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept
{
    // Without this check, a self-move would close the descriptor and then keep its closed number.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int Descriptor::release()
{
    // Ownership passes to the caller, who must close the descriptor; this object then closes
    // nothing.
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

namespace DescriptorIo {

Status writeAll(int fd, const QByteArray &bytes, Marked marked)
{
    constexpr qsizetype Stretch = 1024 * 1024;
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A short write advances by what was written. A mark falls only between stretches: with
        // full writes, 2.5 MiB marks twice.
        const ssize_t written = ::write(fd, data, size_t(std::min(left, Stretch)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Status::fromErrno(errno);
        }
        data += written;
        left -= written;
        if (left > 0 && marked == Marked::Yes)
            SaveSteps::mark(SaveSteps::Step::DuringWrite);
    }
    return Status::ok();
}

Status closeDescriptor(int &fd)
{
    // A negative descriptor fails with EBADF before close is called.
    if (fd < 0)
        return Status::fromErrno(EBADF);
    const int result = ::close(fd);
    // Reset whatever close returns, so that the caller never closes the number twice.
    fd = -1;
    return result == 0 ? Status::ok() : Status::fromErrno(errno);
}

Status regularFileStatus(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return Status::fromErrno(errno);
    // A folder gives EISDIR; a pipe, device or socket gives EINVAL with a text.
    if (S_ISDIR(info.st_mode))
        return Status::fromErrno(EISDIR);
    if (!S_ISREG(info.st_mode))
        return Status::failed(EINVAL, QStringLiteral("Not a regular file"));
    return Status::ok();
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    // One file is one device and inode pair, whatever names it has.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

Status syncFolder(int folder)
{
    // fsync needs a descriptor on the folder itself; this one is closed whether or not the sync
    // worked.
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Status::fromErrno(errno);
    const Status status = ::fsync(fd) == 0 ? Status::ok() : Status::fromErrno(errno);
    ::close(fd);
    return status;
}

QList<QByteArray> entryNames(int folder)
{
    QList<QByteArray> names;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // On success fdopendir takes the descriptor and closedir closes it; on failure it is closed
    // here.
    DIR *entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return names;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(entries);
    return names;
}

Result<QByteArray> readWhole(int fd)
{
    Result<QByteArray> result;
    char buffer[65536];
    off_t offset = 0;
    while (true) {
        // EINTR is retried. Any other error returns its status with whatever was read so far.
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.status = Status::fromErrno(errno);
            return result;
        }
        // End of file: the bytes gathered so far are the whole text.
        if (got == 0)
            return result;
        result.value.append(buffer, got);
        offset += got;
    }
}

Status writeWhole(int fd, const QByteArray &bytes)
{
    // Any offset other than 0 counts as a failure.
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return Status::fromErrno(errno);
    Status status = writeAll(fd, bytes);
    // Cuts the old tail: 10 old bytes written over by 4 leave a 4-byte file. The sync runs only
    // after both steps succeed.
    if (status.isOk() && ::ftruncate(fd, off_t(bytes.size())) != 0)
        status = Status::fromErrno(errno);
    if (status.isOk() && ::fsync(fd) != 0)
        status = Status::fromErrno(errno);
    return status;
}

} // namespace DescriptorIo
