#include "platform/posix/DescriptorIo.h"

#include "platform/posix/SaveSteps.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DescriptorIo {

Status writeAll(int fd, const QByteArray &bytes)
{
    constexpr qsizetype Stretch = 1024 * 1024;
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(std::min(left, Stretch)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Status::fromErrno(errno);
        }
        data += written;
        left -= written;
        if (left > 0)
            SaveSteps::mark(SaveSteps::Step::DuringWrite);
    }
    return Status::ok();
}

Status closeDescriptor(int &fd)
{
    if (fd < 0)
        return Status::fromErrno(EBADF);
    const int result = ::close(fd);
    fd = -1;
    return result == 0 ? Status::ok() : Status::fromErrno(errno);
}

Status regularFileStatus(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return Status::fromErrno(errno);
    if (S_ISDIR(info.st_mode))
        return Status::fromErrno(EISDIR);
    if (!S_ISREG(info.st_mode))
        return Status::failed(EINVAL, QStringLiteral("Not a regular file"));
    return Status::ok();
}

QByteArray parentFolder(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

Status syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Status::fromErrno(errno);
    const Status status = ::fsync(fd) == 0 ? Status::ok() : Status::fromErrno(errno);
    ::close(fd);
    return status;
}

Status copyBytes(int from, int to)
{
    QByteArray buffer(1024 * 1024, Qt::Uninitialized);
    while (true) {
        const ssize_t got = ::read(from, buffer.data(), size_t(buffer.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Status::fromErrno(errno);
        if (got == 0)
            return Status::ok();
        const Status wrote = writeAll(to, QByteArray::fromRawData(buffer.constData(), got));
        if (!wrote.isOk())
            return wrote;
    }
}

} // namespace DescriptorIo
