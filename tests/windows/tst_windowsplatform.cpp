// The Windows backend on the real system (or Wine): what the POSIX tests
// check through the double, here through the Win32 API itself.

#include "platform/windows/DeviceNames.h"
#include "platform/windows/WindowsClock.h"
#include "platform/windows/WindowsDesktop.h"
#include "platform/windows/WindowsFileSystem.h"
#include "platform/windows/WindowsProcessLauncher.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <algorithm>
#include <memory>

namespace {

// Leaves the files as one of ReplaceFileW's documented failures leaves them.
class FailingReplace : public WindowsFileSystem
{
public:
    explicit FailingReplace(DWORD error)
        : m_error(error)
    {}

protected:
    // Never calls the system; it only leaves the files as that failure would and returns the given
    // error, changing nothing for any other error.
    DWORD replaceFile(const QString &target, const QString &, const QString &backup) override
    {
        // The old file is deleted, leaving only the replacement.
        if (m_error == ERROR_UNABLE_TO_MOVE_REPLACEMENT)
            ::DeleteFileW(reinterpret_cast<LPCWSTR>(target.utf16()));
        // The old file is moved to the backup name, so nothing is left at the target.
        if (m_error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            ::MoveFileW(reinterpret_cast<LPCWSTR>(target.utf16()),
                        reinterpret_cast<LPCWSTR>(backup.utf16()));
        return m_error;
    }

private:
    DWORD m_error;
};

// Hands the names on to ReplaceFileW and keeps them.
class RecordingReplace : public WindowsFileSystem
{
public:
    // Gets three names per call, in the order target, replacement, backup.
    QStringList names;

protected:
    DWORD replaceFile(const QString &target, const QString &replacement,
                      const QString &backup) override
    {
        names << target << replacement << backup;
        // Passes the call on, so the replacement still really happens.
        return WindowsFileSystem::replaceFile(target, replacement, backup);
    }
};

// What stands in a save's way.
enum class Obstacle { HeldOpenWithoutSharing, ReadOnlyAttribute, TextOutsideCodePage };

// Returns a pointer into the string's own UTF-16 buffer; callers pass strings that outlive the
// call, including temporaries that last to the end of the full expression.
LPCWSTR wide(const QString &text)
{
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

} // namespace

class TestWindowsPlatform : public QObject
{
    Q_OBJECT

private:
    // Gives native separators, so every path handed to the file system uses backslashes.
    QString file(const QString &name) const
    {
        return QDir::toNativeSeparators(m_dir->filePath(name));
    }
    QString textOf(const QString &path)
    {
        auto reader = m_files.openText(path);
        // "(none)" stands for a file that could not be opened, so comparisons with the expected
        // text fail visibly.
        return reader->openStatus().isOk() ? reader->readAll().value : QStringLiteral("(none)");
    }
    QStringList entries() const
    {
        // Hidden entries are listed too, so a hidden temporary or backup left behind would show
        // up.
        return QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    WindowsFileSystem m_files;

private Q_SLOTS:
    // A folder of its own for each test, so that what one leaves does not
    // count for the next.
    void init()
    {
        // QTemporaryDir replaces the XXXXXX, and the spaces in the name make every path in these
        // tests contain spaces.
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                QStringLiteral("/folder with spaces XXXXXX"));
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void drives()
    {
        const QStringList drives = m_files.drives();
        QVERIFY(!drives.isEmpty());
        // From a root such as "C:/", left(2) gives "C:", lowered to "c:", which must begin one of
        // the listed drives.
        const QString system = QDir::rootPath().left(2).toLower();
        QVERIFY(std::any_of(drives.cbegin(), drives.cend(),
                            [&](const QString &drive) { return drive.startsWith(system); }));
        QVERIFY(m_files.driveReady(system));
        // A listed entry such as "c: [System]" maps back to its root with an upper-case letter and
        // a backslash.
        QCOMPARE(m_files.driveRoot(QStringLiteral("c: [System]")), QStringLiteral("C:\\"));
    }

    void replaceKeepsCodePageAndLeavesNoTemporary()
    {
        const QString path = file(QStringLiteral("configuration file.txt"));
        const QString text = QStringLiteral("caf\u00e9 line1\r\nline2\n");
        // The first save creates the file and the second replaces an existing one, so both paths
        // are exercised.
        QVERIFY(m_files.replaceText(path, QStringLiteral("old")).isOk());
        QVERIFY(m_files.replaceText(path, text).isOk());
        auto reader = m_files.openText(path);
        QVERIFY(reader->openStatus().isOk());
        // One byte a character in the Western code page, not UTF-8's two for "é".
        if (::GetACP() == 1252)
            QCOMPARE(reader->size(), qint64(text.size()));
        QCOMPARE(reader->readAll().value, text);
        // Exactly one file is left, so the temporary used by the replace is gone.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // Saving over the folder itself is refused.
        QVERIFY(!m_files.replaceText(m_dir->path(), text).isOk());
    }

    // The file keeps its old text whole, the failure is reported, and no
    // temporary file stays behind.
    void refusedSaveKeepsTheFile_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        // An error of 0 means only the failure is checked, not its number.
        QTest::addColumn<qint32>("error");
        QTest::newRow("held open without sharing") << Obstacle::HeldOpenWithoutSharing << 0;
        QTest::newRow("read-only attribute")
            << Obstacle::ReadOnlyAttribute << qint32(ERROR_ACCESS_DENIED);
        QTest::newRow("text outside the code page")
            << Obstacle::TextOutsideCodePage << qint32(ERROR_NO_UNICODE_TRANSLATION);
    }
    void refusedSaveKeepsTheFile()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(qint32, error);
        const QString path = file(QStringLiteral("kept.bat"));
        const QString old = QStringLiteral("\"Scrivlet.exe\" --i=\"C:\\site\"\r\n");
        QVERIFY(m_files.replaceText(path, old).isOk());
        QString text = QStringLiteral("\"Scrivlet.exe\" --i=\"C:\\other\"\r\n");
        HANDLE holder = INVALID_HANDLE_VALUE;
        if (obstacle == Obstacle::HeldOpenWithoutSharing)
            holder = ::CreateFileW(wide(path), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        if (obstacle == Obstacle::ReadOnlyAttribute)
            QVERIFY(::SetFileAttributesW(wide(path), FILE_ATTRIBUTE_READONLY));
        if (obstacle == Obstacle::TextOutsideCodePage) {
            if (::GetACP() == CP_UTF8)
                QSKIP("A UTF-8 code page holds every character");
            text = QStringLiteral("\"Scrivlet.exe\" --i=\"C:\\\u03a9mega\"\r\n");
        }

        const Status status = m_files.replaceText(path, text);
        // The handle and the read-only flag are cleared before the first check, so a failing check
        // still leaves a file that cleanup can delete.
        if (holder != INVALID_HANDLE_VALUE)
            ::CloseHandle(holder);
        ::SetFileAttributesW(wide(path), FILE_ATTRIBUTE_NORMAL);
        QVERIFY(!status.isOk());
        if (error != 0)
            QCOMPARE(status.number(), error);
        if (obstacle == Obstacle::TextOutsideCodePage) {
            // The description must name the character that could not be written.
            QVERIFY2(status.description().contains(QStringLiteral("\u03a9")),
                     qPrintable(status.description()));
        }
        QCOMPARE(textOf(path), old);
        QCOMPARE(entries(), QStringList{QStringLiteral("kept.bat")});
    }

