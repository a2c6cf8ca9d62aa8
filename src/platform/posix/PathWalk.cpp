#include "platform/posix/PathWalk.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PathWalk {

namespace {

bool byUserOrRoot(const struct stat &info)
{
    return info.st_uid == ::geteuid() || info.st_uid == 0;
}

bool othersCanWrite(const struct stat &folder)
{
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// The kernel follows a stranger's link in a sticky, world-writable folder
// only for its maker or the folder's owner. A team's group folder, or a
// folder that another user owns, is as open to a planted link, and a folder
// of hers inside a shared one is hers to fill: only a link of the user's or
// root's is followed there.
bool mayFollow(const struct stat &link, const struct stat &folder)
{
    return byUserOrRoot(link) || (byUserOrRoot(folder) && !othersCanWrite(folder));
}

// Nobody else can rename, remove or plant the entry: the folder is the
// user's or root's and closed to others, or sticky and the entry is theirs.
bool entryIsSafe(const struct stat &entry, const struct stat &folder)
{
    if (!byUserOrRoot(folder))
        return false;
    return !othersCanWrite(folder) || ((folder.st_mode & S_ISVTX) != 0 && byUserOrRoot(entry));
}

Status refusal(const QString &description)
{
    return Status::failed(EACCES, QStringLiteral("Permission denied: ") + description);
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

struct Walked
{
    Descriptor folder;
    QByteArray name;
    QByteArray path;
    Status status;
};

// Walks to the folder of the last name, or through it where the whole path is
// a folder's.
Walked walk(const QByteArray &path, Trust trust, bool stopAtLastName)
{
    Walked walked;
    QList<QByteArray> left = path.split('/');
    const bool absolute = path.startsWith('/');
    walked.folder = Descriptor(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    walked.path = absolute ? QByteArray("/") : QFile::encodeName(QDir::currentPath());
    if (!walked.folder.isOpen()) {
        walked.status = Status::fromErrno(errno);
        return walked;
    }
    int links = 0;
    while (!left.isEmpty()) {
        const QByteArray name = left.takeFirst();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            // Going up leaves what was checked on the way down.
            if (trust == Trust::WholePath) {
                walked.status = refusal(QStringLiteral("%1 climbs out of a folder with \"..\"")
                                            .arg(QFile::decodeName(path)));
                return walked;
            }
            walked.folder =
                Descriptor(::openat(walked.folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            walked.path = joined(walked.path, name);
            if (!walked.folder.isOpen()) {
                walked.status = Status::fromErrno(errno);
                return walked;
            }
            continue;
        }
        bool last = true;
        for (const QByteArray &next : std::as_const(left))
            last = last && (next.isEmpty() || next == ".");
        Descriptor entry(
            ::openat(walked.folder.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!entry.isOpen() && errno == ENOENT && last && stopAtLastName) {
            walked.name = name;
            return walked;
        }
        struct stat info, folder;
        if (!entry.isOpen() || ::fstat(entry.get(), &info) != 0 ||
            ::fstat(walked.folder.get(), &folder) != 0) {
            walked.status = Status::fromErrno(errno);
            return walked;
        }
        const QByteArray named = joined(walked.path, name);
        if (trust == Trust::WholePath && !entryIsSafe(info, folder)) {
            walked.status = refusal(QStringLiteral("the folder %1 can be changed by other users")
                                        .arg(QFile::decodeName(walked.path)));
            return walked;
        }
        if (S_ISLNK(info.st_mode)) {
            if (!mayFollow(info, folder)) {
                walked.status = refusal(QStringLiteral("%1 is a link that another user put in a "
                                                       "folder that others can write or own")
                                            .arg(QFile::decodeName(named)));
                return walked;
            }
            if (++links > 40) {
                walked.status = Status::fromErrno(ELOOP);
                return walked;
            }
            // Read through the descriptor, so the link judged is the link followed.
            QByteArray target(PATH_MAX, '\0');
            const ssize_t length =
                ::readlinkat(entry.get(), "", target.data(), size_t(target.size()));
            if (length <= 0 || length >= target.size()) {
                walked.status = Status::fromErrno(length < 0 ? errno : ENAMETOOLONG);
                return walked;
            }
            target.truncate(length);
            left = target.split('/') + left;
            if (target.startsWith('/')) {
                walked.folder = Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                walked.path = "/";
            }
            continue;
        }
        if (last && stopAtLastName) {
            walked.name = name;
            return walked;
        }
        if (!S_ISDIR(info.st_mode)) {
            walked.status = Status::fromErrno(ENOTDIR);
            return walked;
        }
        walked.folder = std::move(entry);
        walked.path = named;
    }
    if (stopAtLastName)
        walked.status = Status::fromErrno(EISDIR);
    return walked;
}

} // namespace

Result<Descriptor> openFolder(const QByteArray &path, Trust trust)
{
    Walked walked = walk(path, trust, false);
    Result<Descriptor> result;
    result.status = walked.status;
    if (walked.status.isOk())
        result.value = std::move(walked.folder);
    return result;
}

Result<Place> openPlace(const QByteArray &path, Trust trust)
{
    Walked walked = walk(path, trust, true);
    Result<Place> result;
    result.status = walked.status;
    if (walked.status.isOk()) {
        result.value.folder = std::move(walked.folder);
        result.value.name = walked.name;
        result.value.path = joined(walked.path, walked.name);
    }
    return result;
}

} // namespace PathWalk
