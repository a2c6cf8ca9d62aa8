// A save failed or ended at each of its system calls, in both of its ways,
// and in some rows the file then edited from outside. After the next start,
// load and save, the file holds a whole text that someone wrote, nothing
// that anyone wrote is lost, and the reports say what happened.

#include "platform/posix/PosixFileSystem.h"
#include "support/posix/PrivateDataHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

QByteArray linesOf(char letter, int count)
{
    return (QByteArray(38, letter) + "\r\n").repeated(count);
}

// Shorter than the old text, so that a save in place must cut the file.
const QByteArray OldText = linesOf('o', 90);
const QByteArray NewText = linesOf('n', 60);
const QByteArray OutsideText = "\"C:\\Tools\\Scrivlet.exe\" --edited-elsewhere\r\n";
const QByteArray NewerText = linesOf('w', 20);

enum class Edit { None, InPlace, ByRename, Deleted };

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct SaveRun
{
    bool killed = false;
    long calls = 0;
    int number = 0;
    QString description;
};

// One save in a process of its own, failed or ended at the call given.
SaveRun saveOnce(const QString &path, const QString &textFile, long faultAt, const QString &how)
{
    QProcess save;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SCRIVLET_FAULT_SHIM));
    // Under AddressSanitizer the shim comes before its runtime, which it
    // otherwise refuses.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0"));
    environment.insert(QStringLiteral("SCRIVLET_FAULT_AT"), QString::number(faultAt));
    environment.insert(QStringLiteral("SCRIVLET_FAULT"), how);
    save.setProcessEnvironment(environment);
    save.start(QStringLiteral(SCRIVLET_SAVE_ONCE), {path, textFile});
    save.waitForFinished(60000);
    SaveRun run;
    run.killed = save.exitStatus() == QProcess::CrashExit;
    const QString said = QString::fromLocal8Bit(save.readAllStandardOutput()).trimmed();
    run.calls = said.section(QLatin1Char(' '), 0, 0).toLong();
    run.number = said.section(QLatin1Char(' '), 1, 1).toInt();
    run.description = said.section(QLatin1Char(' '), 2);
    return run;
}

QStringList entries(const QString &folder, const QString &pattern = QStringLiteral("*"))
{
    return QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System |
                                                 QDir::NoDotAndDotDot);
}

} // namespace

class TestSaveFaults : public QObject
{
    Q_OBJECT

    PrivateDataHome m_dataHome;

private Q_SLOTS:
    void initTestCase() { m_dataHome.install(); }

    void faultAtEveryCall_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("how");
        QTest::newRow("renamed, killed") << false << "kill";
        QTest::newRow("renamed, EIO") << false << "EIO";
        QTest::newRow("in place, killed") << true << "kill";
        QTest::newRow("in place, EIO") << true << "EIO";
        QTest::newRow("in place, ENOSPC") << true << "ENOSPC";
    }
    void faultAtEveryCall()
    {
        QFETCH(bool, inPlace);
        QFETCH(QString, how);
        QTemporaryDir texts;
        const QString newTextFile = texts.filePath(QStringLiteral("new"));
        QVERIFY(writeFile(newTextFile, NewText));

        long calls = 0;
        for (long at = 0; at == 0 || at <= calls; ++at) {
            const QString where = QStringLiteral("fault at call %1 of %2").arg(at).arg(calls);
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("project.bat"));
            const QString second = dir.filePath(QStringLiteral("second.bat"));
            QVERIFY(writeFile(path, OldText));
            // A second name keeps the file's identity, so it is written in place.
            if (inPlace)
                QCOMPARE(::link(QFile::encodeName(path).constData(),
                                QFile::encodeName(second).constData()),
                         0);
            const SaveRun run = saveOnce(path, newTextFile, at, how);
            if (at == 0) {
                // Counted without a fault: every call of a whole save.
                QCOMPARE(run.number, 0);
                QCOMPARE(contents(path), NewText);
                calls = run.calls;
                QVERIFY2(calls > 10, qPrintable(QString::number(calls)));
                continue;
            }
            // A save said to be done is done.
            if (!run.killed && run.number == 0)
                QVERIFY2(contents(path) == NewText, qPrintable(where));

            const Edit edit = Edit(at % 4);
            if (edit == Edit::InPlace) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(OutsideText);
            } else if (edit == Edit::ByRename) {
                const QString other = dir.filePath(QStringLiteral("other.tmp"));
                QVERIFY(writeFile(other, OutsideText));
                QVERIFY(QFile::rename(other, path) ||
                        (QFile::remove(path) && QFile::rename(other, path)));
            } else if (edit == Edit::Deleted) {
                QVERIFY(QFile::remove(path));
            }
            const bool recorded =
                !m_dataHome.unfinishedSaveNames(QStringLiteral("*.scrivlet-unfinished-save"))
                     .isEmpty();

            // The next start, then the file loaded.
            PosixFileSystem files;
            QList<Status> reports = files.settleUnfinishedSaves(QString());
            reports += files.settleUnfinishedSaves(path);
            QCOMPARE(reports.size(), recorded ? 1 : 0);
            const QByteArray settled = contents(path);
            switch (edit) {
            case Edit::None:
                QVERIFY2(settled == OldText || settled == NewText, qPrintable(where));
                break;
            case Edit::InPlace:
            case Edit::ByRename:
                QVERIFY2(settled == OutsideText, qPrintable(where));
                break;
            case Edit::Deleted:
                QVERIFY2(!QFile::exists(path), qPrintable(where));
                break;
            }
            for (const Status &report : std::as_const(reports)) {
                const QString said = report.description();
                QVERIFY2(said.contains(QStringLiteral("cut short")) && said.contains(path),
                         qPrintable(said));
                // Where the old text did not stay in the file, the report says
                // where it is.
                const qsizetype kept = said.indexOf(QStringLiteral("kept in "));
                QCOMPARE(kept >= 0, edit != Edit::None);
                if (kept >= 0)
                    QVERIFY2(contents(said.mid(kept + 8)) == OldText, qPrintable(said));
            }

            // The next save.
            const Status saved = files.replaceText(path, QString::fromLatin1(NewerText));
            QVERIFY2(saved.isOk(), qPrintable(where + QLatin1String(": ") + saved.description()));
            QCOMPARE(contents(path), NewerText);
            QStringList names{QStringLiteral("project.bat")};
            if (inPlace)
                names << QStringLiteral("second.bat");
            QCOMPARE(entries(dir.path()), names);
            QCOMPARE(m_dataHome.unfinishedSaveNames(QStringLiteral("*.scrivlet-unfinished-save*")),
                     QStringList());
            QCOMPARE(m_dataHome.unfinishedSaveNames(QStringLiteral("*.scrivlet-partial-*")),
                     QStringList());
            for (const QString &name : m_dataHome.unfinishedSaveNames())
                QFile::remove(m_dataHome.unfinishedSaves() + QLatin1Char('/') + name);
        }
    }
};

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_save_faults.moc"