    void folderWhereTheFileShouldBe()
    {
        const QString path = file(QStringLiteral("taken.bat"));
        // A folder takes the file's name: saving reports ERROR_DIRECTORY, creating fails, and the
        // name counts as a folder, not a file.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("taken.bat")));
        QCOMPARE(m_files.replaceText(path, QStringLiteral("x")).number(), qint32(ERROR_DIRECTORY));
        QVERIFY(!m_files.createText(path)->openStatus().isOk());
        QVERIFY(!m_files.fileExists(path));
        QVERIFY(m_files.folderExists(path));
        QCOMPARE(entries(), QStringList{QStringLiteral("taken.bat")});
    }

    // Where ReplaceFileW fails part way, the file still ends up with one whole
    // text, and the text is never lost with a deleted temporary file.
    void replaceFailureLeavesAWholeText_data()
    {
        QTest::addColumn<quint32>("error");
        QTest::addColumn<bool>("saved");
        // Only where the old file was already removed must the save end up done, with the new
        // text; in every other row the error is passed on and the old text stays.
        QTest::newRow("old file could not be removed")
            << quint32(ERROR_UNABLE_TO_REMOVE_REPLACED) << false;
        QTest::newRow("old file gone, new one not moved")
            << quint32(ERROR_UNABLE_TO_MOVE_REPLACEMENT) << true;
        QTest::newRow("old file at the backup name, new one not moved")
            << quint32(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) << false;
        QTest::newRow("sharing violation") << quint32(ERROR_SHARING_VIOLATION) << false;
    }
    void replaceFailureLeavesAWholeText()
    {
        QFETCH(quint32, error);
        QFETCH(bool, saved);
        const QString path = file(QStringLiteral("config.bat"));
        QVERIFY(m_files.replaceText(path, QStringLiteral("old text\r\n")).isOk());
        FailingReplace failing(error);
        const Status status = failing.replaceText(path, QStringLiteral("new text\r\n"));
        QCOMPARE(status.isOk(), saved);
        if (!saved)
            QCOMPARE(status.number(), qint32(error));
        QCOMPARE(textOf(path),
                 saved ? QStringLiteral("new text\r\n") : QStringLiteral("old text\r\n"));
        // Whatever the outcome, neither the temporary nor the backup name stays in the folder.
        QCOMPARE(entries(), QStringList{QStringLiteral("config.bat")});
    }

