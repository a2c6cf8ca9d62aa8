#pragma once

#include "platform/FileSystem.h"

class PosixFileSystem : public FileSystem
{
public:
    // Files larger than this are refused rather than read into memory whole.
    static constexpr qint64 MaximumReadSize = 256 * 1024 * 1024;

    QString programFolder() const override;
    QString userFolder() const override;
    bool fileExists(const QString &path) const override;
    Result<bool> probeFile(const QString &path) const override;
    QByteArray fileStamp(const QString &path) const override;
    bool nameExists(const QString &path) const override;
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
    QList<Status> settleUnfinishedSaves(const QString &path) override;
    QString defaultOutputFolder() const override;
    QString shortPath(const QString &path) const override;

    // An installed program's folder cannot be written, so GUI.log goes to the
    // user's data folder then, the way Windows keeps such writes per user.
    QString storagePath(const QString &path) const override;

protected:
    // A seam for tests: root may write any folder.
    virtual bool canWriteFolder(const QString &folder) const;
};
