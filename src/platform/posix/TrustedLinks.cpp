#include "platform/posix/TrustedLinks.h"

#include "platform/posix/DescriptorIo.h"

#include <QString>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using DescriptorIo::parentFolder;

namespace {

// The kernel follows a link that a stranger put in a sticky, world-writable
// folder only for its maker or the folder's owner. A team's group folder, or
// any folder that others can write, is as open to a planted link, so the
// same rule holds for all of them here.
bool mayFollow(const struct stat &link, const struct stat &folder)
{
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return true;
    return link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

} // namespace

// Each link is read through a descriptor of its own, so the link that was
// checked is the link that is followed.
Result<QByteArray> followTrustedLinks(QByteArray path)
{
    for (int hop = 0; hop < 40; ++hop) {
        const int fd = ::open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        // A missing name or a folder that cannot be searched: opening it reports that.
        if (fd < 0)
            return {path, Status::ok()};
        struct stat link, folder;
        if (::fstat(fd, &link) != 0 || !S_ISLNK(link.st_mode)) {
            ::close(fd);
            return {path, Status::ok()};
        }
        const QByteArray parent = parentFolder(path);
        if (::stat(parent.constData(), &folder) != 0 || !mayFollow(link, folder)) {
            ::close(fd);
            return {path, Status::failed(EACCES, QStringLiteral("Permission denied: the name is a "
                                                                "link that another user put in a "
                                                                "folder others can write"))};
        }
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlinkat(fd, "", target.data(), size_t(target.size()));
        const int error = errno;
        ::close(fd);
        if (length < 0 || length >= target.size())
            return {path, Status::fromErrno(length < 0 ? error : ENAMETOOLONG)};
        target.truncate(length);
        path = target.startsWith('/') ? target : parent + '/' + target;
    }
    return {path, Status::fromErrno(ELOOP)};
}
