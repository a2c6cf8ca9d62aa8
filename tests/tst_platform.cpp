#include "platform/PathMapping.h"
#include "platform/TextCodec.h"
#include "platform/WindowsCommandLine.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcessLauncher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
