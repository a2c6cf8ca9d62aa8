/*
 * Reads, writes and lists files through the wide Win32 API, refusing device names and anything but
 * regular disk files. Each open goes through openDiskFile, which checks the name and the opened
 * file's type; the writer or reader it feeds then owns the handle until it is closed. Paths first
 * pass through storagePath, which moves the program's GUI.log to the user folder when the program
 * folder cannot be written. replaceText writes a temporary file beside the target and swaps it in
 * by ReplaceFileW or a move, never writing the target in place.
 */
#include "platform/windows/WindowsFileSystem.h"

#include "platform/TextCodec.h"
#include "platform/UserFolder.h"
#include "platform/windows/CodePage.h"
#include "platform/windows/DeviceNames.h"
#include "platform/windows/LongPaths.h"
#include "platform/windows/Win32Support.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// A drive without a medium fails at once instead of asking for a disk.
class QuietDriveErrors
{
public:
    // Saves the thread's old error mode for the destructor to restore; copying is deleted so that
    // it is restored once.
    QuietDriveErrors() { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &m_old); }
    ~QuietDriveErrors() { ::SetThreadErrorMode(m_old, nullptr); }
    QuietDriveErrors(const QuietDriveErrors &) = delete;
    QuietDriveErrors &operator=(const QuietDriveErrors &) = delete;

private:
    DWORD m_old = 0;
};

// Only files on a disk: a name like "con" or "nul" opens a device.
Status diskFileStatus(HANDLE file)
{
    // Pipes, consoles and character devices report another type; a folder is refused after that.
    if (::GetFileType(file) != FILE_TYPE_DISK)
        return Status::failed(ERROR_INVALID_FUNCTION, QStringLiteral("Not a regular file"));
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(file, &info))
        return lastWindowsError();
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return windowsError(ERROR_DIRECTORY);
    return Status::ok();
}

// Opening a device can wait on it or change its state, so its name is refused
// before anything is opened.
Status deviceNameError(const QString &path)
{
    // Names only the path's last part: for C:\work\nul the message begins "nul" names a device.
    return Status::failed(ERROR_BAD_DEV_TYPE,
                          QStringLiteral("\"%1\" names a device, not a file")
                              .arg(QDir::toNativeSeparators(path).section(QLatin1Char('\\'), -1)));
}

