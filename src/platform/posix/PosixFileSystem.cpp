#include "platform/posix/PosixFileSystem.h"

#include "platform/PathMapping.h"
#include "platform/TextCodec.h"
#include "platform/UserFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

Status writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Status::fromErrno(errno);
        }
        data += written;
        left -= written;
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

class PosixTextWriter : public TextWriter
{
public:
    PosixTextWriter(const QString &path, int flags)
    {
        // Non-blocking, so that a named pipe without a reader cannot hold the
        // program up; only regular files are written.
        m_fd = ::open(QFile::encodeName(nativePath(path)).constData(),
                      flags | O_NONBLOCK | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            m_openStatus = Status::fromErrno(errno);
            return;
        }
        m_openStatus = regularFileStatus(m_fd);
        if (!m_openStatus.isOk()) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~PosixTextWriter() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Status openStatus() const override { return m_openStatus; }
    Status write(const QString &text) override
    {
        if (m_fd < 0)
            return Status::fromErrno(EBADF);
        return writeAll(m_fd, encodeText(text));
    }
    Status close() override { return closeDescriptor(m_fd); }

private:
    int m_fd = -1;
    Status m_openStatus;
};

class PosixTextReader : public TextReader
{
public:
    explicit PosixTextReader(const QString &path)
    {
        // Non-blocking, so that a named pipe cannot hold the program up; only
        // regular files are read.
        m_fd = ::open(QFile::encodeName(nativePath(path)).constData(),
                      O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            m_openStatus = Status::fromErrno(errno);
            return;
        }
        m_openStatus = regularFileStatus(m_fd);
        struct stat info;
        if (m_openStatus.isOk() && ::fstat(m_fd, &info) == 0 &&
            info.st_size > PosixFileSystem::MaximumReadSize)
            m_openStatus = Status::fromErrno(EFBIG);
        if (!m_openStatus.isOk()) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~PosixTextReader() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Status openStatus() const override { return m_openStatus; }
    Result<QString> readAll() override
    {
        Result<QByteArray> bytes = readBytes();
        return {decodeText(bytes.value), bytes.status};
    }
    Result<QStringList> readLines() override
    {
        Result<QByteArray> bytes = readBytes();
        return {splitLines(decodeText(bytes.value)), bytes.status};
    }
    Result<QByteArray> readSome(qsizetype most) override
    {
        Result<QByteArray> result;
        if (m_fd < 0) {
            result.status = Status::fromErrno(EBADF);
            return result;
        }
        result.value.resize(most);
        qsizetype got = 0;
        while (got < most) {
            const ssize_t read = ::read(m_fd, result.value.data() + got, size_t(most - got));
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0) {
                result.status = Status::fromErrno(errno);
                break;
            }
            if (read == 0)
                break;
            got += read;
        }
        result.value.truncate(got);
        return result;
    }
    qint64 size() const override
    {
        struct stat info;
        return m_fd >= 0 && ::fstat(m_fd, &info) == 0 ? qint64(info.st_size) : 0;
    }
    Status close() override { return closeDescriptor(m_fd); }

private:
    Result<QByteArray> readBytes()
    {
        Result<QByteArray> result;
        if (m_fd < 0) {
            result.status = Status::fromErrno(EBADF);
            return result;
        }
        struct stat info;
        if (::fstat(m_fd, &info) == 0 && info.st_size > 0)
            result.value.reserve(qsizetype(info.st_size));
        char buffer[65536];
        while (true) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                result.status = Status::fromErrno(errno);
                break;
            }
            if (got == 0)
                break;
            if (result.value.size() + got > PosixFileSystem::MaximumReadSize) {
                result.status = Status::fromErrno(EFBIG);
                break;
            }
            result.value.append(buffer, got);
        }
        return result;
    }

    int m_fd = -1;
    Status m_openStatus;
};

QString stripLabel(const QString &drive)
{
    const qsizetype bracket = drive.indexOf(QLatin1String(" ["));
    return bracket < 0 ? drive : drive.left(bracket);
}

QString withLabel(const QString &name, const QString &label)
{
    return label.isEmpty() ? name : name + QLatin1String(" [") + label + QLatin1Char(']');
}

bool isDriveLetter(const QString &name)
{
    return name.size() == 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter();
}

Result<QStringList> listEntries(const QString &folder, const QString &pattern,
                                QDir::Filters filters)
{
    Result<QStringList> result;
    const QString native = nativePath(folder);
    QDir dir(native.isEmpty() ? QStringLiteral("/") : native);
    if (!dir.exists()) {
        result.status = Status::fromErrno(ENOENT);
        return result;
    }
    if (!QFileInfo(dir.path()).isReadable()) {
        result.status = Status::fromErrno(EACCES);
        return result;
    }
    const QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    result.value = dir.entryList(patterns, filters | QDir::Hidden | QDir::System,
                                 QDir::Name | QDir::IgnoreCase);
    return result;
}

