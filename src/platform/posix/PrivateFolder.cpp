#include "platform/posix/PrivateFolder.h"

#include "platform/UserFolder.h"
#include "platform/posix/PathWalk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder of that name in the held one, made 0700 if missing. It must be
// the user's; writes of others are shut out, and a private one is closed.
Result<Descriptor> ownFolder(int parent, const QByteArray &name, const QByteArray &path,
                             bool closeToAll)
{
    Result<Descriptor> result;
    if (::mkdirat(parent, name.constData(), 0700) != 0 && errno != EEXIST) {
        result.status = Status::fromErrno(errno);
        return result;
    }
    result.value = Descriptor(
        ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info;
    if (!result.value.isOpen() || ::fstat(result.value.get(), &info) != 0) {
        result.status = Status::fromErrno(errno);
        return result;
    }
    if (info.st_uid != ::geteuid()) {
        result.status = Status::failed(
            EPERM,
            QStringLiteral("The folder %1 belongs to another user").arg(QFile::decodeName(path)));
        return result;
    }
    // Made under a looser umask, or opened by hand.
    const mode_t open = closeToAll ? 077 : 022;
    if ((info.st_mode & open) != 0 &&
        ::fchmod(result.value.get(), info.st_mode & 0777 & ~open) != 0)
        result.status = Status::fromErrno(errno);
    return result;
}

} // namespace

QString privateFolderPath(const QString &name)
{
    const QString dataFolder = userDataFolderPath();
    return dataFolder.isEmpty() ? QString() : dataFolder + QLatin1Char('/') + name;
}

Result<Descriptor> openPrivateFolder(const QString &name)
{
    Result<Descriptor> result;
    const QString dataFolder = userDataFolderPath();
    if (dataFolder.isEmpty()) {
        result.status = Status::failed(ENOENT, QStringLiteral("The user has no data folder"));
        return result;
    }
    // The data home may be shared or reached through the user's own links;
    // whatever lies on the way, the two folders of the program's are the
    // user's alone.
    const QString dataHome = QDir::cleanPath(dataFolder + QLatin1String("/.."));
    QDir().mkpath(dataHome);
    const Result<Descriptor> home = PathWalk::openFolder(QFile::encodeName(dataHome));
    if (!home.isOk()) {
        result.status = home.status;
        return result;
    }
    const QByteArray program = QFile::encodeName(dataFolder);
    const Result<Descriptor> own =
        ownFolder(home.value.get(), QFile::encodeName(QDir(dataFolder).dirName()), program, false);
    if (!own.isOk())
        return {Descriptor(), own.status};
    return ownFolder(own.value.get(), QFile::encodeName(name),
                     program + '/' + QFile::encodeName(name), true);
}

bool onlyUserCanChange(const QString &folder)
{
    const Result<Descriptor> held =
        PathWalk::openFolder(QFile::encodeName(folder), PathWalk::Trust::WholePath);
    struct stat info;
    return held.isOk() && ::fstat(held.value.get(), &info) == 0 &&
           (info.st_uid == ::geteuid() || info.st_uid == 0) &&
           ((info.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (info.st_mode & S_ISVTX) != 0);
}
