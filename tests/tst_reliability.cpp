/*
 * Drives the main window, file picker and log viewer into hostile files and failing writes, and
 * checks that each failure gives exactly the expected reports, that every error report shown is
 * written once to GUI.log, and that the window still reads a sound configuration afterwards. init
 * installs FakePlatform, which records shown reports, journals file calls as "operation:path"
 * lines, injects failures keyed the same way and supplies queued answers to questions. Each test
 * gets a fresh temporary folder whose app subfolder is the program folder, and a fresh Form1;
 * cleanup closes any picker or viewer and deletes both. Real faults come from the file system
 * (pipes, device links, folders, sparse files) and from lowering RLIMIT_FSIZE, injected ones from
 * the fake's failures map.
 */
#include "common/Forms.h"
#include "common/Globals.h"
#include "databases/KeyedTextTable.h"
#include "platform/posix/SaveSteps.h"
#include "run/frmViewLog.h"
#include "support/FakePlatform.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"
#include "ui/picker/ParseConfigurationFile.h"
#include "ui/picker/frmFileManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Put in place before a save so the test can see it survive a failed one.
const QByteArray OldFile("rem the old file\r\n");
// Once parsed, this line sets the output folder to C:\Docs and keeps --project in the options box,
// which is what expectConfigurationReadable checks.
const QString GoodConfiguration = QStringLiteral(
    "\"C:\\Tools\\Scrivlet.exe\" --i=\"C:\\Web\" --o=\"C:\\Docs\" --project=\"Shop\" \r\n");

// Reports are CRLF-separated; only the first line is compared, so wording further down does not
// affect the checks.
QString firstLine(const QString &text)
{
    return text.section(QStringLiteral("\r\n"), 0, 0);
}