    // Refused by name, before anything is opened: no question of overwriting,
    // and no device is opened to find out.
    void deviceNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("device");
        // Reserved names in any letter case count as devices, even with an extension, a trailing
        // space or dot, a colon suffix, or as conin$.
        for (const char *name : {"CON", "con.bat", "nul.bat", "NUL", "COM1.bat", "com9.txt.bat",
                                 "LPT1.bat", "lpt9", "aux.bat", "prn.bat", "con .bat", "nul.",
                                 "COM1 . bat", "conin$.bat", "con:x.bat", "nul:.bat"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        // Near misses are ordinary files: a longer word, com10, lpt without a digit, a prefix, or
        // a dash suffix.
        for (const char *name : {"console.bat", "com10.bat", "lpt.bat", "xnul.bat", "con-x.bat"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }
    void deviceNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, device);
        const QString path = file(name);
        const Status saved = m_files.replaceText(path, QStringLiteral("text\r\n"));
        if (!device) {
            QVERIFY2(saved.isOk(), qPrintable(saved.description()));
            QVERIFY(m_files.fileExists(path));
            return;
        }
        // The refusal has its own error number, and its description mentions a device.
        QCOMPARE(saved.number(), qint32(ERROR_BAD_DEV_TYPE));
        QVERIFY2(saved.description().contains(QStringLiteral("device")),
                 qPrintable(saved.description()));
        // The probe, the existence check and every way of opening refuse the name without creating
        // anything.
        const Result<bool> probe = m_files.probeFile(path);
        QVERIFY(!probe.value);
        QVERIFY(!m_files.fileExists(path));
        QCOMPARE(m_files.createText(path)->openStatus().number(), qint32(ERROR_BAD_DEV_TYPE));
        QCOMPARE(m_files.appendText(path)->openStatus().number(), qint32(ERROR_BAD_DEV_TYPE));
        QCOMPARE(m_files.openText(path)->openStatus().number(), qint32(ERROR_BAD_DEV_TYPE));
        QVERIFY(entries().isEmpty());
    }

    // The system's own test of a device name, where it has one, never finds
    // a device that the save lets through; names are built at random from
    // the parts that decide.
    void deviceNamesAsTheSystemFindsThem()
    {
        using IsDosDeviceName = ULONG(WINAPI *)(PCWSTR);
        // The system routine is looked up at run time in ntdll; where it is missing, the test is
        // skipped.
        const auto system = reinterpret_cast<IsDosDeviceName>(reinterpret_cast<void *>(
            ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "RtlIsDosDeviceName_U")));
        if (!system)
            QSKIP("No RtlIsDosDeviceName_U");
        const QStringList parts = {"con",  "NUL",    "aux", "prn", "com1", "LPT9",
                                   "com0", "conin$", "x",   "dir", ".",    ":",
                                   " ",    "\\",     "/",   "bat", "C:",   "c:\\"};
        // A fixed seed; each path joins 1 to 6 parts, because bounded(6) gives 0 to 5.
        QRandomGenerator random(29);
        for (int round = 0; round < 100000; ++round) {
            QString path;
            for (int count = 1 + random.bounded(6); count > 0; --count)
                path += parts.at(random.bounded(parts.size()));
            // Checked in one direction only: whatever the system calls a device must also be
            // refused, while isDeviceName may refuse more.
            if (system(wide(path)) != 0)
                QVERIFY2(isDeviceName(path), qPrintable(path));
        }
        // Names after a folder or drive, or with a colon suffix, are devices for both tests.
        for (const char *path : {"dir\\con:x.bat", "C:con", "c:\\d\\NUL:.txt", "a:b\\aux"})
            QVERIFY2(system(wide(QString::fromLatin1(path))) != 0 &&
                         isDeviceName(QString::fromLatin1(path)),
                     path);
        // Here the reserved word is not the name part that decides, so isDeviceName must let these
        // through.
        for (const char *path : {"dir\\x:con", "dir\\a.con:b", "console.bat"})
            QVERIFY2(!isDeviceName(QString::fromLatin1(path)), path);
    }

