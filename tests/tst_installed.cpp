/*
 * Tests where the POSIX file system puts GUI.log when the program folder cannot be written.
 * InstalledFileSystem overrides programFolder and canWriteFolder, so each row sets the folder's
 * writability itself instead of relying on real permissions. XDG_DATA_HOME points at one temporary
 * folder for the whole run; init empties it and makes a new program folder, so no row sees a log
 * left by the one before. The rows check that only a file named exactly GUI.log, with either
 * separator and the same case, is redirected into the user data folder, that reads and existence
 * checks follow the redirect, and that appending never creates the log.
 */
#include "platform/posix/PosixFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program's folder as an installed program sees it; root could write a
// real read-only folder, so the answer is given here.
class InstalledFileSystem : public PosixFileSystem
{
public:
    QString folder;
    // The answer canWriteFolder gives; false unless a row sets it.
    bool writable = false;

    QString programFolder() const override { return folder; }

protected:
    // The path is ignored: every folder gets the same answer.
    bool canWriteFolder(const QString &) const override { return writable; }
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestInstalled : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole run; initTestCase exports its path as XDG_DATA_HOME before any test, so
    // a redirected log lands inside it.
    QTemporaryDir m_dataHome;
    QTemporaryDir *m_programFolder = nullptr;
    InstalledFileSystem m_files;

    QString userLog() const
    {
        return m_dataHome.filePath(QStringLiteral("scrivlet-configurator/GUI.log"));
    }

private Q_SLOTS:
    void initTestCase() { qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path())); }
    void init()
    {
        m_programFolder = new QTemporaryDir;
        m_files.folder = m_programFolder->path();
        // removeRecursively deletes the folder itself, so it is made again, empty.
        QDir(m_dataHome.path()).removeRecursively();
        QDir().mkpath(m_dataHome.path());
    }
    void cleanup()
    {
        delete m_programFolder;
        m_programFolder = nullptr;
    }

    void guiLogLocation_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("redirected");
        QTest::newRow("writable program folder") << true << "/GUI.log" << false;
        QTest::newRow("read-only program folder") << false << "/GUI.log" << true;
        QTest::newRow("read-only, Windows separator") << false << "\\GUI.log" << true;
        QTest::newRow("read-only, another file stays") << false << "/other.log" << false;
        QTest::newRow("read-only, name differs in case") << false << "/gui.log" << false;
    }
    void guiLogLocation()
    {
        QFETCH(bool, writable);
        QFETCH(QString, name);
        QFETCH(bool, redirected);
        m_files.writable = writable;
        // path keeps the row's separator, while besideProgram always uses '/': for "\\GUI.log",
        // mid(1) gives "GUI.log" and besideProgram is the folder + "/GUI.log".
        const QString path = m_files.folder + name;
        const QString besideProgram = m_files.folder + QLatin1Char('/') + name.mid(1);

        auto created = m_files.createText(path);
        QVERIFY(created->openStatus().isOk());
        QVERIFY(created->close().isOk());
        auto appended = m_files.appendText(path);
        QVERIFY(appended->openStatus().isOk());
        QVERIFY(appended->write(QStringLiteral("report\r\n")).isOk());
        QVERIFY(appended->close().isOk());

        // The text must appear once, in exactly one of the two places, and the other place must
        // have no file at all.
        QCOMPARE(contents(redirected ? userLog() : besideProgram), QByteArray("report\r\n"));
        QCOMPARE(QFile::exists(redirected ? besideProgram : userLog()), false);
        // Existence checks and reads through the original path follow the redirect.
        QVERIFY(m_files.fileExists(path));
        auto reader = m_files.openText(path);
        QCOMPARE(reader->readAll().value, QStringLiteral("report\r\n"));
    }

    void appendingNeverCreatesTheLog()
    {
        // The log is appended to only once start-up has created it.
        m_files.writable = false;
        // Nothing created the log first, so the append fails and no file appears in the user
        // folder.
        auto appended = m_files.appendText(m_files.folder + QStringLiteral("/GUI.log"));
        QVERIFY(!appended->openStatus().isOk());
        QVERIFY(!QFile::exists(userLog()));
    }
};

QTEST_GUILESS_MAIN(TestInstalled)
#include "tst_installed.moc"