QByteArray contents(const QString &file)
{
    QFile in(file);
    // Gives "<missing>" rather than empty when the file cannot be opened, so a missing file never
    // equals an expected empty content.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if every byte was written; a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Makes the path something other than a small plain text file.
bool makeHostile(const QString &kind, const QString &path)
{
    // Each kind returns whether it could be made; an unknown kind gives false, which the callers'
    // QVERIFY turns into a test failure.
    if (kind == QLatin1String("named pipe"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1String("link to /dev/zero"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("sparse file over 256 MB")) {
        // Holes cost no disk.
        QFile file(path);
        // Resizes to 257 << 20 bytes, 257 MiB, just past the size named in the kind.
        return file.open(QIODevice::WriteOnly) && file.resize(qint64(257) << 20);
    }
    if (kind == QLatin1String("binary garbage")) {
        // One mebibyte of random bytes from a fixed seed, so every run sees the same garbage.
        QByteArray bytes(1 << 20, '\0');
        QRandomGenerator generator(4711);
        for (char &byte : bytes)
            byte = char(generator.bounded(256));
        return writeFile(path, bytes);
    }
    return false;
}

// Lowers the largest file this process may write, so that a write really
// fails part way; the old limit comes back at the end of the scope.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored because its default action ends the process when the limit is passed;
    // ignored, the write fails with EFBIG instead. Only the soft limit is lowered and the hard one
    // kept, so the destructor can raise it back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the saved limit and handler a second time.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// Calls back when the watched control gets a key.
class KeyWatch : public QObject
{
public:
    KeyWatch(QObject *watched, std::function<void()> handled)
        : m_handled(std::move(handled))
    {
        watched->installEventFilter(this);
    }

protected:
    // Returns false so the key still reaches the control; the callback only observes.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            m_handled();
        return false;
    }

private:
    std::function<void()> m_handled;
};

} // namespace

class TestReliability : public QObject
{
    Q_OBJECT

private:
    // Set from FakePlatform::install in each init; cleanup does not delete it.
    FakePlatform *m_fake = nullptr;
    QTemporaryDir *m_folder = nullptr;
    Form1 *m_window = nullptr;

    // The folder the fake reports as the program folder; GUI.log lives there.
    QString app() const { return m_folder->path() + QStringLiteral("/app"); }
    QString guiLog() const { return app() + QStringLiteral("/GUI.log"); }

    // Questions count as reports too, as the lock test's overwrite question shows.
    QStringList reportLines() const
    {
        QStringList lines;
        for (const FakeMessage &message : m_fake->messages)
            lines << firstLine(message.text);
        return lines;
    }

    // Every report shown is in GUI.log too, once.
    void expectReportsLogged()
    {
        // Only reports that point to GUI.log are error reports; their third CRLF line, index 2,
        // holds the description looked for in the log.
        const QString log = QString::fromUtf8(contents(guiLog()));
        qsizetype reports = 0;
        for (const FakeMessage &message : m_fake->messages) {
            if (!message.text.contains(QStringLiteral("See the log file 'GUI.log'")))
                continue;
            ++reports;
            const QString description = message.text.section(QStringLiteral("\r\n"), 2, 2);
            QVERIFY2(log.contains(description), qPrintable(description));
        }
        // The number of error headers in the log must equal the number of such reports, so a
        // report logged twice, or a log entry without a report, fails.
        QCOMPARE(log.count(QStringLiteral("SCRIVLET APPLICATION ERROR:")), reports);
    }

    frmFileManager *picker() const
    {
        // Looked up by form name on each call, so the result is null once the form has closed;
        // tests use that to check a dialog went away.
        return qobject_cast<frmFileManager *>(findForm(QStringLiteral("frmFileManager")));
    }

    frmViewLog *viewer() const
    {
        return qobject_cast<frmViewLog *>(findForm(QStringLiteral("frmViewLog")));
    }

    void save(const QString &name)
    {
        // The whole save runs inside the OK click; the lock test relies on the click returning
        // only after the save has ended.
        m_window->Save->trigger();
        QVERIFY(picker());
        QVERIFY(QTest::qWaitForWindowExposed(picker()));
        picker()->txtFileName->setText(name);
        QTest::mouseClick(picker()->cmdOK, Qt::LeftButton);
    }

    // The window still reads a sound file after whatever went before.
    void expectConfigurationReadable()
    {
        const QString file = app() + QStringLiteral("/good.bat");
        QVERIFY(writeFile(file, GoodConfiguration.toUtf8()));
        // Cleared first, so only reports from this read are checked.
        m_fake->messages.clear();
        ParseConfigurationFile(file);
        QCOMPARE(reportLines(), QStringList());
        QCOMPARE(m_window->txtOutputFolder->text(), QStringLiteral("C:\\Docs"));
        QVERIFY(m_window->txtCommandLineOptions->toPlainText().contains("--project=\"Shop\""));
    }

    // Reading a missing file gives one report of its own.
    void reportOnce() { ParseConfigurationFile(m_folder->path() + QStringLiteral("/missing.bat")); }

private Q_SLOTS:
    void init()
    {
        // Order matters: the fake's program folder points at app, globals and database records are
        // reset, and only then is Form1 built, so no test sees the last one's state.
        m_fake = &FakePlatform::install();
        m_folder = new QTemporaryDir;
        QVERIFY(m_folder->isValid());
        QVERIFY(QDir().mkpath(app()));
        QVERIFY(writeFile(app() + QStringLiteral("/blue.css"), "body {}"));
        m_fake->programFolder = app();
        globals() = Globals();
        databaseRecords().clear();
        m_window = new Form1;
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Reports and journal entries made while the window opened are dropped, so each test
        // counts only its own.
        m_fake->messages.clear();
        m_fake->journal.clear();
    }

    void cleanup()
    {
        if (QWidget *window = picker())
            window->close();
        if (QWidget *window = viewer())
            window->close();
        delete m_window;
        m_window = nullptr;
        // Deleting the temporary folder removes every file and link the test made.
        delete m_folder;
        m_folder = nullptr;
    }

    void hostileConfigurationFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("report");

        // Each report gives the errno number and its text, then the routine that raised it.
        const QString in = QStringLiteral(" in Module1.ParseConfigurationFile()");
        QTest::newRow("named pipe") << "named pipe"
                                    << "Error 22: Not a regular file" + in;
        QTest::newRow("device") << "link to /dev/zero"
                                << "Error 22: Not a regular file" + in;
        QTest::newRow("folder") << "folder"
                                << "Error 21: Is a directory" + in;
        QTest::newRow("too big to read") << "sparse file over 256 MB"
                                         << "Error 27: File too large" + in;
        // Random bytes are read without any report; they hold no option lines.
        QTest::newRow("binary garbage") << "binary garbage" << QString();
    }

    void hostileConfigurationFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, report);
        const QString file = app() + QStringLiteral("/hostile.bat");
        QVERIFY(makeHostile(kind, file));

        ParseConfigurationFile(file);

        // An empty expected report means no report at all, not one empty line.
        QCOMPARE(reportLines(), report.isEmpty() ? QStringList() : QStringList{report});
        expectReportsLogged();
        // Read as a file without lines: nothing of a former setting is left.
        QCOMPARE(m_window->ListInputFolders->count(), 0);
        QCOMPARE(m_window->txtOutputFolder->text(), QString());
        // The hostile entry is left in place; isSymLink is checked beside exists because exists
        // follows the link.
        QVERIFY(QFileInfo(file).exists() || QFileInfo(file).isSymLink());
        expectConfigurationReadable();
    }

    void hostileRunLog_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("shown");

        const QString in = QStringLiteral(" in Module1.GetFileContents()");
        // A pipe, device or oversized log gives the refusal and then this Error 9 from the same
        // routine, and the viewer shows a placeholder; a folder is reported as not found and no
        // viewer opens.
        const QString unreadable = QStringLiteral("Error 9: Bad file descriptor") + in;
        const QString unable = QStringLiteral("<unable to read contents of log file>");
        QTest::newRow("named pipe")
            << "named pipe" << QStringList{"Error 22: Not a regular file" + in, unreadable}
            << unable;
        QTest::newRow("device") << "link to /dev/zero"
                                << QStringList{"Error 22: Not a regular file" + in, unreadable}
                                << unable;
        QTest::newRow("too big to read")
            << "sparse file over 256 MB" << QStringList{"Error 27: File too large" + in, unreadable}
            << unable;
        QTest::newRow("folder") << "folder" << QStringList{"The Logfile could not be found"}
                                << QString();
        QTest::newRow("binary garbage") << "binary garbage" << QStringList() << "<garbage>";
    }

    void hostileRunLog()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, messages);
        QFETCH(QString, shown);
        const QString output = m_folder->path() + QStringLiteral("/out");
        QVERIFY(QDir().mkpath(output));
        // The log read is the project name plus .log in the output folder, as the sound log below
        // also shows.
        QVERIFY(makeHostile(kind, output + QStringLiteral("/hostile.log")));
        m_window->txtOutputFolder->setText(output);
        m_window->txtProjectName->setText(QStringLiteral("hostile"));

        QTest::mouseClick(m_window->btnViewLogfile, Qt::LeftButton);

        QCOMPARE(reportLines(), messages);
        if (shown.isEmpty()) {
            QVERIFY(!viewer());
        } else {
            QVERIFY(viewer());
            const QString text = viewer()->txtLogFileContent->toPlainText();
            if (shown == QLatin1String("<garbage>"))
                QVERIFY(text.size() > 1000);
            else
                QCOMPARE(text, shown);
            viewer()->close();
        }
        expectReportsLogged();

        // A sound log is still shown afterwards.
        QVERIFY(writeFile(output + QStringLiteral("/sound.log"),
                          "DOCUMENTATION GENERATION COMPLETE\r\n"
                          "Documentation generation took 2 seconds.\r\n"));
        m_window->txtProjectName->setText(QStringLiteral("sound"));
        QTest::mouseClick(m_window->btnViewLogfile, Qt::LeftButton);
        QVERIFY(viewer());
        // The status line is built from the "took 2 seconds" line of the log.
        QVERIFY(viewer()->lblLogFileStatus->text().startsWith("Time Taken: 2 seconds"));
    }

    void failedSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("report");

        const QString in = QStringLiteral(" in frmFileManager.cmdOK_Click()");
        // The typed path runs through old.bat, a regular file, as if it were a folder.
        QTest::newRow("folder that is a file") << "old.bat/new.bat"
                                               << ""
                                               << "Error 20: Not a directory" + in;
        QTest::newRow("name longer than the file system takes")
            << QString(300, 'n') + ".bat"
            << ""
            << "Error 36: File name too long" + in;
        QTest::newRow("link to /dev/full in the file's place")
            << "full.bat"
            << "link to /dev/full"
            << "Error 22: Not a regular file" + in;
        QTest::newRow("named pipe in the file's place") << "pipe.bat"
                                                        << "named pipe"
                                                        << "Error 22: Not a regular file" + in;
        QTest::newRow("folder in the file's place") << "folder.bat"
                                                    << "folder"
                                                    << "Error 21: Is a directory" + in;
        // Disk full is injected through the fake on the replace call for the target; the other
        // faults are real.
        QTest::newRow("disk full") << "old.bat"
                                   << "disk full"
                                   << "Error 28: No space left on device" + in;
        QTest::newRow("size limit reached while writing") << "old.bat"
                                                          << "size limit"
                                                          << "Error 27: File too large" + in;
    }

    void failedSave()
    {
        QFETCH(QString, name);
        QFETCH(QString, fault);
        QFETCH(QString, report);
        const QString old = app() + QStringLiteral("/old.bat");
        QVERIFY(writeFile(old, OldFile));
        const QString target = app() + '/' + name;
        if (fault == QLatin1String("link to /dev/full"))
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), target));
        else if (fault == QLatin1String("named pipe") || fault == QLatin1String("folder"))
            QVERIFY(makeHostile(fault, target));
        else if (fault == QLatin1String("disk full"))
            m_fake->failures.insert("replace:" + target, Status::fromErrno(ENOSPC));
        // Listed after the fault is in place and before the save, with hidden and system entries,
        // so the check after it shows no temporary or partial file remained.
        const QStringList before = QDir(app()).entryList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot);
        if (fault == QLatin1String("size limit")) {
            // Far beyond the limit, so that the limit cuts the write short.
            m_window->txtCommandLineOptions->setPlainText(
                QString(QString(99, 'x') + '\n').repeated(2000));
            // The limit lasts only through the save, so the checks below read and log under the
            // old limit.
            const FileSizeLimit limit(64 * 1024);
            save(name);
        } else {
            save(name);
        }

        // For old.bat the overwrite question comes first, so the error is compared as the last
        // report, and counted to prove it was shown once.
        QCOMPARE(reportLines().last(), report);
        QCOMPARE(reportLines().count(report), 1);
        expectReportsLogged();
        QVERIFY(!picker());
        QCOMPARE(m_window->txtStatus->toPlainText(), QString());
        QCOMPARE(contents(old), OldFile);
        // Nothing half written is left behind, and what stood there still stands.
        QCOMPARE(QDir(app()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot),
                 before);
        // The link still points to /dev/full, so the save did not replace the link itself.
        if (fault == QLatin1String("link to /dev/full"))
            QCOMPARE(QFileInfo(target).symLinkTarget(), QStringLiteral("/dev/full"));
        if (fault == QLatin1String("folder"))
            QVERIFY(QFileInfo(target).isDir());
        expectConfigurationReadable();
    }

    // A save that waits for another program's lock keeps the windows
    // answering: a key is handled at once, the wait is shown, and OK cannot
    // start a second save meanwhile. Once the lock goes, the save ends.
    void saveWaitingForALockKeepsTheWindowAnswering()
    {
        const QString file = app() + QStringLiteral("/locked.bat");
        QVERIFY(writeFile(file, OldFile));
        // Another open of the file stands for another program.
        const int other = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(other >= 0);
        // An exclusive flock on a separate descriptor; the save is expected to wait on it rather
        // than fail.
        QCOMPARE(::flock(other, LOCK_EX), 0);
        // Closing the descriptor also drops the lock, even if a check returns early.
        const auto release = qScopeGuard([other] { ::close(other); });

        QElapsedTimer clock;
        // -1 marks a moment that never came.
        qint64 keyPosted = -1, keyHandled = -1;
        QString shown;
        bool okEnabled = true;
        KeyWatch watch(m_window->txtProjectName, [&] { keyHandled = clock.elapsed(); });
        // At 300 ms, inside the wait, records the status text and OK's state, presses OK again and
        // posts a key; it can only run if the save keeps the event loop turning.
        QTimer::singleShot(300, m_window, [&] {
            shown = m_window->txtStatus->toPlainText();
            okEnabled = picker() && picker()->cmdOK->isEnabled();
            // A second press of OK while the first save waits.
            if (picker())
                picker()->cmdOK_Click();
            keyPosted = clock.elapsed();
            QCoreApplication::postEvent(m_window->txtProjectName,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_X, {}, "x"));
        });
        // The lock goes at 1500 ms, so a key posted at 300 ms must be handled well before the save
        // can end.
        QTimer::singleShot(1500, m_window, [other] { ::flock(other, LOCK_UN); });
        // Answers the overwrite question, since locked.bat already exists.
        m_fake->answers << MessageAnswer::Ok;
        m_window->txtProjectName->setFocus();
        // What the save was asked to write, before the key changed the line.
        const QString expected = m_window->txtCommandLineOptions->toPlainText() + "\r\n";
        clock.start();
        save(QStringLiteral("locked.bat"));

        // Posted before 1500 ms shows the timer fired during the wait; handled within 100 ms of
        // posting shows events kept running.
        QVERIFY2(keyPosted >= 0 && keyPosted < 1500, "the window was frozen during the wait");
        QVERIFY(m_window->txtProjectName->text().endsWith(QLatin1Char('x')));
        QVERIFY2(keyHandled >= 0 && keyHandled - keyPosted < 100,
                 qPrintable(QStringLiteral("posted at %1 ms, handled at %2 ms")
                                .arg(keyPosted)
                                .arg(keyHandled)));
        QVERIFY2(shown.contains(QStringLiteral("Waiting")), qPrintable(shown));
        QVERIFY(!okEnabled);
        // Only the overwrite question: the second OK press during the wait gave no report of its
        // own.
        QCOMPARE(reportLines(),
                 QStringList({QStringLiteral("Overwrite existing file 'locked.bat'?")}));
        // The file holds the options captured before the key, with CRLF appended.
        QCOMPARE(QString::fromUtf8(contents(file)), expected);
        QVERIFY(!picker());
    }

    // A save in place that a crash cut short is settled when the program
    // next starts, and reported once, naming the file.
    void saveCutShortIsReportedOnceAtStart()
    {
        // Points the user data location into the temporary folder, so whatever is written there
        // during this test goes with it.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder->path() + QStringLiteral("/data")));
        const auto unset = qScopeGuard([] { qunsetenv("XDG_DATA_HOME"); });
        const QString file = app() + QStringLiteral("/team.bat");
        QVERIFY(writeFile(file, OldFile));
        // A second name keeps the file's identity, so it is written in place.
        QCOMPARE(::link(QFile::encodeName(file).constData(),
                        QFile::encodeName(app() + QStringLiteral("/second.bat")).constData()),
                 0);
        // The child is killed by SIGKILL at the hook before truncation, leaving the in-place save
        // unfinished; if the hook never fires it exits normally and WIFSIGNALED fails the test,
        // and _exit skips the parent's copied exit handlers.
        const pid_t child = ::fork();
        if (child == 0) {
            SaveSteps::setHook([](SaveSteps::Step step) {
                if (step == SaveSteps::Step::BeforeTruncate)
                    ::raise(SIGKILL);
            });
            Platform::fileSystem().replaceText(file, QStringLiteral("rem new\r\n"));
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY(WIFSIGNALED(status));

        const auto reportsOfIt = [this] {
            QStringList found;
            for (const FakeMessage &message : std::as_const(m_fake->messages)) {
                if (message.text.contains(QStringLiteral("cut short")))
                    found << message.text;
            }
            return found;
        };
        // Two starts: the first must settle and report the save, the second must find nothing
        // left, so the count is exactly one.
        for (int start = 0; start < 2; ++start) {
            delete m_window;
            m_window = new Form1;
            m_window->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_window));
            QCoreApplication::processEvents();
        }
        const QStringList reports = reportsOfIt();
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.first().contains(file) && reports.first().contains("put back"),
                 qPrintable(reports.first()));
        // The old contents were put back, not the new text.
        QCOMPARE(contents(file), OldFile);
    }

    void longestNameSaves()
    {
        // The temporary file beside it must fit as well as the name itself.
        const QString name = QString(251, 'n') + QStringLiteral(".bat");
        save(name);
        QCOMPARE(reportLines(), QStringList());
        // The file holds the options box text with CRLF appended.
        QCOMPARE(contents(app() + '/' + name),
                 m_window->txtCommandLineOptions->toPlainText().toUtf8() + "\r\n");
    }

    void guiLogLostMidRun_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("replaced by a folder") << "folder";
        QTest::newRow("replaced by a link to /dev/full") << "link to /dev/full";
        QTest::newRow("open refused") << "open refused";
        QTest::newRow("disk full") << "disk full";
        QTest::newRow("size limit reached") << "size limit";
    }

    void guiLogLostMidRun()
    {
        QFETCH(QString, fault);
        const QString log = guiLog();
        // QFile::remove must succeed, so GUI.log already exists once the window is up.
        if (fault == QLatin1String("deleted") || fault == QLatin1String("folder") ||
            fault == QLatin1String("link to /dev/full"))
            QVERIFY(QFile::remove(log));
        if (fault == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(log));
        if (fault == QLatin1String("link to /dev/full"))
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), log));
        // Refused opens and full disks are injected through the fake by "operation:path" keys.
        if (fault == QLatin1String("open refused"))
            m_fake->failures.insert("open:" + log, Status::fromErrno(EACCES));
        if (fault == QLatin1String("disk full"))
            m_fake->failures.insert("write:" + log, Status::fromErrno(ENOSPC));

        {
            // A limit of 0 makes every write to the log fail; other rows set RLIM_INFINITY, no
            // limit, and the scope ends before the checks.
            const FileSizeLimit limit(fault == QLatin1String("size limit") ? 0 : RLIM_INFINITY);
            reportOnce();
            reportOnce();
        }

        // Each report tried the log once; its failure was neither announced
        // nor retried, and the reports themselves were still shown.
        const QString missing = QStringLiteral(
            "Error 2: No such file or directory in Module1.ParseConfigurationFile()");
        QCOMPARE(reportLines(), (QStringList{missing, missing}));
        // Exactly one append per report and no create: the log was tried once each time, neither
        // retried nor made again.
        QCOMPARE(m_fake->journal.filter(QRegularExpression("^(append|create):")),
                 (QStringList{"append:" + log, "append:" + log}));
        if (fault == QLatin1String("deleted"))
            QVERIFY(!QFileInfo::exists(log));
        else if (fault == QLatin1String("folder"))
            QVERIFY(QFileInfo(log).isDir());
        else if (fault == QLatin1String("link to /dev/full"))
            QCOMPARE(QFileInfo(log).symLinkTarget(), QStringLiteral("/dev/full"));
        else
            QCOMPARE(contents(log), QByteArray());
        expectConfigurationReadable();
    }
};

QTEST_MAIN(TestReliability)
#include "tst_reliability.moc"