// Opens the file for writing exactly as a plain open for output would, with
// the kernel's checks on links and on files in shared folders, but without
// emptying it. A missing file is created.
int openForReplacing(const QByteArray &path, bool &created)
{
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.constData(), flags | O_EXCL, 0666);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST)
        fd = ::open(path.constData(), flags, 0666);
    return fd;
}

// Writes the bytes over the file's old text and cuts what is left of it. Room
// for them is claimed first, so a full disk leaves the old text whole.
Status overwriteInPlace(int fd, const QByteArray &bytes)
{
    if (!bytes.isEmpty()) {
        // Linux's own call: the C library's fallback for file systems without
        // it reads the file, which a descriptor open for writing cannot.
        if (::fallocate(fd, 0, 0, off_t(bytes.size())) != 0 && errno != EOPNOTSUPP &&
            errno != ENOSYS && errno != EINVAL)
            return Status::fromErrno(errno);
    }
    Status status = writeAll(fd, bytes);
    if (status.isOk() && ::ftruncate(fd, off_t(bytes.size())) != 0)
        status = Status::fromErrno(errno);
    if (status.isOk() && ::fsync(fd) != 0)
        status = Status::fromErrno(errno);
    return status;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A rename puts a new file in the old one's place. That is only the same as
// writing the old file when the path names the file itself rather than a link
// to it, no other name shares it, and the new file can be given its owner,
// group and mode, which needs the owner, and its extended attributes, which
// are not copied.
bool mayRenameOver(int fd, const QByteArray &path, const struct stat &file)
{
    struct stat named;
    if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode) ||
        !sameFile(named, file) || file.st_nlink != 1)
        return false;
    const uid_t self = ::geteuid();
    if (file.st_uid != self && self != 0)
        return false;
    const ssize_t attributes = ::flistxattr(fd, nullptr, 0);
    return attributes == 0 || (attributes < 0 && errno == ENOTSUP);
}

enum class Renamed { Yes, NotHere };

// The new text goes into a temporary file beside the old one, which takes the
// old file's place once it is whole and has its owner, group and mode. Where
// the folder or the file's group refuses any step, the caller writes in place
// instead; a failed write is a failure of the save.
Result<Renamed> renameIntoPlace(const QByteArray &path, const struct stat &file,
                                const QByteArray &bytes)
{
    const QFileInfo info(QFile::decodeName(path));
    // Shortened, so that the temporary name fits wherever the target's name fits.
    QByteArray temporary = QFile::encodeName(info.absolutePath() + QLatin1String("/.") +
                                             info.fileName().left(64) + QLatin1String(".XXXXXX"));
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return {Renamed::NotHere, Status::ok()};
    Result<Renamed> result{Renamed::NotHere, writeAll(fd, bytes)};
    if (result.status.isOk() && ::fsync(fd) != 0)
        result.status = Status::fromErrno(errno);
    const uid_t owner = ::geteuid() == 0 ? file.st_uid : uid_t(-1);
    const bool kept =
        ::fchown(fd, owner, file.st_gid) == 0 && ::fchmod(fd, file.st_mode & 07777) == 0;
    // Whoever else may write the folder could swap either name meanwhile.
    struct stat written, named, temporaryNamed;
    const bool unmoved = ::fstat(fd, &written) == 0 &&
                         ::lstat(temporary.constData(), &temporaryNamed) == 0 &&
                         sameFile(written, temporaryNamed) &&
                         ::lstat(path.constData(), &named) == 0 && sameFile(named, file);
    if (result.status.isOk() && kept && unmoved &&
        ::rename(temporary.constData(), path.constData()) == 0)
        result.value = Renamed::Yes;
    else
        ::unlink(temporary.constData());
    const Status closed = closeDescriptor(fd);
    if (result.status.isOk())
        result.status = closed;
    return result;
}

