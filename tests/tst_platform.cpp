/*
 * Qt Test cases for the platform layer: command-line length checks, Windows-style command-line
 * splitting, path and line conversion, text decoding, desktop help opening, program lookup,
 * temporary folder choice and the POSIX file system's crash-safe text saving. Save tests fork a
 * child that runs one replaceText call and, through the SaveSteps hook, kills itself with SIGKILL
 * at a chosen step; the parent then checks what the file holds and what the next save reports. A
 * second hard link forces a save to write in place instead of renaming. The private data home is
 * installed once before any test, and the save tests end by checking that it holds no unfinished
 * save records. Tests that need root, a mountable file system or user extended attributes skip
 * themselves when these are missing.
 */
#include "platform/CommandLineLimits.h"
#include "platform/PathMapping.h"
#include "platform/TextCodec.h"
#include "platform/UserFolder.h"
#include "platform/WindowsCommandLine.h"
#include "platform/posix/PosixDesktop.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcessLauncher.h"
#include "platform/posix/SaveSteps.h"
#include "support/posix/PrivateDataHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using SaveSteps::Step;

namespace {

// Lines of one letter, as long as asked; each text is told apart by its letter.
QByteArray linesOf(char letter, qsizetype size)
{
    // Each line is 80 bytes, and only whole lines are kept, so the size is rounded down to a
    // multiple of 80; asking for 1000 bytes gives 12 lines, 960 bytes.
    const QByteArray line = QByteArray(78, letter) + "\r\n";
    return line.repeated(size / line.size());
}

// 3 << 20 asks for 3,145,728 bytes and gets 39,321 lines, 3,145,680 bytes.
const QByteArray OldText = linesOf('o', 3 << 20);
// Shorter than the old text, so that a save must cut the file, and longer
// than one stretch of writing, so that a save can die in the middle.
const QByteArray NewText = linesOf('n', 2 << 20);
// 1000 bytes asked, 960 given: small enough to save at once, and a third letter tells it apart
// from both other texts.
const QByteArray NewerText = linesOf('w', 1000);

// The "<missing>" marker matches no linesOf text, so a missing file fails every comparison instead
// of looking empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// True only when the file opened and every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Set only in a forked child, before the hook is installed, so the parent's saves are never
// killed.
Step stepToDieAt;
void dieAtStep(Step step)
{
    // SIGKILL cannot be caught, so the save stops exactly here without running any cleanup of its
    // own.
    if (step == stepToDieAt)
        ::raise(SIGKILL);
}

// A save in a process of its own, killed at the step if one is given.
pid_t startSave(const QString &path, const QByteArray &text, std::optional<Step> death)
{
    // In the child, _exit leaves out the parent's exit handlers and buffered output, so only the
    // save's own effects reach the disk. The exit code is 0 when the save succeeded, 1 otherwise.
    const pid_t child = ::fork();
    if (child == 0) {
        if (death) {
            stepToDieAt = *death;
            SaveSteps::setHook(dieAtStep);
        }
        PosixFileSystem files;
        ::_exit(files.replaceText(path, QString::fromLatin1(text)).isOk() ? 0 : 1);
    }
    return child;
}

int endOf(pid_t child)
{
    int status = 0;
    // Retries only on EINTR and returns the raw status, so callers can use WIFSIGNALED, WTERMSIG,
    // or compare it with 0 for a clean exit with code 0.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

QStringList entries(const QString &folder)
{
    // Hidden entries are included, because save leftovers start with a dot. The list is sorted by
    // name, so dot-names come before "r.bat" or "project.bat".
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// Needed for QTest::addColumn<Step> and QFETCH of a Step column.
Q_DECLARE_METATYPE(Step)

namespace {

// Set for the scope, then as it was.
class EnvironmentVariable
{
public:
    // The old value is read before qputenv, and m_wasSet separates a variable that was set to an
    // empty value from one that was not set at all.
    EnvironmentVariable(const char *name, const QString &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvironmentVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Kept as a bare pointer, so the name must outlive the object; the callers pass string
    // literals.
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

    PrivateDataHome m_dataHome;

private Q_SLOTS:
    // Runs once, before every other test, so that each unfinishedSaveNames check reads this home.
    void initTestCase() { m_dataHome.install(); }

    void commandLineLimits_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("refusal");
        // The refusal texts below show that this gives 131,071 bytes for a 4096-byte page.
        const qsizetype argument = CommandLineLimits::posixArgument(4096);
        const QString program = QStringLiteral("\"C:\\Tools\\Scrivlet.exe\" ");
        // "--i=" plus argument − 4 letters is exactly 131,071 bytes. The quoted program path
        // becomes a separate argument once split, so it does not count toward this one.
        QTest::newRow("posix: argument at the limit")
            << program + QStringLiteral("--i=") + QString(argument - 4, u'a') << false << QString();
        QTest::newRow("posix: argument one byte over")
            << program + QStringLiteral("--i=") + QString(argument - 3, u'a') << false
            << QStringLiteral("The command line holds an argument 131,072 bytes long, but this "
                              "system starts no program with an argument of more than 131,071 "
                              "bytes");
        // 65,535 + 1 = 65,536 copies of é at two bytes each in UTF-8 make 131,072 bytes, one over,
        // even though the argument has only about half that many characters.
        QTest::newRow("posix: characters counted in bytes")
            << program + QString(argument / 2 + 1, QChar(0x00E9)) << false
            << QStringLiteral("The command line holds an argument 131,072 bytes long, but this "
                              "system starts no program with an argument of more than 131,071 "
                              "bytes");
        // The Windows check counts the whole line in characters: 32,766 passes and 32,767 is
        // refused.
        QTest::newRow("windows: line at the limit") << QString(32766, u'a') << true << QString();
        QTest::newRow("windows: line one character over")
            << QString(32767, u'a') << true
            << QStringLiteral("The command line is 32,767 characters long, but Windows starts no "
                              "program with a command line of more than 32,766 characters");
    }
    void commandLineLimits()
    {
        QFETCH(QString, line);
        QFETCH(bool, windows);
        QFETCH(QString, refusal);
        // A POSIX line is first split by Windows rules, so the limit applies to each argument on
        // its own.
        const Status status =
            windows ? CommandLineLimits::checkWindowsLine(line)
                    : CommandLineLimits::checkPosixArguments(
                          splitWindowsCommandLine(line), CommandLineLimits::posixArgument(4096));
        QCOMPARE(status.isOk(), refusal.isEmpty());
        QCOMPARE(status.description(), refusal);
    }

    // The launcher's limits are the ones the system applies: on one argument,
    // and on all of them with the environment. What the launcher lets pass,
    // the system starts, and what it refuses, the system refuses too, but for
    // the room kept for a terminal's own variables.
    void launcherLimitIsTheSystems_data()
    {
        // The limit comes from the real page size, so the rows match whatever the running system
        // enforces.
        const qsizetype limit = CommandLineLimits::posixArgument(::sysconf(_SC_PAGESIZE));
        QTest::addColumn<int>("count");
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("one argument at the limit") << 1 << limit;
        QTest::newRow("one argument a byte over") << 1 << limit + 1;
        // Arguments that each pass, as many as the total takes, or one more.
        const int most = int(::sysconf(_SC_ARG_MAX) / 120000);
        QTest::newRow("arguments that fit together") << most / 2 << qsizetype(120000);
        QTest::newRow("arguments that fit alone but not together") << most + 1 << qsizetype(120000);
    }
    void launcherLimitIsTheSystems()
    {
        QFETCH(int, count);
        QFETCH(qsizetype, length);
        // The true program exits at once, so only whether exec accepted the arguments matters.
        const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
        QVERIFY(!program.isEmpty());
        const QStringList arguments(count, QString(length, u'a'));
        PosixProcessLauncher launcher;
        const Status checked = launcher.checkLength(QStringLiteral("\"") + program +
                                                    QStringLiteral("\" ") + arguments.join(u' '));
        QProcess process;
        process.start(program, arguments);
        // waitForStarted fails when exec refuses the arguments, which is how the system's own
        // verdict is read.
        const bool started = process.waitForStarted();
        process.waitForFinished();
        QCOMPARE(checked.isOk(), started);
        // A refusal must carry E2BIG, the error exec itself gives for an argument list that is too
        // long.
        if (!checked.isOk())
            QCOMPARE(checked.number(), E2BIG);
    }

    void splitCommandLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("composed line")
            << "\"C:\\Tools\\Scrivlet.exe\" --i=\"C:\\Web|D:\\Inc\" --o=\"C:\\temp\" --v=1 "
            << QStringList{"C:\\Tools\\Scrivlet.exe", "--i=C:\\Web|D:\\Inc", "--o=C:\\temp",
                           "--v=1"};
        QTest::newRow("perl prefix") << "Perl \"C:\\a b\\Scrivlet.pl\" --x=\"1 2\""
                                     << QStringList{"Perl", "C:\\a b\\Scrivlet.pl", "--x=1 2"};
        QTest::newRow("empty quoted argument") << "p --i=\"\" \"\"" << QStringList{"p", "--i=", ""};
        // An even run of backslashes before a quote is halved and the quote opens or closes
        // quoting ("a\\\"b c\"" gives a\b c). An odd run is halved and leaves a literal quote
        // (d\"e gives d"e). Backslashes not followed by a quote stay as they are (h\\i).
        QTest::newRow("backslashes before quote")
            << "p a\\\\\"b c\" d\\\"e f\\\\\\\"g h\\\\i"
            << QStringList{"p", "a\\b c", "d\"e", "f\\\"g", "h\\\\i"};
        QTest::newRow("doubled quote inside quotes")
            << "p \"a\"\"b\" c" << QStringList{"p", "a\"b", "c"};
        // The first argument ends at the next quote, and a backslash there escapes nothing, so
        // "C:\x\"y gives C:\x\y.
        QTest::newRow("program name keeps backslashes")
            << "\"C:\\x\\\"y z" << QStringList{"C:\\x\\y", "z"};
        QTest::newRow("tabs and blanks") << "\t p \t a\t" << QStringList{"p", "a"};
        QTest::newRow("nothing") << "   " << QStringList{};
    }
    void splitCommandLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, arguments);
        QCOMPARE(splitWindowsCommandLine(line), arguments);
    }

    void nativePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // Only drive C maps to the root; other drive letters stay, with their separators turned
        // into slashes.
        QTest::newRow("drive c") << "C:\\temp\\a.bat"
                                 << "/temp/a.bat";
        QTest::newRow("drive c root") << "c:"
                                      << "/";
        QTest::newRow("mixed separators") << "/opt/app\\GUI.log"
                                          << "/opt/app/GUI.log";
        QTest::newRow("other drive stays") << "D:\\x"
                                           << "D:/x";
        QTest::newRow("relative") << "docs\\a"
                                  << "docs/a";
    }
    void nativePaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(nativePath(path), expected);
    }

    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // A lone CR, a lone LF and CRLF each end a line. A terminator at the end adds no empty
        // last line, while a terminator between two others does.
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lone cr and lf") << "a\rb\nc" << QStringList{"a", "b", "c"};
        QTest::newRow("empty lines kept") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(splitLines(text), lines);
    }

    void textDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9") << QStringLiteral("caf\u00e9");
        // Bytes that are not valid UTF-8 are read as a single-byte code page, where 0xE9 and 0xFF
        // keep their Latin-1 letters.
        QTest::newRow("not UTF-8: Latin-1 letters")
            << QByteArray("caf\xe9\xff") << QStringLiteral("caf\u00e9\u00ff");
        // In that code page, 0x80 to 0x9F carry punctuation and symbols instead of control
        // characters.
        QTest::newRow("not UTF-8: euro, quotes and dashes")
            << QByteArray("\x80 \x93q\x94 \x96 \x97 \x85")
            << QStringLiteral("\u20ac \u201cq\u201d \u2013 \u2014 \u2026");
        // The five bytes the code page leaves undefined come back as the code point of the same
        // value.
        QTest::newRow("not UTF-8: the five undefined bytes keep their value")
            << QByteArray("\x81\x8d\x8f\x90\x9d\xe9")
            << QStringLiteral("\u0081\u008d\u008f\u0090\u009d\u00e9");
    }
    void textDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeText(bytes), text);
    }

    void filesThatAreNotPlainFilesAreRefused()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("pipe.log"));
        // Opening a FIFO with no writer for reading blocks under POSIX, so this test would hang if
        // openText opened it that way before checking the file type.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        PosixFileSystem fs;
        QVERIFY(!fs.openText(fifo)->openStatus().isOk());
        // A folder and a character device are refused just like the FIFO.
        QVERIFY(!fs.openText(dir.path())->openStatus().isOk());
        QVERIFY(!fs.openText(QStringLiteral("/dev/zero"))->openStatus().isOk());
    }

    void appendNeverCreates()
    {
        QTemporaryDir dir;
        PosixFileSystem fs;
        const QString path = dir.filePath(QStringLiteral("GUI.log"));
        // The open fails on the missing file, and the later write on the same writer fails too
        // instead of creating the file.
        auto writer = fs.appendText(path);
        QCOMPARE(writer->openStatus().number(), 2);
        QCOMPARE(writer->write(QStringLiteral("x")).number(), 9);
        QVERIFY(!QFile::exists(path));
    }

    void replaceKeepsOldFileOnFailure()
    {
        QTemporaryDir dir;
        PosixFileSystem fs;
        const QString path = dir.filePath(QStringLiteral("project.bat"));
        // Unlike appendText, replaceText creates a missing file.
        QVERIFY(fs.replaceText(path, QStringLiteral("old\r\n")).isOk());
        QVERIFY(fs.replaceText(path, QStringLiteral("new\r\n")).isOk());
        QCOMPARE(fs.openText(path)->readAll().value, QStringLiteral("new\r\n"));
        // A folder of that name cannot be replaced; nothing beside it is left.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.bat")));
        QVERIFY(
            !fs.replaceText(dir.filePath(QStringLiteral("sub.bat")), QStringLiteral("x")).isOk());
        // Leaving only these two names shows that the failed save left no temporary file beside
        // the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"project.bat", "sub.bat"}));
    }

    // A save takes away only what an earlier save of its own left behind,
    // known by the marker in its name; a user's own files beside the saved
    // one stay, whatever they look like.
    void saveRemovesOnlyItsOwnLeftovers()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.bat"));
        QVERIFY(writeFile(path, OldText));
        // These look like leftovers but lack the marker followed by a suffix, so the save must
        // keep them and their contents.
        const QStringList usersOwn{".r.bat.backup", ".r.bat.orig12", ".r.bat.scrivlet-save-"};
        for (const QString &name : usersOwn)
            QVERIFY(writeFile(dir.filePath(name), NewerText));
        // The marker plus a six-character suffix is the form a save's own leftover takes; the next
        // save of r.bat deletes it.
        QVERIFY(writeFile(dir.filePath(QStringLiteral(".r.bat.scrivlet-save-Ab12Cd")), NewText));

        PosixFileSystem files;
        QVERIFY(files.replaceText(path, QString::fromLatin1(NewText)).isOk());
        QCOMPARE(contents(path), NewText);
        // Sorting puts the dot-names before r.bat, in the order usersOwn already has.
        QCOMPARE(entries(dir.path()), QStringList(usersOwn) << "r.bat");
        for (const QString &name : usersOwn)
            QCOMPARE(contents(dir.filePath(name)), NewerText);
    }

    // A save killed at any step leaves the old text or the new one. Where the
    // file is written in place, a record of the save is kept aside, and the
    // next save settles it and says so before anything else.
    void killedSaveLeavesOldOrNewText_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<Step>("step");
        QTest::newRow("renamed, before the write") << false << Step::BeforeWrite;
        QTest::newRow("renamed, during the write") << false << Step::DuringWrite;
        QTest::newRow("renamed, at fsync") << false << Step::BeforeSync;
        QTest::newRow("renamed, at rename") << false << Step::BeforeRename;
        QTest::newRow("renamed, after the write") << false << Step::AfterWrite;
        QTest::newRow("in place, before the write") << true << Step::BeforeWrite;
        QTest::newRow("in place, during the write") << true << Step::DuringWrite;
        QTest::newRow("in place, at ftruncate") << true << Step::BeforeTruncate;
        QTest::newRow("in place, at fsync") << true << Step::BeforeSync;
        QTest::newRow("in place, after the write") << true << Step::AfterWrite;
    }
    void killedSaveLeavesOldOrNewText()
    {
        QFETCH(bool, inPlace);
        QFETCH(Step, step);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("project.bat"));
        const QString secondName = dir.filePath(QStringLiteral("second.bat"));
        // Hard-linked, the file must keep its inode to stay shared, so the save writes in place
        // instead of renaming a new copy over it.
        QVERIFY(writeFile(path, OldText));
        // A second name keeps the file's identity, so it is written in place.
        if (inPlace)
            QCOMPARE(::link(QFile::encodeName(path).constData(),
                            QFile::encodeName(secondName).constData()),
                     0);

        // The child kills itself at the chosen step.
        const int ended = endOf(startSave(path, NewText, step));
        // A child that exited normally never reached the step, so the row proved nothing.
        QVERIFY2(WIFSIGNALED(ended) && WTERMSIG(ended) == SIGKILL, "the save never got there");
        const QByteArray afterDeath = contents(path);

        PosixFileSystem files;
        // After an in-place death, the first save does not write NewerText. It settles the earlier
        // save, then fails with EINTR and a "cut short" message so the user is told.
        const Status next = files.replaceText(path, QString::fromLatin1(NewerText));
        QCOMPARE(next.isOk(), !inPlace);
        if (next.isOk()) {
            QVERIFY(afterDeath == OldText || afterDeath == NewText);
        } else {
            QCOMPARE(next.number(), EINTR);
            QVERIFY2(next.description().contains(QStringLiteral("cut short")),
                     qPrintable(next.description()));
            // Finished where the new text was whole, else undone.
            const QByteArray settled = contents(path);
            // A record left where the new text was fully written lets the save finish; anything
            // less is rolled back to the old text.
            QCOMPARE(settled, afterDeath == NewText ? NewText : OldText);
            QVERIFY(files.replaceText(path, QString::fromLatin1(NewerText)).isOk());
        }
        QCOMPARE(contents(path), NewerText);
        // No temporary file and no copy outlives the save after.
        const QStringList left =
            inPlace ? QStringList{"project.bat", "second.bat"} : QStringList{"project.bat"};
        QCOMPARE(entries(dir.path()), left);
        // The second link seeing NewerText proves the in-place save kept the shared inode.
        if (inPlace)
            QCOMPARE(contents(secondName), NewerText);
        // Settling the interrupted save also clears its record from the data home.
        QCOMPARE(m_dataHome.unfinishedSaveNames(), QStringList());
    }

    // A downloaded file's origin, or an access list, no longer keeps a save
    // in place: the renamed file carries them, and nothing it inherited.
    void renamedFileKeepsExtendedAttributes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("project.bat"));
        QVERIFY(writeFile(path, OldText));
        const QByteArray native = QFile::encodeName(path);
        const QByteArray origin("https://example.org/project.bat");
        // No second link here, so the save renames a new file into place.
        if (::setxattr(native.constData(), "user.xdg.origin.url", origin.constData(),
                       size_t(origin.size()), 0) != 0)
            QSKIP("the temporary folder's file system keeps no user attributes");
        struct stat before, after;
        QCOMPARE(::stat(native.constData(), &before), 0);

        PosixFileSystem files;
        QVERIFY(files.replaceText(path, QString::fromLatin1(NewText)).isOk());
        QCOMPARE(contents(path), NewText);
        QCOMPARE(::stat(native.constData(), &after), 0);
        // A new inode proves the rename path was taken, so the attribute must have been copied
        // onto the new file.
        QVERIFY(after.st_ino != before.st_ino);
        QByteArray kept(64, '\0');
        const ssize_t size =
            ::getxattr(native.constData(), "user.xdg.origin.url", kept.data(), size_t(kept.size()));
        // qMax turns a failed getxattr (−1) into an empty result, which then fails the comparison
        // instead of reading a negative length.
        QCOMPARE(kept.left(qMax<ssize_t>(size, 0)), origin);
    }

    // A full disk stops a save before the old text is touched, on a file
    // system that claims room ahead (ext4, tmpfs) and on one that cannot
    // (ext2), and a write cut short puts the old text back: the file keeps
    // its text and its length.
    void failedSaveLeavesTheOldText_data()
    {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<int>("error");
        QTest::newRow("ext2, renamed") << "ext2" << false << ENOSPC;
        QTest::newRow("ext2, in place") << "ext2" << true << ENOSPC;
        QTest::newRow("ext4, renamed") << "ext4" << false << ENOSPC;
        QTest::newRow("ext4, in place") << "ext4" << true << ENOSPC;
        QTest::newRow("tmpfs, renamed") << "tmpfs" << false << ENOSPC;
        QTest::newRow("tmpfs, in place") << "tmpfs" << true << ENOSPC;
        // Room counted but the write still cut short: the old text is put back.
        QTest::newRow("ext2, in place, size limit met while writing") << "ext2" << true << EFBIG;
    }
    void failedSaveLeavesTheOldText()
    {
        QFETCH(QString, fileSystem);
        QFETCH(bool, inPlace);
        QFETCH(int, error);
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir dir;
        const QString mountPoint = dir.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkdir(mountPoint));
        // A 4 MiB tmpfs by default. The ext rows instead loop-mount a 4 MiB image formatted with
        // mkfs.
        QStringList mount{QStringLiteral("-t"),      QStringLiteral("tmpfs"), QStringLiteral("-o"),
                          QStringLiteral("size=4m"), QStringLiteral("tmpfs"), mountPoint};
        if (fileSystem.startsWith(QLatin1String("ext"))) {
            const QString image = dir.filePath(QStringLiteral("disk.img"));
            QFile file(image);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(4 << 20));
            file.close();
            // -F lets mkfs format a plain image file without asking, and -q keeps it quiet.
            if (QProcess::execute(QStringLiteral("mkfs.") + fileSystem,
                                  {QStringLiteral("-q"), QStringLiteral("-F"), image}) != 0)
                QSKIP(qPrintable(
                    QStringLiteral("mkfs.%1 cannot make a file system here").arg(fileSystem)));
            mount = QStringList{QStringLiteral("-o"), QStringLiteral("loop"), image, mountPoint};
        }
        if (QProcess::execute(QStringLiteral("mount"), mount) != 0)
            QSKIP(qPrintable(QStringLiteral("this machine cannot mount %1 here").arg(fileSystem)));
        // A lazy unmount in a scope guard runs even when a failed QVERIFY returns early, and does
        // not fail while files there are still open.
        const auto unmount = qScopeGuard([&] {
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint});
        });

        // 524,288 bytes asked gives 6,553 lines, 524,240 bytes: old text that fits on the small
        // disk with room to spare.
        const QByteArray old = linesOf('o', 512 << 10);
        const QString path = mountPoint + QStringLiteral("/project.bat");
        QVERIFY(writeFile(path, old));
        if (inPlace)
            QCOMPARE(
                ::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(mountPoint + QStringLiteral("/second.bat")).constData()),
                0);
        // Full to the brim, then a little room again, less than the new text needs.
        if (error == ENOSPC) {
            const QByteArray filler = QFile::encodeName(mountPoint + QStringLiteral("/filler"));
            const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT, 0600);
            QVERIFY(fd >= 0);
            const QByteArray block(64 << 10, 'f');
            // Writes 64 KiB blocks until the disk refuses more, then frees 256 KiB. That is far
            // less than NewText's 2,097,120 bytes, whether written as a new copy or over the old
            // 524,240 bytes in place.
            while (::write(fd, block.constData(), size_t(block.size())) > 0) {
            }
            QCOMPARE(::ftruncate(fd, ::lseek(fd, 0, SEEK_END) - (256 << 10)), 0);
            ::close(fd);
        }
        const QStringList before = entries(mountPoint);

        PosixFileSystem files;
        Status saved;
        if (error == EFBIG) {
            // A 1 MiB file size limit stops the in-place write partway through NewText.
            rlimit usual{}, lowered{};
            ::getrlimit(RLIMIT_FSIZE, &usual);
            lowered = usual;
            lowered.rlim_cur = 1 << 20;
            // Ignoring SIGXFSZ makes the write that passes the limit fail with EFBIG instead of
            // killing the test process.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &lowered);
            saved = files.replaceText(path, QString::fromLatin1(NewText));
            ::setrlimit(RLIMIT_FSIZE, &usual);
            std::signal(SIGXFSZ, oldHandler);
        } else {
            saved = files.replaceText(path, QString::fromLatin1(NewText));
        }
        // The error must be the one the disk or the limit raised.
        QCOMPARE(saved.number(), error);
        QCOMPARE(contents(path), old);
        // Comparing the size as well catches a file that was grown or cut and only partly
        // restored.
        QCOMPARE(QFileInfo(path).size(), old.size());
        // The same entries as before the save means no temporary or copy was left behind.
        QCOMPARE(entries(mountPoint), before);
        QCOMPARE(m_dataHome.unfinishedSaveNames(), QStringList());
    }

    // Two saves of one file at once, each in place: one waits for the other,
    // both succeed, and the file ends as one of them whole.
    void concurrentSavesDoNotMix()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shared.bat"));
        QVERIFY(writeFile(path, OldText));
        // The link forces both saves to write in place on the same inode.
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("second.bat"))).constData()),
                 0);
        // 2,097,120 bytes of 'a' against 1,572,800 bytes of 'b'. If the shorter text were written
        // over the longer without cutting the file, a tail of 'a' lines would remain and match
        // neither.
        const QByteArray first = linesOf('a', 2 << 20);
        const QByteArray second = linesOf('b', (3 << 20) / 2);
        // Ten rounds make it likely that the two saves overlap at least once.
        for (int round = 0; round < 10; ++round) {
            const pid_t one = startSave(path, first, std::nullopt);
            const pid_t other = startSave(path, second, std::nullopt);
            QCOMPARE(endOf(one), 0);
            QCOMPARE(endOf(other), 0);
            const QByteArray now = contents(path);
            QVERIFY2(now == first || now == second, qPrintable(QString::number(round)));
        }
        QCOMPARE(m_dataHome.unfinishedSaveNames(), QStringList());
    }

    // The compiled help goes to the desktop, which opens it in whatever
    // viewer the user has; without the file nothing is started.
    void helpFileGoesToTheDesktop_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("help file present") << true;
        QTest::newRow("no help file") << false;
    }
    void helpFileGoesToTheDesktop()
    {
        QFETCH(bool, present);
        QTemporaryDir dir;
        const QString opened = dir.filePath(QStringLiteral("opened"));
        const QString opener = dir.filePath(QStringLiteral("xdg-open"));
        QFile script(opener);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The fake opener writes its arguments to a side file and then moves it into place, so the
        // file appears whole and QTRY_VERIFY never reads half of it.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$0.tmp\"\nmv \"$0.tmp\" \"" +
                     QFile::encodeName(opened) + "\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString help = dir.filePath(QStringLiteral("Scrivlet.chm"));
        if (present) {
            QFile file(help);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QByteArray oldPath = qgetenv("PATH");
        // Putting the folder first in PATH makes the fake opener win over any real one.
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + oldPath);
        qunsetenv("XDG_CURRENT_DESKTOP");

        // The path as the program builds it, with a backslash.
        const Status status =
            PosixDesktop().showHelp(dir.path() + QStringLiteral("\\Scrivlet.chm"));
        // Restored at once, since the program lookup is already done.
        qputenv("PATH", oldPath);

        QCOMPARE(status.isOk(), present);
        if (present) {
            // The opener runs on its own, so this polls until its file appears.
            QTRY_VERIFY(QFile::exists(opened));
            QFile file(opened);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QFile::encodeName(help) + '\n');
        } else {
            // Gives an opener that was wrongly started time to write its file before absence is
            // checked.
            QTest::qWait(200);
            QVERIFY(!QFile::exists(opened));
        }
    }

    void programLookupIgnoresCase()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("perl-like"));
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + oldPath);
        // The name is asked for in different case, yet the path returned uses the file's own
        // spelling.
        const QString found = PosixProcessLauncher::resolveProgram(QStringLiteral("Perl-Like"));
        qputenv("PATH", oldPath);
        QCOMPARE(found, program);
    }

    // A new project's output folder exists even where TMPDIR names a folder
    // that was never made: /tmp, and failing that the user's data folder.
    void defaultOutputFolderExists_data()
    {
        QTest::addColumn<QStringList>("temporaryFolders");
        QTest::addColumn<QString>("expected");
        QTest::newRow("system's folder") << QStringList{"<tmp>", "/tmp"} << "<tmp>";
        // An empty candidate is skipped like a missing one.
        QTest::newRow("system's folder missing") << QStringList{"", "<tmp>"} << "<tmp>";
        QTest::newRow("named but missing") << QStringList{"<tmp>/missing", "<tmp>"} << "<tmp>";
        // A plain file of that name is skipped: only a folder is accepted.
        QTest::newRow("a file, not a folder") << QStringList{"<tmp>/file", "<tmp>"} << "<tmp>";
        // With no candidate usable, the folder under XDG_DATA_HOME is returned, and the isDir
        // check below shows it is created.
        QTest::newRow("none") << QStringList{"<tmp>/missing", "<tmp>/gone"}
                              << "<tmp>/data/scrivlet-configurator";
    }

    void defaultOutputFolderExists()
    {
        QFETCH(QStringList, temporaryFolders);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Points the data folder into the temporary folder for this row, and restores it when the
        // test ends.
        const EnvironmentVariable dataHome("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")));
        temporaryFolders.replaceInStrings(QStringLiteral("<tmp>"), dir.path());
        const QString folder = existingTemporaryFolder(temporaryFolders);
        // The first existing folder wins even when a later one also exists, as the first row
        // shows.
        QCOMPARE(folder, expected.replace(QStringLiteral("<tmp>"), dir.path()));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void defaultOutputFolderWhereTmpdirIsMissing()
    {
        const EnvironmentVariable temporary("TMPDIR", QStringLiteral("/nonexistent/temporary"));
        // A TMPDIR that was never made falls back to /tmp.
        QCOMPARE(PosixFileSystem().defaultOutputFolder(), QStringLiteral("/tmp"));
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
