#pragma once

#include "platform/Status.h"

#include <QStringList>

#include <memory>

// A text file opened for writing. Every step reports on its own, so a caller
// can report a failed open, write and close one by one.
class TextWriter
{
public:
    virtual ~TextWriter() = default;
    virtual Status openStatus() const = 0;
    // Writes the text as it is; no line break is added.
    virtual Status write(const QString &text) = 0;
    virtual Status close() = 0;
};

// A text file opened for reading.
class TextReader
{
public:
    virtual ~TextReader() = default;
    virtual Status openStatus() const = 0;
    virtual Result<QString> readAll() = 0;
    // Lines end at CR LF, a lone CR or a lone LF; the break is not part of the line.
    virtual Result<QStringList> readLines() = 0;
    // Reads on from where the last read ended, at most this many bytes; none
    // at the end. The bytes are not decoded.
    virtual Result<QByteArray> readSome(qsizetype most) = 0;
    // The file's size in bytes when it was opened.
    virtual qint64 size() const = 0;
    virtual Status close() = 0;
};

class FileSystem
{
public:
    virtual ~FileSystem() = default;

    // The folder of the running program, without a trailing separator.
    virtual QString programFolder() const = 0;
    // The folder for the user's own files of the program: the program's folder
    // where the user can write it, else the user's data folder for the program.
    virtual QString userFolder() const = 0;
    // Where a file of the program really lives: GUI.log beside the program is
    // kept in userFolder().
    virtual QString storagePath(const QString &path) const = 0;

    virtual bool fileExists(const QString &path) const = 0;
    // Whether a file exists, with the failure of the check itself (a name too
    // long, a folder that may not be searched) kept apart from a plain "no".
    virtual Result<bool> probeFile(const QString &path) const = 0;
    // Whether anything holds the name, a link that leads nowhere included.
    virtual bool nameExists(const QString &path) const { return fileExists(path); }
    // A value that changes whenever the file is written or replaced, to tell a
    // file written now from one left earlier; empty when there is no file.
    virtual QByteArray fileStamp(const QString &path) const = 0;
    virtual bool folderExists(const QString &path) const = 0;

    // Drive names as a drive list shows them; the first two characters of a
    // Windows-style name, or the part before " [", address the drive.
    virtual QStringList drives() const = 0;
    virtual bool driveReady(const QString &drive) const = 0;
    // The folder a drive name stands for ("c:" is the root volume).
    virtual QString driveRoot(const QString &drive) const = 0;

    // Names of the files (hidden ones included) or sub-folders of a folder,
    // sorted by name; the pattern uses * and ? wildcards and may hold several
    // patterns separated by ';'.
    virtual Result<QStringList> listFiles(const QString &folder,
                                          const QString &pattern = QStringLiteral("*")) const = 0;
    virtual Result<QStringList> listFolders(const QString &folder) const = 0;

    // Neither follows a final symbolic link: a link fails to open like any
    // file that cannot be written.
    virtual std::unique_ptr<TextWriter> createText(const QString &path) = 0;
    // Never creates the file: opening a missing file fails.
    virtual std::unique_ptr<TextWriter> appendText(const QString &path) = 0;
    virtual std::unique_ptr<TextReader> openText(const QString &path) = 0;

    // Succeeds or fails exactly as opening the path for writing would, but
    // follows no final link that another user put in a folder others can
    // write. The old text gives way only once the new text is ready:
    // through a temporary file renamed into place where that keeps the file's
    // owner, group and mode, otherwise written over the old text in place.
    virtual Status replaceText(const QString &path, const QString &text) = 0;

    // Settles saves that a crash cut short, all of them or only the one of
    // the file at the path, and gives back a report of each: what was found
    // and done, and where any text that was not put back is kept.
    virtual QList<Status> settleUnfinishedSaves(const QString &path = QString())
    {
        Q_UNUSED(path);
        return {};
    }

    // Where a new project's output goes: a folder that exists and that the
    // user may write, in the program's own path form.
    virtual QString defaultOutputFolder() const = 0;

    // The 8.3 form of an existing file's path.
    virtual QString shortPath(const QString &path) const = 0;
};