Status replaceFileText(const QByteArray &path, const QByteArray &bytes)
{
    // Only a plain file is written: a pipe or a device that the path names is
    // refused before opening it could block or touch it.
    struct stat existing;
    if (::stat(path.constData(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return S_ISDIR(existing.st_mode)
                   ? Status::fromErrno(EISDIR)
                   : Status::failed(EINVAL, QStringLiteral("Not a regular file"));
    bool created = false;
    int fd = openForReplacing(path, created);
    if (fd < 0)
        return Status::fromErrno(errno);
    Status status = regularFileStatus(fd);
    struct stat file;
    if (status.isOk() && ::fstat(fd, &file) != 0)
        status = Status::fromErrno(errno);
    if (status.isOk() && !created && mayRenameOver(fd, path, file)) {
        const Result<Renamed> renamed = renameIntoPlace(path, file, bytes);
        status = renamed.status;
        if (renamed.value == Renamed::Yes) {
            closeDescriptor(fd);
            return status;
        }
    }
    if (status.isOk())
        status = overwriteInPlace(fd, bytes);
    const Status closed = closeDescriptor(fd);
    if (status.isOk())
        status = closed;
    // A file made for this save and never filled is taken away again.
    if (!status.isOk() && created)
        ::unlink(path.constData());
    return status;
}

} // namespace

QString PosixFileSystem::programFolder() const
{
    QString folder = QCoreApplication::applicationDirPath();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

bool PosixFileSystem::fileExists(const QString &path) const
{
    const Result<bool> probe = probeFile(path);
    return probe.isOk() && probe.value;
}

Result<bool> PosixFileSystem::probeFile(const QString &path) const
{
    struct stat info;
    if (::stat(QFile::encodeName(nativePath(storagePath(path))).constData(), &info) == 0)
        return {!S_ISDIR(info.st_mode), Status::ok()};
    // Only these say that nothing is there; anything else means the check failed.
    if (errno == ENOENT || errno == ENOTDIR)
        return {false, Status::ok()};
    return {false, Status::fromErrno(errno)};
}

QString PosixFileSystem::defaultOutputFolder() const
{
    // There is no drive C: here, and "/temp" would be a folder at the root that
    // an ordinary user may not create. The system's temporary folder is empty
    // when TMPDIR names a missing one.
    return existingTemporaryFolder({QDir::tempPath(), QStringLiteral("/tmp")});
}

bool PosixFileSystem::folderExists(const QString &path) const
{
    struct stat info;
    return ::stat(QFile::encodeName(nativePath(path)).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

QStringList PosixFileSystem::drives() const
{
    QStringList names{withLabel(QStringLiteral("c:"), QStorageInfo::root().name())};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isRoot() || !volume.isValid())
            continue;
        names << withLabel(volume.rootPath(), volume.name());
    }
    return names;
}

QString PosixFileSystem::driveRoot(const QString &drive) const
{
    const QString name = stripLabel(drive);
    if (isDriveLetter(name))
        return nativePath(name);
    return name;
}

bool PosixFileSystem::driveReady(const QString &drive) const
{
    const QString root = driveRoot(drive);
    if (root.isEmpty() || !folderExists(root))
        return false;
    const QStorageInfo volume(root);
    return volume.isValid() && volume.isReady() &&
           ::access(QFile::encodeName(root), R_OK | X_OK) == 0;
}

Result<QStringList> PosixFileSystem::listFiles(const QString &folder, const QString &pattern) const
{
    return listEntries(folder, pattern, QDir::Files);
}

Result<QStringList> PosixFileSystem::listFolders(const QString &folder) const
{
    return listEntries(folder, QString(), QDir::Dirs | QDir::NoDotAndDotDot);
}

std::unique_ptr<TextWriter> PosixFileSystem::createText(const QString &path)
{
    return std::make_unique<PosixTextWriter>(storagePath(path),
                                             O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
}

std::unique_ptr<TextWriter> PosixFileSystem::appendText(const QString &path)
{
    return std::make_unique<PosixTextWriter>(storagePath(path), O_WRONLY | O_APPEND | O_NOFOLLOW);
}

std::unique_ptr<TextReader> PosixFileSystem::openText(const QString &path)
{
    return std::make_unique<PosixTextReader>(storagePath(path));
}

Status PosixFileSystem::replaceText(const QString &path, const QString &text)
{
    return replaceFileText(QFile::encodeName(nativePath(storagePath(path))), encodeText(text));
}

QString PosixFileSystem::shortPath(const QString &path) const
{
    return path;
}

QString PosixFileSystem::userFolder() const
{
    const QString folder = programFolder();
    return chooseUserFolder(folder, canWriteFolder(folder));
}

QString PosixFileSystem::storagePath(const QString &path) const
{
    const QString folder = programFolder();
    if (QDir::cleanPath(nativePath(path)) != QDir::cleanPath(folder + QLatin1String("/GUI.log")))
        return path;
    const QString user = userFolder();
    return user == folder ? path : user + QLatin1String("/GUI.log");
}

bool PosixFileSystem::canWriteFolder(const QString &folder) const
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}
