#include "platform/posix/DescriptorIo.h"

#include "platform/posix/SaveSteps.h"

#include <QString>

#include <algorithm>
#include <cerrno>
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

} // namespace DescriptorIo
