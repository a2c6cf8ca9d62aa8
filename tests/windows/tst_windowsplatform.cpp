// The Windows backend on the real system (or Wine): what the POSIX tests
// check through the double, here through the Win32 API itself.

#include "platform/windows/WindowsClock.h"
#include "platform/windows/WindowsDesktop.h"
#include "platform/windows/WindowsFileSystem.h"
#include "platform/windows/WindowsProcessLauncher.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <algorithm>

class TestWindowsPlatform : public QObject
{
    Q_OBJECT

private:
    QString file(const QString &name) const
    {
        return QDir::toNativeSeparators(m_dir.filePath(name));
    }

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/folder with spaces XXXXXX")};
    WindowsFileSystem m_files;

private Q_SLOTS:
    void drives()
    {
        const QStringList drives = m_files.drives();
        QVERIFY(!drives.isEmpty());
        const QString system = QDir::rootPath().left(2).toLower();
        QVERIFY(std::any_of(drives.cbegin(), drives.cend(),
                            [&](const QString &drive) { return drive.startsWith(system); }));
        QVERIFY(m_files.driveReady(system));
        QCOMPARE(m_files.driveRoot(QStringLiteral("c: [System]")), QStringLiteral("C:\\"));
    }

    void replaceKeepsCodePageAndLeavesNoTemporary()
    {
        const QString path = file(QStringLiteral("configuration file.txt"));
        const QString text = QStringLiteral("caf\u00e9 line1\r\nline2\n");
        QVERIFY(m_files.replaceText(path, QStringLiteral("old")).isOk());
        QVERIFY(m_files.replaceText(path, text).isOk());
        auto reader = m_files.openText(path);
        QVERIFY(reader->openStatus().isOk());
        // One byte a character in the Western code page, not UTF-8's two for "é".
        if (::GetACP() == 1252)
            QCOMPARE(reader->size(), qint64(text.size()));
        QCOMPARE(reader->readAll().value, text);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QVERIFY(!m_files.replaceText(m_dir.path(), text).isOk());
    }

    void appendNeverCreates()
    {
        const QString path = file(QStringLiteral("missing.log"));
        QVERIFY(!m_files.appendText(path)->openStatus().isOk());
        QVERIFY(!m_files.fileExists(path));
        QCOMPARE(m_files.openText(path)->openStatus().number(), qint32(ERROR_FILE_NOT_FOUND));
    }

    void devicesAreNotFiles()
    {
        QVERIFY(!m_files.createText(file(QStringLiteral("nul")))->openStatus().isOk());
    }

    void listingMatchesLongNamesOnly()
    {
        for (const char *name : {"page.html", "Page2.htm", ".hidden.htm", "notes.txt"})
            QVERIFY(m_files.createText(file(QString::fromLatin1(name)))->close().isOk());
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
        const Result<QStringList> listed = m_files.listFiles(m_dir.path(), QStringLiteral("*.htm"));
        QVERIFY(listed.isOk());
        QCOMPARE(listed.value,
                 QStringList({QStringLiteral(".hidden.htm"), QStringLiteral("Page2.htm")}));
        QCOMPARE(m_files.listFolders(m_dir.path()).value, QStringList{QStringLiteral("sub")});
        QVERIFY(!m_files.listFiles(file(QStringLiteral("none")), QStringLiteral("*")).isOk());
    }

    void shortPathHasNoSpaces()
    {
        const QString path = file(QStringLiteral("a long file name.txt"));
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
        QVERIFY(!launcher.start(QString(40000, QLatin1Char('a'))).isOk());
    }

    void missingHelpFileFails()
    {
        QVERIFY(!WindowsDesktop().showHelp(file(QStringLiteral("missing.chm"))).isOk());
    }
};

QTEST_GUILESS_MAIN(TestWindowsPlatform)
#include "tst_windowsplatform.moc"
