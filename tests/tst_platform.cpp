#include "platform/CommandLineLimits.h"
#include "platform/PathMapping.h"
#include "platform/TextCodec.h"
#include "platform/UserFolder.h"
#include "platform/WindowsCommandLine.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcessLauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set for the scope, then as it was.
class EnvironmentVariable
{
public:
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
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandLineLimits_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("refusal");
        const qsizetype argument = CommandLineLimits::posixArgument(4096);
        const QString program = QStringLiteral("\"C:\\Tools\\Scrivlet.exe\" ");
        QTest::newRow("posix: argument at the limit")
            << program + QStringLiteral("--i=") + QString(argument - 4, u'a') << false << QString();
        QTest::newRow("posix: argument one byte over")
            << program + QStringLiteral("--i=") + QString(argument - 3, u'a') << false
            << QStringLiteral("The command line holds an argument 131,072 bytes long, but this "
                              "system starts no program with an argument of more than 131,071 "
                              "bytes");
        QTest::newRow("posix: characters counted in bytes")
            << program + QString(argument / 2 + 1, QChar(0x00E9)) << false
            << QStringLiteral("The command line holds an argument 131,072 bytes long, but this "
                              "system starts no program with an argument of more than 131,071 "
                              "bytes");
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
        const Status status =
            windows ? CommandLineLimits::checkWindowsLine(line)
                    : CommandLineLimits::checkPosixArguments(
                          splitWindowsCommandLine(line), CommandLineLimits::posixArgument(4096));
        QCOMPARE(status.isOk(), refusal.isEmpty());
        QCOMPARE(status.description(), refusal);
    }

    // The launcher's limit is the one the system applies: an argument at the
    // limit starts a program, one byte more does not.
    void launcherLimitIsTheSystems()
    {
        const qsizetype limit = CommandLineLimits::posixArgument(::sysconf(_SC_PAGESIZE));
        const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
        QVERIFY(!program.isEmpty());
        PosixProcessLauncher launcher;
        for (const qsizetype length : {limit, limit + 1}) {
            const QString argument(length, u'a');
            const bool fits = length <= limit;
            QCOMPARE(
                launcher
                    .checkLength(QStringLiteral("\"") + program + QStringLiteral("\" ") + argument)
                    .isOk(),
                fits);
            QProcess process;
            process.start(program, {argument});
            QCOMPARE(process.waitForStarted(), fits);
            process.waitForFinished();
        }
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
        QTest::newRow("backslashes before quote")
            << "p a\\\\\"b c\" d\\\"e f\\\\\\\"g h\\\\i"
            << QStringList{"p", "a\\b c", "d\"e", "f\\\"g", "h\\\\i"};
        QTest::newRow("doubled quote inside quotes")
            << "p \"a\"\"b\" c" << QStringList{"p", "a\"b", "c"};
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
        QTest::newRow("not UTF-8: Latin-1 letters")
            << QByteArray("caf\xe9\xff") << QStringLiteral("caf\u00e9\u00ff");
        QTest::newRow("not UTF-8: euro, quotes and dashes")
            << QByteArray("\x80 \x93q\x94 \x96 \x97 \x85")
            << QStringLiteral("\u20ac \u201cq\u201d \u2013 \u2014 \u2026");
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
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        PosixFileSystem fs;
        QVERIFY(!fs.openText(fifo)->openStatus().isOk());
        QVERIFY(!fs.openText(dir.path())->openStatus().isOk());
        QVERIFY(!fs.openText(QStringLiteral("/dev/zero"))->openStatus().isOk());
    }

    void appendNeverCreates()
    {
        QTemporaryDir dir;
        PosixFileSystem fs;
        const QString path = dir.filePath(QStringLiteral("GUI.log"));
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
        QVERIFY(fs.replaceText(path, QStringLiteral("old\r\n")).isOk());
        QVERIFY(fs.replaceText(path, QStringLiteral("new\r\n")).isOk());
        QCOMPARE(fs.openText(path)->readAll().value, QStringLiteral("new\r\n"));
        // A folder of that name cannot be replaced; nothing beside it is left.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.bat")));
        QVERIFY(
            !fs.replaceText(dir.filePath(QStringLiteral("sub.bat")), QStringLiteral("x")).isOk());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"project.bat", "sub.bat"}));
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
        QTest::newRow("system's folder missing") << QStringList{"", "<tmp>"} << "<tmp>";
        QTest::newRow("named but missing") << QStringList{"<tmp>/missing", "<tmp>"} << "<tmp>";
        QTest::newRow("a file, not a folder") << QStringList{"<tmp>/file", "<tmp>"} << "<tmp>";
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
        const EnvironmentVariable dataHome("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")));
        temporaryFolders.replaceInStrings(QStringLiteral("<tmp>"), dir.path());
        const QString folder = existingTemporaryFolder(temporaryFolders);
        QCOMPARE(folder, expected.replace(QStringLiteral("<tmp>"), dir.path()));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void defaultOutputFolderWhereTmpdirIsMissing()
    {
        const EnvironmentVariable temporary("TMPDIR", QStringLiteral("/nonexistent/temporary"));
        QCOMPARE(PosixFileSystem().defaultOutputFolder(), QStringLiteral("/tmp"));
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