    // Names 14 characters longer than the file's own reach the system in the
    // long form too: the temporary file and the backup of a file whose path
    // is just short enough to go without it.
    void temporaryNamesOfAFileNearTheLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("246 characters") << 246;
        // A 247-character path gives a 261-character temporary name, past the 248 the check below
        // allows, so that name must carry the long prefix; at 246 the temporary has 260.
        QTest::newRow("247 characters") << 247;
    }
    void temporaryNamesOfAFileNearTheLimit()
    {
        QFETCH(int, length);
        const QString name = QStringLiteral("configuration.bat");
        QString folder = QDir::toNativeSeparators(m_dir->path());
        // Folders of at most 100 characters make up the rest of the length.
        qsizetype left = length - 1 - name.size() - folder.size();
        // At least 2 are needed so the last folder has one character or more after its backslash.
        QVERIFY(left >= 2);
        while (left > 0) {
            const qsizetype part = left > 150 ? 100 : left - 1;
            folder += QLatin1Char('\\') + QString(part, QLatin1Char('f'));
            left -= part + 1;
            // The folders are created through the long form, whatever their length.
            QVERIFY(::CreateDirectoryW(wide(QStringLiteral("\\\\?\\") + folder), nullptr));
        }
        const QString path = folder + QLatin1Char('\\') + name;
        QCOMPARE(path.size(), length);

        RecordingReplace files;
        for (const QString &save : {QStringLiteral("first\r\n"), QStringLiteral("second\r\n")}) {
            const Status status = files.replaceText(path, save);
            QVERIFY2(status.isOk(), qPrintable(status.description()));
        }
        // Three names mean replaceFile ran once, for the second save only; the first save had no
        // file to replace.
        QCOMPARE(files.names.size(), 3);
        for (const QString &given : files.names)
            QVERIFY2(given.size() < 248 || given.startsWith(QStringLiteral("\\\\?\\")),
                     qPrintable(given));
        QCOMPARE(textOf(path), QStringLiteral("second\r\n"));
        // Only the file itself remains, with no temporary or backup beside it.
        QCOMPARE(QDir(QStringLiteral("\\\\?\\") + folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{name});
    }

    void pathsLongerThan260Characters()
    {
        QString folder = QDir::toNativeSeparators(m_dir->path());
        // Folders of about forty characters are added until the folder path reaches 300
        // characters, each created through the long form.
        while (folder.size() < 300) {
            folder += QStringLiteral("\\a folder name of some forty characters");
            QVERIFY(::CreateDirectoryW(wide(QStringLiteral("\\\\?\\") + folder), nullptr));
        }
        QVERIFY(m_files.folderExists(folder));
        const QString path = folder + QStringLiteral("\\configuration.bat");
        QVERIFY(path.size() > 300);
        const QString text = QStringLiteral("line\r\n");
        for (const QString &save : {QStringLiteral("first\r\n"), text}) {
            const Status status = m_files.replaceText(path, save);
            QVERIFY2(status.isOk(), qPrintable(status.description()));
        }
        QVERIFY(m_files.fileExists(path));
        QCOMPARE(textOf(path), text);
        // Listing, existence checks and appending must all work past that length, not only saving.
        QCOMPARE(m_files.listFiles(folder, QStringLiteral("*.bat")).value,
                 QStringList{QStringLiteral("configuration.bat")});
        QVERIFY(m_files.appendText(path)->write(text).isOk());
        QCOMPARE(textOf(path), text + text);
    }

    void namesOutsideTheCodePage()
    {
        // A folder name in Greek and Chinese must survive creating, listing and saving inside it.
        const QString folder = file(QStringLiteral("\u03a9mega \u4e2d"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(m_files.folderExists(folder));
        const QString path = folder + QStringLiteral("\\\u03a9.bat");
        QVERIFY(m_files.replaceText(path, QStringLiteral("x\r\n")).isOk());
        QVERIFY(m_files.fileExists(path));
        QCOMPARE(textOf(path), QStringLiteral("x\r\n"));
        QCOMPARE(m_files.listFolders(m_dir->path()).value,
                 QStringList{QStringLiteral("\u03a9mega \u4e2d")});
        QCOMPARE(m_files.listFiles(folder, QStringLiteral("*")).value,
                 QStringList{QStringLiteral("\u03a9.bat")});
    }

    void appendNeverCreates()
    {
        const QString path = file(QStringLiteral("missing.log"));
        // Appending to a missing file fails and does not create it; opening it then reports
        // ERROR_FILE_NOT_FOUND.
        QVERIFY(!m_files.appendText(path)->openStatus().isOk());
        QVERIFY(!m_files.fileExists(path));
        QCOMPARE(m_files.openText(path)->openStatus().number(), qint32(ERROR_FILE_NOT_FOUND));
    }

    void devicesAreNotFiles()
    {
        // "nul" is a device, so creating it as a text file fails.
        QVERIFY(!m_files.createText(file(QStringLiteral("nul")))->openStatus().isOk());
    }

    void listingMatchesLongNamesOnly()
    {
        for (const char *name : {"page.html", "Page2.htm", ".hidden.htm", "notes.txt"})
            QVERIFY(m_files.createText(file(QString::fromLatin1(name)))->close().isOk());
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
        const Result<QStringList> listed =
            m_files.listFiles(m_dir->path(), QStringLiteral("*.htm"));
        QVERIFY(listed.isOk());
        QCOMPARE(listed.value,
                 QStringList({QStringLiteral(".hidden.htm"), QStringLiteral("Page2.htm")}));
        QCOMPARE(m_files.listFolders(m_dir->path()).value, QStringList{QStringLiteral("sub")});
        // Listing a folder that does not exist is an error, not an empty list.
        QVERIFY(!m_files.listFiles(file(QStringLiteral("none")), QStringLiteral("*")).isOk());
    }

    void shortPathHasNoSpaces()
    {
        const QString path = file(QStringLiteral("a long file name.txt"));
        // The file must exist before its short form can be asked for.
        QVERIFY(m_files.createText(path)->close().isOk());
        QVERIFY(!m_files.shortPath(path).contains(QLatin1Char(' ')));
    }

    void clockUsesTheLongFormats()
    {
        WindowsClock clock;
        QVERIFY(clock.longDate().contains(QString::number(QDate::currentDate().year())));
        QVERIFY(!clock.longTime().isEmpty());
    }

    void launcherFindsTheProgramTheLineNames()
    {
        QVERIFY(WindowsProcessLauncher::resolveProgram(QStringLiteral("cmd /c exit"))
                    .endsWith(QStringLiteral("cmd.exe"), Qt::CaseInsensitive));
        WindowsProcessLauncher launcher;
        QCOMPARE(launcher.start(QStringLiteral("no-such-program --x")).number(),
                 qint32(ERROR_FILE_NOT_FOUND));
        // A 40000-character command line is refused.
        QVERIFY(!launcher.start(QString(40000, QLatin1Char('a'))).isOk());
    }

    // A program of that name in the current folder is not the one meant.
    void launcherNeverLooksInTheCurrentFolder()
    {
        const QString system =
            qEnvironmentVariable("SystemRoot") + QStringLiteral("\\system32\\cmd.exe");
        const QString planted = file(QStringLiteral("plantedtool.exe"));
        // TRUE makes the copy fail if the name is already taken.
        QVERIFY(::CopyFileW(wide(system), wide(planted), TRUE));
        const QString current = QDir::currentPath();
        // With the test folder current, the planted program must not be found; with that folder on
        // PATH, it must be.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        const QString found =
            WindowsProcessLauncher::resolveProgram(QStringLiteral("plantedtool -v"));
        const QString oldPath = qEnvironmentVariable("PATH");
        qputenv("PATH",
                (oldPath + QLatin1Char(';') + QDir::toNativeSeparators(m_dir->path())).toUtf8());
        const QString onPath =
            WindowsProcessLauncher::resolveProgram(QStringLiteral("plantedtool -v"));
        // PATH and the current folder are restored before the comparisons, so a failure leaves
        // neither changed.
        qputenv("PATH", oldPath.toUtf8());
        QDir::setCurrent(current);
        QCOMPARE(found, QString());
        QCOMPARE(onPath.compare(planted, Qt::CaseInsensitive), 0);
    }

    void missingHelpFileFails()
    {
        QVERIFY(!WindowsDesktop().showHelp(file(QStringLiteral("missing.chm"))).isOk());
    }
};

QTEST_GUILESS_MAIN(TestWindowsPlatform)
#include "tst_windowsplatform.moc"