// On success the caller owns the handle and status is ok; on each failure it gets
// INVALID_HANDLE_VALUE and the reason. The device check runs before anything is opened, and a
// handle that is no disk file is closed before returning.
HANDLE openDiskFile(const QString &path, DWORD access, DWORD share, DWORD disposition,
                    Status &status)
{
    if (isDeviceName(path)) {
        status = deviceNameError(path);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE file = ::CreateFileW(SystemPath(path).wide(), access, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        status = lastWindowsError();
        return INVALID_HANDLE_VALUE;
    }
    status = diskFileStatus(file);
    if (!status.isOk()) {
        ::CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// WriteFile takes a DWORD count, so the bytes go in pieces of at most 1 << 30, each advancing by
// what was actually written; an empty array succeeds.
Status writeAll(HANDLE file, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD chunk = DWORD(std::min<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr))
            return lastWindowsError();
        data += written;
        left -= written;
    }
    return Status::ok();
}

// The handle is reset even when CloseHandle fails, so the owner's destructor never closes it again
// and a second close reports ERROR_INVALID_HANDLE.
Status closeHandle(HANDLE &file)
{
    if (file == INVALID_HANDLE_VALUE)
        return windowsError(ERROR_INVALID_HANDLE);
    const bool closed = ::CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    return closed ? Status::ok() : lastWindowsError();
}

qint64 fileSize(HANDLE file)
{
    LARGE_INTEGER size;
    return file != INVALID_HANDLE_VALUE && ::GetFileSizeEx(file, &size) ? qint64(size.QuadPart) : 0;
}

class WindowsTextWriter : public TextWriter
{
public:
    // m_openStatus is declared before m_file, so it already exists when openDiskFile assigns to
    // it; the two fields must keep that order.
    WindowsTextWriter(const QString &path, DWORD access, DWORD disposition)
        // Shared for writing too, so two copies of the program can both log.
        : m_file(openDiskFile(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, disposition,
                              m_openStatus))
    {}
    ~WindowsTextWriter() override
    {
        if (m_file != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_file);
    }
    Status openStatus() const override { return m_openStatus; }
    Status write(const QString &text) override
    {
        if (m_file == INVALID_HANDLE_VALUE)
            return windowsError(ERROR_INVALID_HANDLE);
        return writeAll(m_file, toSystemCodePage(text));
    }
    Status close() override { return closeHandle(m_file); }

private:
    Status m_openStatus;
    HANDLE m_file;
};

// Decodes a whole file of at most MaximumReadSize bytes from the system code page; while it is
// open, others may still read, write or delete the file.
class WindowsTextReader : public TextReader
{
public:
    explicit WindowsTextReader(const QString &path)
        : m_file(openDiskFile(path, GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
                              m_openStatus))
    {
        // A file already past the limit is refused at open and its handle closed, so later reads
        // report ERROR_INVALID_HANDLE.
        if (m_openStatus.isOk() && fileSize(m_file) > WindowsFileSystem::MaximumReadSize) {
            m_openStatus = windowsError(ERROR_FILE_TOO_LARGE);
            ::CloseHandle(m_file);
            m_file = INVALID_HANDLE_VALUE;
        }
    }
    ~WindowsTextReader() override
    {
        if (m_file != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_file);
    }
    Status openStatus() const override { return m_openStatus; }
    Result<QString> readAll() override
    {
        // Reading one byte past the limit shows whether the file grew beyond it since opening; in
        // that case no partial text is returned, only ERROR_FILE_TOO_LARGE.
        Result<QByteArray> bytes = readSome(WindowsFileSystem::MaximumReadSize + 1);
        if (bytes.isOk() && bytes.value.size() > WindowsFileSystem::MaximumReadSize)
            return {QString(), windowsError(ERROR_FILE_TOO_LARGE)};
        return {fromSystemCodePage(bytes.value), bytes.status};
    }
    Result<QStringList> readLines() override
    {
        Result<QString> text = readAll();
        // A read error still passes on the lines from whatever was read before it.
        return {splitLines(std::move(text.value)), text.status};
    }
    Result<QByteArray> readSome(qsizetype most) override
    {
        Result<QByteArray> result;
        if (m_file == INVALID_HANDLE_VALUE) {
            result.status = windowsError(ERROR_INVALID_HANDLE);
            return result;
        }
        // A file that grew since it was opened is read in steps, not all at once.
        result.value.resize(std::min<qsizetype>(most, std::max<qint64>(size(), 0) + 65536));
        qsizetype got = 0;
        while (got < most) {
            // A full buffer doubles, never past most, so a growing file costs only a few
            // reallocations.
            if (got == result.value.size())
                result.value.resize(std::min<qsizetype>(most, got * 2));
            const DWORD chunk = DWORD(std::min<qsizetype>(result.value.size() - got, 1 << 30));
            DWORD read = 0;
            if (!::ReadFile(m_file, result.value.data() + got, chunk, &read, nullptr)) {
                result.status = lastWindowsError();
                break;
            }
            // Zero bytes read is the end of the file; an error keeps the bytes read so far beside
            // its status.
            if (read == 0)
                break;
            got += read;
        }
        result.value.truncate(got);
        return result;
    }
    qint64 size() const override { return fileSize(m_file); }
    Status close() override { return closeHandle(m_file); }

private:
    Status m_openStatus;
    HANDLE m_file;
};

// Undoes the label that drives() adds: "c: [Data]" becomes "c:", and a name without " [" comes
// back as it is.
QString stripLabel(const QString &drive)
{
    const qsizetype bracket = drive.indexOf(QLatin1String(" ["));
    return bracket < 0 ? drive : drive.left(bracket);
}

// Empty when the volume gives no answer, such as a drive with no medium in it.
QString volumeLabel(const QString &root)
{
    wchar_t label[MAX_PATH + 1] = {};
    const QuietDriveErrors quiet;
    if (!::GetVolumeInformationW(wideText(root), label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                                 nullptr, 0))
        return QString();
    return fromWideText(label);
}

bool matchesAny(const QString &name, const QList<QRegularExpression> &patterns)
{
    return std::any_of(patterns.cbegin(), patterns.cend(), [&](const QRegularExpression &pattern) {
        return pattern.match(name).hasMatch();
    });
}

// Patterns are matched against the long names only: the system's own
// matching would let "*.htm" find "page.html" through its short name.
Result<QStringList> listEntries(const QString &folder, const QString &pattern, bool folders)
{
    Result<QStringList> result;
    QList<QRegularExpression> patterns;
    // A list like "*.txt;*.log" gives one case-insensitive wildcard pattern per part; an empty
    // pattern gives none, so listFiles then finds no files.
    for (const QString &part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(part),
                                       QRegularExpression::CaseInsensitiveOption);

    QString search = win32Path(folder);
    if (!search.endsWith(QLatin1Char('\\')))
        search += QLatin1Char('\\');
    search += QLatin1Char('*');
    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileExW(SystemPath(search).wide(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
        // An empty drive root has not even "." in it.
        if (::GetLastError() != ERROR_FILE_NOT_FOUND)
            result.status = lastWindowsError();
        return result;
    }
    do {
        const QString name = fromWideText(found.cFileName);
        const bool isFolder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        // Entries of the other kind and the "." and ".." entries are skipped; folders ignore the
        // patterns.
        if (isFolder != folders || name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (folders || matchesAny(name, patterns))
            result.value << name;
    } while (::FindNextFileW(find, &found));
    // Only ERROR_NO_MORE_FILES means the listing finished; any other error comes back with the
    // names found so far.
    if (::GetLastError() != ERROR_NO_MORE_FILES)
        result.status = lastWindowsError();
    ::FindClose(find);
    std::sort(result.value.begin(), result.value.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return result;
}

// A random name in the target's own folder, so the later rename stays on one volume:
// C:\out\report.txt gives, for example, C:\out\~report.txt.0000beef.tmp. Only the first 64
// characters of the name are kept, and the 32-bit random value always takes eight hex digits.
QString temporaryNameBeside(const QString &target)
{
    const qsizetype separator = target.lastIndexOf(QLatin1Char('\\'));
    const QString folder = separator < 0 ? QString() : target.left(separator + 1);
    const QString name = target.mid(separator + 1).left(64);
    return folder + QLatin1Char('~') + name +
           QStringLiteral(".%1.tmp").arg(QRandomGenerator::system()->generate(), 8, 16,
                                         QLatin1Char('0'));
}

} // namespace

QString WindowsFileSystem::programFolder() const
{
    QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    // A drive root keeps its separator: "C:" alone is the drive's current folder.
    while (folder.size() > 3 && folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder;
}

QString WindowsFileSystem::userFolder() const
{
    const QString folder = programFolder();
    return chooseUserFolder(folder, canWriteFolder(folder));
}

// Only a path naming GUI.log in the program folder is moved, compared without regard to case or
// separator style, so c:/App/gui.log matches C:\App\GUI.log. When the user folder is the program
// folder, the path comes back unchanged.
QString WindowsFileSystem::storagePath(const QString &path) const
{
    const QString folder = programFolder();
    const QString logBesideProgram = QDir::cleanPath(folder + QLatin1String("/GUI.log"));
    if (QDir::cleanPath(QDir::fromNativeSeparators(path))
            .compare(QDir::fromNativeSeparators(logBesideProgram), Qt::CaseInsensitive) != 0)
        return path;
    const QString user = userFolder();
    return user == folder ? path : user + QLatin1String("\\GUI.log");
}

bool WindowsFileSystem::fileExists(const QString &path) const
{
    const Result<bool> probe = probeFile(path);
    return probe.isOk() && probe.value;
}

// The value says whether a file, not a folder, is at the stored path; the status tells plain
// absence apart from a check that failed, such as one where access was refused.
Result<bool> WindowsFileSystem::probeFile(const QString &path) const
{
    // A device is no file to overwrite or read.
    if (isDeviceName(path))
        return {false, deviceNameError(path)};
    const DWORD attributes = ::GetFileAttributesW(SystemPath(storagePath(path)).wide());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return {!(attributes & FILE_ATTRIBUTE_DIRECTORY), Status::ok()};
    // Only these say that nothing is there; anything else means the check failed.
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
        error == ERROR_INVALID_NAME)
        return {false, Status::ok()};
    return {false, windowsError(error)};
}

// Six DWORDs, 24 bytes, of size, last write time and creation time, so two stamps differ when any
// of these changes. Empty for a device name, a folder or a failed query.
QByteArray WindowsFileSystem::fileStamp(const QString &path) const
{
    if (isDeviceName(path))
        return {};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(SystemPath(storagePath(path)).wide(), GetFileExInfoStandard,
                                &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    // A file replaced by a rename brings its own creation time.
    const DWORD fields[] = {data.nFileSizeHigh,
                            data.nFileSizeLow,
                            data.ftLastWriteTime.dwHighDateTime,
                            data.ftLastWriteTime.dwLowDateTime,
                            data.ftCreationTime.dwHighDateTime,
                            data.ftCreationTime.dwLowDateTime};
    return QByteArray(reinterpret_cast<const char *>(fields), sizeof fields);
}

bool WindowsFileSystem::folderExists(const QString &path) const
{
    const DWORD attributes = ::GetFileAttributesW(SystemPath(path).wide());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

QStringList WindowsFileSystem::drives() const
{
    // The count leaves out the list's final null, so the buffer gets one more. The list is
    // null-separated roots ending in an empty one; if the second call needs more room, as when a
    // drive appears in between, the result is empty.
    const DWORD length = ::GetLogicalDriveStringsW(0, nullptr);
    std::vector<wchar_t> roots(length + 1, L'\0');
    if (length == 0 || ::GetLogicalDriveStringsW(length, roots.data()) > length)
        return {};
    QStringList names;
    for (const wchar_t *root = roots.data(); *root; root += wcslen(root) + 1) {
        QString name = fromWideText(root).left(2).toLower();
        // Asking a removable or network drive for its label can wait on a
        // medium or the network; a drive list shows only the letter for them.
        const UINT type = ::GetDriveTypeW(root);
        if (type == DRIVE_FIXED || type == DRIVE_RAMDISK) {
            const QString label = volumeLabel(fromWideText(root));
            if (!label.isEmpty())
                name += QLatin1String(" [") + label + QLatin1Char(']');
        }
        names << name;
    }
    return names;
}

// Asking the volume fails, quietly, for a drive without a medium; an empty name is never ready.
bool WindowsFileSystem::driveReady(const QString &drive) const
{
    const QString root = driveRoot(drive);
    if (root.isEmpty())
        return false;
    const QuietDriveErrors quiet;
    return ::GetVolumeInformationW(wideText(root), nullptr, 0, nullptr, nullptr, nullptr, nullptr,
                                   0);
}

// Takes a name from drives() with or without its label: "c: [Data]" and "c:" both give C:\. Other
// names come back without the label.
QString WindowsFileSystem::driveRoot(const QString &drive) const
{
    const QString name = stripLabel(drive);
    // In the form the system gives the current folder: "C:\\".
    if (name.size() == 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return name.toUpper() + QLatin1Char('\\');
    return name;
}

Result<QStringList> WindowsFileSystem::listFiles(const QString &folder,
                                                 const QString &pattern) const
{
    return listEntries(folder, pattern, false);
}

Result<QStringList> WindowsFileSystem::listFolders(const QString &folder) const
{
    return listEntries(folder, QString(), true);
}

std::unique_ptr<TextWriter> WindowsFileSystem::createText(const QString &path)
{
    return std::make_unique<WindowsTextWriter>(storagePath(path), GENERIC_WRITE, CREATE_ALWAYS);
}

// FILE_APPEND_DATA without write access puts every write at the file's end, even while another
// copy appends; OPEN_EXISTING fails when the file does not exist yet.
std::unique_ptr<TextWriter> WindowsFileSystem::appendText(const QString &path)
{
    return std::make_unique<WindowsTextWriter>(storagePath(path), FILE_APPEND_DATA | SYNCHRONIZE,
                                               OPEN_EXISTING);
}

std::unique_ptr<TextReader> WindowsFileSystem::openText(const QString &path)
{
    return std::make_unique<WindowsTextReader>(storagePath(path));
}

// Every check that can fail runs before anything is written, and the temporary file is written,
// flushed and closed before the swap; any failure up to then deletes it and leaves the target
// untouched.
Status WindowsFileSystem::replaceText(const QString &path, const QString &text)
{
    const QString target = SystemPath(storagePath(path)).text();
    if (isDeviceName(target))
        return deviceNameError(target);
    // A question mark in place of a character would change a folder's name.
    const Result<QByteArray> bytes = toSystemCodePageExactly(text);
    if (!bytes.isOk())
        return bytes.status;
    const DWORD attributes = ::GetFileAttributesW(SystemPath(target).wide());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return windowsError(ERROR_DIRECTORY);
    // As opening it for writing would: the attribute forbids it, whoever owns it.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        return windowsError(ERROR_ACCESS_DENIED);

    const QString temporary = SystemPath(temporaryNameBeside(target)).text();
    Status status;
    // CREATE_NEW fails rather than overwrite a file that already has the random name, and no
    // sharing keeps others out while it is written.
    HANDLE file = openDiskFile(temporary, GENERIC_WRITE, 0, CREATE_NEW, status);
    if (!status.isOk())
        return status;
    status = writeAll(file, bytes.value);
    // Flushed before the swap, so the new name never points at text still cached.
    if (status.isOk() && !::FlushFileBuffers(file))
        status = lastWindowsError();
    const Status closed = closeHandle(file);
    // The first failure wins: a close error counts only when writing and flushing worked.
    if (status.isOk())
        status = closed;
    if (status.isOk())
        return exists ? replaceExisting(target, temporary) : moveIntoPlace(temporary, target);
    ::DeleteFileW(SystemPath(temporary).wide());
    return status;
}

DWORD WindowsFileSystem::replaceFile(const QString &target, const QString &replacement,
                                     const QString &backup)
{
    return ::ReplaceFileW(SystemPath(target).wide(), SystemPath(replacement).wide(),
                          SystemPath(backup).wide(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                          nullptr)
               ? ERROR_SUCCESS
               : ::GetLastError();
}

// ReplaceFileW keeps the old file's attributes and permissions. Where it fails
// part way, its documented failures leave the old text under the backup's
// name or gone; the file ends up with one whole text, and no file that holds
// the only copy of a text is deleted.
Status WindowsFileSystem::replaceExisting(const QString &target, const QString &temporary)
{
    const QString backup = SystemPath(temporaryNameBeside(target)).text();
    const DWORD error = replaceFile(target, temporary, backup);
    if (error == ERROR_SUCCESS) {
        ::DeleteFileW(SystemPath(backup).wide());
        return Status::ok();
    }
    const Status failure = windowsError(error);
    // The target still exists, so the old text is in place; the new text is dropped.
    if (anythingAt(target)) {
        ::DeleteFileW(SystemPath(temporary).wide());
        return failure;
    }
    // The old text sits under the backup's name: it is moved back and the new text dropped, or, if
    // it cannot be moved, left there and named in the message.
    if (anythingAt(backup)) {
        if (::MoveFileExW(SystemPath(backup).wide(), SystemPath(target).wide(),
                          MOVEFILE_WRITE_THROUGH)) {
            ::DeleteFileW(SystemPath(temporary).wide());
            return failure;
        }
        return keptIn(failure, backup);
    }
    // The old text is gone; the new one is whole.
    if (::MoveFileExW(SystemPath(temporary).wide(), SystemPath(target).wide(),
                      MOVEFILE_WRITE_THROUGH))
        return Status::ok();
    // Neither move worked: the new text stays in the temporary file, which is named in the message
    // and not deleted.
    return keptIn(failure, temporary);
}

// Without MOVEFILE_REPLACE_EXISTING the move fails if something appeared at the target meanwhile,
// and the temporary file is then deleted; MOVEFILE_WRITE_THROUGH returns only once the move is on
// disk.
Status WindowsFileSystem::moveIntoPlace(const QString &temporary, const QString &target)
{
    if (::MoveFileExW(SystemPath(temporary).wide(), SystemPath(target).wide(),
                      MOVEFILE_WRITE_THROUGH))
        return Status::ok();
    const Status failure = lastWindowsError();
    ::DeleteFileW(SystemPath(temporary).wide());
    return failure;
}

bool WindowsFileSystem::anythingAt(const QString &path)
{
    return ::GetFileAttributesW(SystemPath(path).wide()) != INVALID_FILE_ATTRIBUTES;
}

// Keeps the failure's number and adds the path, so the text can still be recovered from there.
Status WindowsFileSystem::keptIn(const Status &failure, const QString &path)
{
    return Status::failed(failure.number(),
                          failure.description() +
                              QStringLiteral(" The text is kept in %1").arg(displayPath(path)));
}

// C:\temp when it exists or can be made; otherwise existingTemporaryFolder chooses, with Qt's
// temporary path as its one candidate.
QString WindowsFileSystem::defaultOutputFolder() const
{
    const QString folder = QStringLiteral("C:\\temp");
    if (folderExists(folder) || ::CreateDirectoryW(SystemPath(folder).wide(), nullptr))
        return folder;
    // Where the root may not be written, the user's own temporary folder serves.
    return existingTemporaryFolder({QDir::tempPath()});
}

// The first call's size includes the null, and a successful second call returns the length without
// it, so written stays below length. Any failure, as for a path that does not exist, gives back
// the path unchanged.
QString WindowsFileSystem::shortPath(const QString &path) const
{
    const SystemPath native(path);
    const DWORD length = ::GetShortPathNameW(native.wide(), nullptr, 0);
    if (length == 0)
        return path;
    std::vector<wchar_t> shortName(length, L'\0');
    const DWORD written = ::GetShortPathNameW(native.wide(), shortName.data(), length);
    return written > 0 && written < length ? displayPath(fromWideText(shortName.data(), written))
                                           : path;
}

// Probes with a real file: CREATE_NEW cannot clobber anything, and FILE_FLAG_DELETE_ON_CLOSE
// removes the probe as its handle closes, so nothing is left behind.
bool WindowsFileSystem::canWriteFolder(const QString &folder) const
{
    const QString probe = temporaryNameBeside(folder + QLatin1String("\\GUI.log"));
    HANDLE file = ::CreateFileW(SystemPath(probe).wide(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}
