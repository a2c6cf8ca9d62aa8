#pragma once

#include "platform/FileSystem.h"

class WindowsFileSystem : public FileSystem
{
public:
    // Files larger than this are refused rather than read into memory whole.
    static constexpr qint64 MaximumReadSize = 256 * 1024 * 1024;

    QString programFolder() const override;
    QString userFolder() const override;
    // GUI.log beside a program that the user may not write (one under
    // "Program Files") is kept in the user's local application data instead.
    QString storagePath(const QString &path) const override;
    bool fileExists(const QString &path) const override;
    Result<bool> probeFile(const QString &path) const override;
    QByteArray fileStamp(const QString &path) const override;
    bool folderExists(const QString &path) const override;
    QStringList drives() const override;
    bool driveReady(const QString &drive) const override;
    QString driveRoot(const QString &drive) const override;
    Result<QStringList> listFiles(const QString &folder, const QString &pattern) const override;
    Result<QStringList> listFolders(const QString &folder) const override;
    std::unique_ptr<TextWriter> createText(const QString &path) override;
    std::unique_ptr<TextWriter> appendText(const QString &path) override;
    std::unique_ptr<TextReader> openText(const QString &path) override;
    Status replaceText(const QString &path, const QString &text) override;
    QString defaultOutputFolder() const override;
    QString shortPath(const QString &path) const override;

protected:
    // The folder's permissions decide, not its read-only flag: whether a file
    // may be made in it.
    virtual bool canWriteFolder(const QString &folder) const;
    // ReplaceFileW with a backup name: ERROR_SUCCESS or the system's error
    // code (a DWORD, which this header leaves <windows.h> out to name).
    virtual unsigned long replaceFile(const QString &target, const QString &replacement,
                                      const QString &backup);

private:
    Status replaceExisting(const QString &target, const QString &temporary);
    static Status moveIntoPlace(const QString &temporary, const QString &target);
    static bool anythingAt(const QString &path);
    static Status keptIn(const Status &failure, const QString &path);
};
