#include "platform/posix/PrivateFolder.h"

#include "platform/UserFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString privateFolderPath(const QString &name)
{
    const QString dataFolder = userDataFolderPath();
    return dataFolder.isEmpty() ? QString() : dataFolder + QLatin1Char('/') + name;
}

Result<QString> privateFolder(const QString &name)
{
    const QString folder = privateFolderPath(name);
    if (folder.isEmpty())
        return {QString(), Status::failed(ENOENT, QStringLiteral("The user has no data folder"))};
    const QString parent = QFileInfo(folder).path();
    QDir().mkpath(parent);
    // Whoever could change the program's folder could swap this one.
    if (!onlyUserCanChange(parent))
        return {folder, Status::failed(EPERM, QStringLiteral("The folder %1 can be changed by "
                                                             "other users")
                                                  .arg(QDir::toNativeSeparators(parent)))};
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {folder, Status::fromErrno(errno)};
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {folder, Status::fromErrno(errno)};
    struct stat info;
    Status status = ::fstat(fd, &info) == 0 ? Status::ok() : Status::fromErrno(errno);
    if (status.isOk() && info.st_uid != ::geteuid())
        status = Status::failed(EPERM, QStringLiteral("The folder %1 belongs to another user")
                                           .arg(QDir::toNativeSeparators(folder)));
    // A folder made under a looser umask, or by hand, is closed again.
    if (status.isOk() && (info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
        status = Status::fromErrno(errno);
    ::close(fd);
    return {folder, status};
}

bool onlyUserCanChange(const QString &folder)
{
    struct stat info;
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    const uid_t self = ::geteuid();
    if (info.st_uid == self && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return true;
    return (info.st_uid == self || info.st_uid == 0) && (info.st_mode & S_ISVTX) != 0;
}
