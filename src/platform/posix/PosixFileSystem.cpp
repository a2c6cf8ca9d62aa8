/*
 * Gives the file system service on POSIX. Paths pass through nativePath, and most of them also
 * pass through storagePath, which sends the program's GUI.log to the user folder. Text readers and
 * writers hold a raw descriptor, opened non-blocking, and accept only regular files; reads are
 * capped at MaximumReadSize. Whole-file replacement goes to replaceFileText, and interrupted saves
 * go to UnfinishedSaves. Drives appear as c: for the root plus each other mounted volume, with the
 * volume's name in brackets.
 */
#include "platform/posix/PosixFileSystem.h"

#include "platform/PathMapping.h"
#include "platform/TextCodec.h"
#include "platform/UserFolder.h"
#include "platform/posix/DescriptorIo.h"
#include "platform/posix/FileReplacement.h"
#include "platform/posix/UnfinishedSaves.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace DescriptorIo;

namespace {

// The constructor opens the file and stores the outcome in m_openStatus. On failure m_fd is -1, so
// write answers EBADF and the destructor closes nothing.
class PosixTextWriter : public TextWriter
{
public:
    // Mode 0666 applies only when O_CREAT makes a new file, and the process umask narrows it.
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
        // A descriptor that fails the check is closed at once, so a failed writer holds no open
        // file.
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

// The size is checked at open so that an oversized file fails early with EFBIG. readBytes checks
// again while it reads, because the file can grow after this fstat.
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
        // If fstat itself fails, the open still counts as good, and readBytes enforces the cap.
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
    // Reads until `most` bytes arrive or the file ends, retrying on EINTR. Bytes read before an
    // error are kept. With most = 100 and 60 bytes left, the loop gets 60, then 0, and truncates
    // the result to 60.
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
    // Gives 0 for a closed reader or a failed fstat, the same answer as for an empty file.
    qint64 size() const override
    {
        struct stat info;
        return m_fd >= 0 && ::fstat(m_fd, &info) == 0 ? qint64(info.st_size) : 0;
    }
    Status close() override { return closeDescriptor(m_fd); }

private:
    // Reserves the current size, then reads 64 KiB at a time. The cap is tested before each
    // append, so the result never goes past MaximumReadSize; when it would, reading stops with
    // EFBIG and keeps the bytes read so far, which readAll still decodes.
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

// Undoes withLabel: "c: [root]" gives "c:", and a name without " [" is returned whole.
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

// An empty folder means the root. The pattern is split at ';' with empty pieces dropped, so
// "*.txt;;*.log" gives two filters and an empty pattern lists everything. Hidden and system
// entries are always included, sorted by name without regard to case.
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

} // namespace

// Trailing slashes are trimmed but a lone "/" is kept, so storagePath can compare against folder +
// "/GUI.log".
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

// stat follows links, so a link to a file counts as a file. A folder gives false with an ok
// status.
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

// The stamp is meant only to be compared for equality with a later one: seven 64-bit fields packed
// as raw bytes. It is empty for a folder or for a path that stat cannot reach.
QByteArray PosixFileSystem::fileStamp(const QString &path) const
{
    struct stat info;
    if (::stat(QFile::encodeName(nativePath(storagePath(path))).constData(), &info) != 0 ||
        S_ISDIR(info.st_mode))
        return {};
    // The change time cannot be set back by the writer, and with the inode it
    // also tells a file replaced by a rename.
    const qint64 fields[] = {qint64(info.st_dev),          qint64(info.st_ino),
                             qint64(info.st_size),         qint64(info.st_mtim.tv_sec),
                             qint64(info.st_mtim.tv_nsec), qint64(info.st_ctim.tv_sec),
                             qint64(info.st_ctim.tv_nsec)};
    return QByteArray(reinterpret_cast<const char *>(fields), sizeof fields);
}

QString PosixFileSystem::defaultOutputFolder() const
{
    // There is no drive C: here, and "/temp" would be a folder at the root that
    // an ordinary user may not create. The system's temporary folder is empty
    // when TMPDIR names a missing one.
    return existingTemporaryFolder({QDir::tempPath(), QStringLiteral("/tmp")});
}

// lstat, so a dangling link counts here even though fileExists says false for it.
bool PosixFileSystem::nameExists(const QString &path) const
{
    struct stat info;
    return ::lstat(QFile::encodeName(nativePath(storagePath(path))).constData(), &info) == 0;
}

bool PosixFileSystem::folderExists(const QString &path) const
{
    struct stat info;
    return ::stat(QFile::encodeName(nativePath(path)).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

// The root always comes first, as c: with the root volume's name. Each other valid volume appears
// by its mount path, as in "/mnt/data [DATA]".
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

// "c: [label]" becomes "c:", which nativePath maps to "/". Other drive letters pass through
// nativePath unchanged.
QString PosixFileSystem::driveRoot(const QString &drive) const
{
    const QString name = stripLabel(drive);
    if (isDriveLetter(name))
        return nativePath(name);
    return name;
}

// A drive is ready when its root is an existing folder, QStorageInfo calls it valid and ready, and
// access grants both listing and entering.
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

// O_TRUNC empties an existing file, and O_NOFOLLOW makes the open fail when the last name is a
// link.
std::unique_ptr<TextWriter> PosixFileSystem::createText(const QString &path)
{
    return std::make_unique<PosixTextWriter>(storagePath(path),
                                             O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
}

std::unique_ptr<TextWriter> PosixFileSystem::appendText(const QString &path)
{
    // There is no O_CREAT, so appending to a missing file fails, with ENOENT in openStatus.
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

QList<Status> PosixFileSystem::settleUnfinishedSaves(const QString &path)
{
    return UnfinishedSaves::settleAll(path.isEmpty() ? QByteArray()
                                                     : QFile::encodeName(nativePath(path)));
}

// Gives the path unchanged; this system has no separate short form.
QString PosixFileSystem::shortPath(const QString &path) const
{
    return path;
}

QString PosixFileSystem::userFolder() const
{
    const QString folder = programFolder();
    return chooseUserFolder(folder, canWriteFolder(folder));
}

// Only the program folder's GUI.log is moved. The comparison runs after cleanPath, so
// "bin/./GUI.log" also matches. When userFolder is the program folder itself, the path is kept as
// given.
QString PosixFileSystem::storagePath(const QString &path) const
{
    const QString folder = programFolder();
    if (QDir::cleanPath(nativePath(path)) != QDir::cleanPath(folder + QLatin1String("/GUI.log")))
        return path;
    const QString user = userFolder();
    return user == folder ? path : user + QLatin1String("/GUI.log");
}

// access checks the real user and group IDs rather than the effective ones.
bool PosixFileSystem::canWriteFolder(const QString &folder) const
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}
