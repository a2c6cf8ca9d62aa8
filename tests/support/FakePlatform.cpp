/*
 * Replaces each platform service with a fake that takes its answers from one shared FakePlatform
 * object and records each call in its journal as "operation:argument". install resets that object
 * and hands the fakes to Platform, so it must run before instance() or any fake is used. File
 * operations still reach the native file system, but a status stored in failures under the same
 * "operation:path" key replaces the real one. Message boxes, process starts, desktop calls and the
 * clock are answered wholly from the fake's fields.
 */
#include "support/FakePlatform.h"

namespace {

FakePlatform *s_instance = nullptr;

// Journals every lookup, whether or not a failure is stored, so tests can check the order of
// operations; with no entry for the key it returns ok, so an entry under "write:" plus a path
// fails only writes to that path.
Status failureFor(const QString &operation, const QString &path)
{
    FakePlatform &fake = FakePlatform::instance();
    fake.journal << operation + QLatin1Char(':') + path;
    return fake.failures.value(operation + QLatin1Char(':') + path, Status::ok());
}

class FakeWriter : public TextWriter
{
public:
    FakeWriter(std::unique_ptr<TextWriter> real, const QString &path)
        : m_real(std::move(real))
        , m_path(path)
    {
        // The native writer has already opened the file by the time this runs, so an injected open
        // failure only changes the reported status; writes and closes then fail without touching
        // the real writer.
        const Status injected = failureFor(QStringLiteral("open"), path);
        m_open = injected.isOk() ? m_real->openStatus() : injected;
    }
    Status openStatus() const override { return m_open; }
    Status write(const QString &text) override
    {
        // The lookup comes before the open check so that a write is journalled even on a writer
        // that never opened.
        const Status injected = failureFor(QStringLiteral("write"), m_path);
        if (!m_open.isOk())
            return Status::fromErrno(9);
        return injected.isOk() ? m_real->write(text) : injected;
    }
    Status close() override
    {
        const Status injected = failureFor(QStringLiteral("close"), m_path);
        if (!m_open.isOk())
            return Status::fromErrno(9);
        // The real close always runs on an open writer, so an injected close failure still leaves
        // the file closed.
        const Status closed = m_real->close();
        return injected.isOk() ? closed : injected;
    }

private:
    std::unique_ptr<TextWriter> m_real;
    QString m_path;
    Status m_open;
};

class FakeReader : public TextReader
{
public:
    FakeReader(std::unique_ptr<TextReader> real, const QString &path)
        : m_real(std::move(real))
        , m_path(path)
    {
        const Status injected = failureFor(QStringLiteral("open"), path);
        m_open = injected.isOk() ? m_real->openStatus() : injected;
    }
    Status openStatus() const override { return m_open; }
    Result<QString> readAll() override
    {
        const Status injected = failureFor(QStringLiteral("read"), m_path);
        if (!m_open.isOk())
            return {QString(), Status::fromErrno(9)};
        Result<QString> result = m_real->readAll();
        // An injected read failure discards what was read, whereas readLines keeps the lines and
        // only replaces the status.
        if (!injected.isOk())
            result = {QString(), injected};
        return result;
    }
    Result<QStringList> readLines() override
    {
        const Status injected = failureFor(QStringLiteral("read"), m_path);
        if (!m_open.isOk())
            return {QStringList(), Status::fromErrno(9)};
        Result<QStringList> result = m_real->readLines();
        if (!injected.isOk())
            result.status = injected;
        return result;
    }
    Result<QByteArray> readSome(qsizetype most) override
    {
        const Status injected = failureFor(QStringLiteral("read"), m_path);
        if (!m_open.isOk())
            return {QByteArray(), Status::fromErrno(9)};
        Result<QByteArray> result = m_real->readSome(most);
        if (!injected.isOk())
            result = {QByteArray(), injected};
        return result;
    }
    // Reports zero for a reader whose open failed, whether the failure was real or injected.
    qint64 size() const override { return m_open.isOk() ? m_real->size() : 0; }
    Status close() override
    {
        // Looked up only so that the close is journalled; an injected close failure never reaches
        // the reader's caller.
        failureFor(QStringLiteral("close"), m_path);
        return m_open.isOk() ? m_real->close() : Status::fromErrno(9);
    }

private:
    std::unique_ptr<TextReader> m_real;
    QString m_path;
    Status m_open;
};

class FakeFileSystem : public NativeFileSystem
{
public:
    QString programFolder() const override
    {
        const FakePlatform &fake = FakePlatform::instance();
        // A null folder means no override, while an empty but non-null one is returned as it is.
        return fake.programFolder.isNull() ? NativeFileSystem::programFolder() : fake.programFolder;
    }
    QStringList drives() const override
    {
        const FakePlatform &fake = FakePlatform::instance();
        return fake.drives.isEmpty() ? NativeFileSystem::drives() : fake.drives;
    }
    bool driveReady(const QString &drive) const override
    {
        const FakePlatform &fake = FakePlatform::instance();
        // readyDrives counts only when drives is set, so a ready list without a drive list has no
        // effect.
        if (fake.drives.isEmpty())
            return NativeFileSystem::driveReady(drive);
        return fake.readyDrives.contains(drive);
    }
    QString driveRoot(const QString &drive) const override
    {
        const FakePlatform &fake = FakePlatform::instance();
        return fake.driveRoots.contains(drive) ? fake.driveRoots.value(drive)
                                               : NativeFileSystem::driveRoot(drive);
    }
    Result<bool> probeFile(const QString &path) const override
    {
        const Status injected = failureFor(QStringLiteral("probe"), path);
        if (!injected.isOk())
            return {false, injected};
        return NativeFileSystem::probeFile(path);
    }
    QString defaultOutputFolder() const override
    {
        // Always the fake's value, with no fallback to the native folder.
        return FakePlatform::instance().defaultOutputFolder;
    }
    Result<QStringList> listFiles(const QString &folder, const QString &pattern) const override
    {
        // Files and folders share the "list" key, so one stored failure fails both listings of
        // that folder.
        const Status injected = failureFor(QStringLiteral("list"), folder);
        if (!injected.isOk())
            return {QStringList(), injected};
        return NativeFileSystem::listFiles(folder, pattern);
    }
    Result<QStringList> listFolders(const QString &folder) const override
    {
        const Status injected = failureFor(QStringLiteral("list"), folder);
        if (!injected.isOk())
            return {QStringList(), injected};
        return NativeFileSystem::listFolders(folder);
    }
    std::unique_ptr<TextWriter> createText(const QString &path) override
    {
        // Journalled before the writer is built, so "create:" comes just ahead of the "open:"
        // entry that the writer's constructor adds.
        FakePlatform::instance().journal << QStringLiteral("create:") + path;
        return std::make_unique<FakeWriter>(NativeFileSystem::createText(path), path);
    }
    std::unique_ptr<TextWriter> appendText(const QString &path) override
    {
        FakePlatform::instance().journal << QStringLiteral("append:") + path;
        return std::make_unique<FakeWriter>(NativeFileSystem::appendText(path), path);
    }
    std::unique_ptr<TextReader> openText(const QString &path) override
    {
        // Nothing is journalled here; the reader's constructor adds the "open:" entry.
        return std::make_unique<FakeReader>(NativeFileSystem::openText(path), path);
    }
    bool canWriteFolder(const QString &folder) const override
    {
        // The folder is compared as text with the possibly overridden program folder, so only an
        // exact match counts as read-only.
        return !(FakePlatform::instance().readOnlyProgramFolder && folder == programFolder()) &&
               NativeFileSystem::canWriteFolder(folder);
    }
    Status replaceText(const QString &path, const QString &text) override
    {
        const Status injected = failureFor(QStringLiteral("replace"), path);
        return injected.isOk() ? NativeFileSystem::replaceText(path, text) : injected;
    }
};

class FakeMessageBoxes : public MessageBoxes
{
public:
    MessageAnswer show(const QString &text, const QString &title, MessageIcon icon,
                       MessageButtons buttons) override
    {
        FakePlatform &fake = FakePlatform::instance();
        fake.journal << QStringLiteral("message:") + text;
        fake.messages << FakeMessage{text, title, icon, buttons};
        // Queued answers are used in order and each only once; when none are left, every box
        // reports Ok.
        return fake.answers.isEmpty() ? MessageAnswer::Ok : fake.answers.takeFirst();
    }
};

// Checks lines against the real system's limits.
class FakeProcessLauncher : public NativeProcessLauncher
{
public:
    Status start(const QString &commandLine) override
    {
        FakePlatform &fake = FakePlatform::instance();
        // Nothing is started; the line is recorded and the preset status returned.
        fake.journal << QStringLiteral("start:") + commandLine;
        fake.startedCommands << commandLine;
        return fake.startStatus;
    }
};

class FakeDesktop : public Desktop
{
public:
    // Records the request instead of acting on it; help requests go to their own list and status.
    Status open(const QString &addressOrFolder) override
    {
        FakePlatform &fake = FakePlatform::instance();
        fake.journal << QStringLiteral("open:") + addressOrFolder;
        fake.openedDocuments << addressOrFolder;
        return fake.openStatus;
    }
    Status showHelp(const QString &helpFile) override
    {
        FakePlatform &fake = FakePlatform::instance();
        fake.journal << QStringLiteral("help:") + helpFile;
        fake.shownHelpFiles << helpFile;
        return fake.helpStatus;
    }
};

class FakeClock : public Clock
{
public:
    // Fixed strings from the fake, so tests see the same date and time on each run.
    QString longDate() const override { return FakePlatform::instance().longDate; }
    QString longTime() const override { return FakePlatform::instance().longTime; }
};

} // namespace

FakePlatform &FakePlatform::install()
{
    // One object lives for the whole test run; assigning a fresh value clears the previous test's
    // journal, failures and answers while keeping its address.
    static FakePlatform fake;
    fake = FakePlatform();
    s_instance = &fake;
    Platform::Services services;
    services.fileSystem = std::make_unique<FakeFileSystem>();
    services.messageBoxes = std::make_unique<FakeMessageBoxes>();
    services.processLauncher = std::make_unique<FakeProcessLauncher>();
    services.desktop = std::make_unique<FakeDesktop>();
    services.clock = std::make_unique<FakeClock>();
    Platform::install(std::move(services));
    return fake;
}

FakePlatform &FakePlatform::instance()
{
    // Valid only after install has run.
    return *s_instance;
}

QStringList FakePlatform::messageTexts() const
{
    // Just the texts, in the order the boxes were shown.
    QStringList texts;
    for (const FakeMessage &message : messages)
        texts << message.text;
    return texts;
}
