// Runs the program without its window, as a script, a schedule or a CI job
// does: on saved configuration files, through the real platform, against the
// reference Scrivlet and a Perl one, with no display.

#include "settings/CommandLineComposer.h"
#include "settings/ProjectSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

namespace {

// Every line the program writes to standard error starts with this, so the tests build whole
// expected lines from it.
const QString Prefix = QStringLiteral("scrivlet-configurator: ");

// A Perl Scrivlet that tells its process number, then waits to be stopped.
const QByteArray SlowPerlScrivlet = "#!/usr/bin/perl\n"
                                    "$| = 1;\n"
                                    "print \"started $$\\n\";\n"
                                    "sleep 120;\n"
                                    "print \"not stopped\\n\";\n";

// Returns an empty array when the file cannot be opened as well as when it is empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written; a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Reads the state letter from /proc/<pid>/stat; an empty read means there is no entry for that
// process number, so it counts as gone.
bool processAlive(qint64 pid)
{
    // A zombie still answers kill(); only a live process has a state other than Z.
    const QByteArray state = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    if (state.isEmpty())
        return false;
    // The command name sits in parentheses and may itself contain ')', so the last one is taken
    // and the state is two bytes on: in "1234 (perl) S 1", ')' is at 10 and index 12 holds 'S'.
    const qsizetype close = state.lastIndexOf(')');
    return close > 0 && state.mid(close + 2, 1) != "Z";
}

} // namespace

// Each slot starts the built program as a child process in a fresh temporary application folder
// that init makes and cleanup removes; save writes the configuration, and start or runToEnd run
// the program on it.
class TestTwin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void helpAndVersionWithoutDisplay_data();
    void helpAndVersionWithoutDisplay();
    void mistakenArguments_data();
    void mistakenArguments();
    void completedRun_data();
    void completedRun();
    void refusedChecks_data();
    void refusedChecks();
    void missingCompilerDropsHtmlHelp();
    void failingScrivletPassesItsStatusOn();
    void scrivletThatCannotStart();
    void runThatWritesNoLogIsNotCompleted_data();
    void runThatWritesNoLogIsNotCompleted();
    void stoppedRunStopsTheScrivlet_data();
    void stoppedRunStopsTheScrivlet();
    void listsTheFilesARunWouldDocument();
    void loadsNoPlatformPlugin();
    void windowNamesTheFilesItDoesNotLoad();

private:
    // Saves a configuration as the window does, with the settings of a
    // fresh project documenting the test site into `m_output`.
    QString save(const std::function<void(ProjectSettings &)> &change = {});
    // Starts the program without a display, or on the Qt platform named.
    QProcess *start(const QStringList &arguments, const QString &platform = QString());
    // Runs the program to its end; true when it ended by itself in time.
    bool runToEnd(const QStringList &arguments);

    // The program run: the window program, or the console program beside it.
    QString m_program = QStringLiteral("scrivlet-configurator");
    // Root for app, output, runtime and shop.bat; it is made again for each test, so no test sees
    // another's files.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Holds the copied programs and both Scrivlets; tests may remove, replace or lock files in it.
    QString m_app;
    // The output folder the saved configuration names, where a run's Shop.log is looked for.
    QString m_output;
    // Given to the program as XDG_RUNTIME_DIR; the stop test expects it to stay empty.
    QString m_runtime;
    // The last process start made; owning it here lets cleanup kill one still running, and each
    // start destroys the one before.
    std::unique_ptr<QProcess> m_process;
    // Filled only by runToEnd; tests that use start directly read the process themselves.
    QString m_stdout;
    QString m_stderr;
};

void TestTwin::init()
{
    // A new folder per test, so Shop.log and GUI.log checks see only this test's run.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // The program and its Scrivlets in an application folder of their own,
    // where the Perl version can lie or not.
    m_app = m_folder->filePath(QStringLiteral("app"));
    m_output = m_folder->filePath(QStringLiteral("output"));
    m_runtime = m_folder->filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(m_app) && QDir().mkpath(m_output) && QDir().mkpath(m_runtime));
    // Qt expects a runtime folder to be private to its owner and warns on standard error
    // otherwise, which would spoil the tests that expect standard error empty.
    QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The test object lives across all slots and completedRun changes m_program, so it is set back
    // here before each test.
    m_program = QStringLiteral("scrivlet-configurator");
    // Both programs and the reference Scrivlet come from the build's application folder named by
    // SCRIVLET_APP_DIR.
    for (const QString &program :
         {QStringLiteral("scrivlet-configurator"), QStringLiteral("scrivlet-configurator-console"),
          QStringLiteral("Scrivlet.exe")})
        QVERIFY(QFile::copy(QStringLiteral(SCRIVLET_APP_DIR "/") + program,
                            m_app + QLatin1Char('/') + program));
    // The Perl Scrivlet goes beside them as Scrivlet.pl, where the Perl settings make the program
    // look for it.
    QVERIFY(QFile::copy(QStringLiteral(SCRIVLET_TEST_DATA "/perl/Scrivlet.pl"),
                        m_app + QStringLiteral("/Scrivlet.pl")));
}

void TestTwin::cleanup()
{
    // A window left open, or a run a failed check abandoned, is killed and waited for before its
    // folder is deleted under it.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished();
    }
    m_process.reset();
    m_folder.reset();
}

// Fills the settings a fresh project would have, then calls change last so it can override any of
// them; every call writes the same shop.bat, so a second save replaces the first.
QString TestTwin::save(const std::function<void(ProjectSettings &)> &change)
{
    ProjectSettings settings;
    settings.applicationFolder = m_app;
    settings.executableVersion = true;
    settings.vbScript = true;
    settings.hyperlinkEntities = true;
    settings.textOutput = true;
    settings.verboseMode = true;
    settings.projectName = QStringLiteral("Shop");
    settings.outputFolder = m_output;
    settings.mustHave = ProjectDefaults::MustHave;
    settings.mustNotHave = ProjectDefaults::MustNotHave;
    settings.inputFolders.append(QStringLiteral(SCRIVLET_TEST_DATA "/site"));
    if (change)
        change(settings);
    const QString path = m_folder->filePath(QStringLiteral("shop.bat"));
    // One command line with a CRLF ending, as a batch file has; the write's result is not checked
    // here.
    writeFile(path, composeCommandLine(settings).text.toUtf8() + "\r\n");
    return path;
}

// Removes every display variable so the program sees no display unless a platform is asked for;
// the working folder is the test root, so relative names such as other.bat resolve there. It
// returns without waiting for the process to start.
QProcess *TestTwin::start(const QStringList &arguments, const QString &platform)
{
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                QStringLiteral("QT_QPA_PLATFORM")})
        environment.remove(name);
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Points the program at the test's own runtime folder instead of the user's.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    m_process->setProcessEnvironment(environment);
    m_process->setWorkingDirectory(m_folder->path());
    m_process->start(m_app + QLatin1Char('/') + m_program, arguments);
    return m_process.get();
}

// Waits up to 120 seconds; false on timeout or a crash, so a caller's QVERIFY fails before any
// exit code is read. Output is read only after the end and decoded in the local 8-bit encoding.
bool TestTwin::runToEnd(const QStringList &arguments)
{
    QProcess *process = start(arguments);
    const bool ended = process->waitForFinished(120000);
    m_stdout = QString::fromLocal8Bit(process->readAllStandardOutput());
    m_stderr = QString::fromLocal8Bit(process->readAllStandardError());
    return ended && process->exitStatus() == QProcess::NormalExit;
}

// Each expected text is a substring of standard output: one help row looks for the exit-status
// line for a refused check, the other for the --check option.
void TestTwin::helpAndVersionWithoutDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("shown");
    QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("65     a check refused");
    QTest::newRow("-h") << QStringLiteral("-h") << QStringLiteral("--check file");
    QTest::newRow("--version") << QStringLiteral("--version")
                               << QStringLiteral("scrivlet-configurator 8.2\n");
}

// Help and version must work with no display at all, end with status 0 and write nothing to
// standard error.
void TestTwin::helpAndVersionWithoutDisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, shown);
    QVERIFY(runToEnd({option}));
    QCOMPARE(m_process->exitCode(), 0);
    QVERIFY2(m_stdout.contains(shown), qPrintable(m_stdout));
    QCOMPARE(m_stderr, QString());
}

// Each message is the first of the two error lines; the two-actions row names the actions in the
// order they were given.
void TestTwin::mistakenArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("two files") << QStringList{QStringLiteral("--run"), QStringLiteral("a.bat"),
                                              QStringLiteral("b.bat")}
                               << QStringLiteral("--run takes one configuration file, but 2 "
                                                 "were given: a.bat, b.bat.");
    QTest::newRow("no file") << QStringList{QStringLiteral("--check")}
                             << QStringLiteral("--check needs a configuration file.");
    QTest::newRow("two actions")
        << QStringList{QStringLiteral("--check"), QStringLiteral("--run"), QStringLiteral("a.bat")}
        << QStringLiteral("Give one of --run, --check, --print and --list, not --run and --check.");
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--check"), QStringLiteral("--fast"), QStringLiteral("a.bat")}
        << QStringLiteral("Unknown option 'fast'.");
}

// Every argument mistake ends with status 64 and exactly two prefixed lines: the message, then the
// pointer to --help.
void TestTwin::mistakenArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QVERIFY(runToEnd(arguments));
    QCOMPARE(m_process->exitCode(), 64);
    QCOMPARE(m_stderr, Prefix + message + QLatin1Char('\n') + Prefix +
                           QStringLiteral("Try --help for the options.\n"));
    QCOMPARE(m_stdout, QString());
}

// Four rows: each program with the reference Scrivlet and with the Perl one.
void TestTwin::completedRun_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("perlScript");
    for (const QString &program : {QStringLiteral("scrivlet-configurator"),
                                   QStringLiteral("scrivlet-configurator-console")}) {
        QTest::addRow("%s, Scrivlet.exe", qPrintable(program)) << program << false;
        QTest::addRow("%s, Scrivlet.pl", qPrintable(program)) << program << true;
    }
}

// Runs --check, --print and --run on the same file in that order; check and print must not run the
// Scrivlet, which the missing Shop.log after the check shows.
void TestTwin::completedRun()
{
    QFETCH(QString, program);
    QFETCH(bool, perlScript);
    m_program = program;
    if (perlScript && QStandardPaths::findExecutable(QStringLiteral("perl")).isEmpty())
        QSKIP("perl is not installed");
    const QString file = save([&](ProjectSettings &settings) {
        // Exactly one of the two version flags is set, so the composed command starts the chosen
        // Scrivlet.
        settings.executableVersion = !perlScript;
        settings.perlScriptVersion = perlScript;
    });

    QVERIFY(runToEnd({QStringLiteral("--check"), file}));
    QCOMPARE(m_process->exitCode(), 0);
    QCOMPARE(m_stdout + m_stderr, QString());
    QVERIFY(!QFile::exists(m_output + QStringLiteral("/Shop.log")));

    QVERIFY(runToEnd({QStringLiteral("--print"), file}));
    QCOMPARE(m_process->exitCode(), 0);
    // The composed command joins the folder and the Scrivlet with a backslash: with the folder
    // /t/app the Perl row expects Perl "/t/app\Scrivlet.pl" and the other row
    // "/t/app\Scrivlet.exe" at the start.
    const QString script = m_app + (perlScript ? QStringLiteral("\\Scrivlet.pl\" ")
                                               : QStringLiteral("\\Scrivlet.exe\" "));
    QVERIFY2(m_stdout.startsWith((perlScript ? QStringLiteral("Perl \"") : QStringLiteral("\"")) +
                                 script),
             qPrintable(m_stdout));
    QVERIFY(m_stdout.contains(QStringLiteral(" --project=\"Shop\" ")));

    QVERIFY(runToEnd({QStringLiteral("--run"), file}));
    QCOMPARE(m_stderr, QString());
    QCOMPARE(m_process->exitCode(), 0);
    // The Scrivlet's own output comes first, then the log's status.
    const QRegularExpression status(QStringLiteral(
        "(^|\n)Time Taken: \\d+ seconds?\nDocumentation Process Completed\\?: Yes\n$"));
    QVERIFY2(status.match(m_stdout).hasMatch(), qPrintable(m_stdout));
    // Only the reference Scrivlet prints this banner, so the Perl rows skip the check.
    if (!perlScript)
        QVERIFY2(m_stdout.startsWith(QStringLiteral("Scrivlet 8.2 (reference version)\n")),
                 qPrintable(m_stdout));
    QVERIFY(readFile(m_output + QStringLiteral("/Shop.log"))
                .contains("DOCUMENTATION GENERATION COMPLETE"));
    // Nothing went wrong, so the log is as a start leaves it: empty.
    QCOMPARE(readFile(m_app + QStringLiteral("/GUI.log")), QByteArray());
}

// The same three refusals are tried for --run and --check; %1 in each first line is filled with
// the path the test expects to be named.
void TestTwin::refusedChecks_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("firstLine");
    for (const QString &option : {QStringLiteral("--run"), QStringLiteral("--check")}) {
        QTest::addRow("%s input folder", qPrintable(option))
            << option << QStringLiteral("input")
            << QStringLiteral(
                   "The Input Folder %1 cannot be found, so the Scrivlet will not be run");
        QTest::addRow("%s object folder", qPrintable(option))
            << option << QStringLiteral("object")
            << QStringLiteral(
                   "The Object Folder %1 cannot be found, so the Scrivlet will not be run");
        QTest::addRow("%s Perl script", qPrintable(option))
            << option << QStringLiteral("script")
            << QStringLiteral("Error 2: The Perl script %1 cannot be found, so the Scrivlet will "
                              "not be run in Form1.btnRunTask_Click()");
    }
}

void TestTwin::refusedChecks()
{
    QFETCH(QString, option);
    QFETCH(QString, missing);
    QFETCH(QString, firstLine);
    // Never created, so every setting that names it points at nothing.
    const QString gone = m_folder->filePath(QStringLiteral("gone"));
    QString named = gone;
    const QString file = save([&](ProjectSettings &settings) {
        // The missing folders come after the test site, so the site passes and the first missing
        // one is the one reported.
        if (missing == QLatin1String("input")) {
            // The first missing folder is named, and the second is not looked at.
            settings.inputFolders.append(gone);
            settings.inputFolders.append(gone + QStringLiteral("2"));
        } else if (missing == QLatin1String("object")) {
            settings.objectFolder = gone;
        } else {
            // Runs inside save, so the script is gone before the program starts and the message
            // names its path in the app folder.
            QFile::remove(m_app + QStringLiteral("/Scrivlet.pl"));
            settings.executableVersion = false;
            settings.perlScriptVersion = true;
            named = m_app + QStringLiteral("/Scrivlet.pl");
        }
    });

    // A refused check ends with status 65 and writes nothing to standard output; every error line
    // carries the prefix, and the first is compared whole.
    QVERIFY(runToEnd({option, file}));
    QCOMPARE(m_process->exitCode(), 65);
    QCOMPARE(m_stdout, QString());
    const QStringList lines = m_stderr.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty() && lines.first() == Prefix + firstLine.arg(named),
             qPrintable(m_stderr));
    for (const QString &line : lines)
        QVERIFY2(line.startsWith(Prefix), qPrintable(line));
    // An error report goes to GUI.log as the window writes it; a check's
    // own message only to its box.
    const QByteArray log = readFile(m_app + QStringLiteral("/GUI.log"));
    // Only the missing-script row raises an error report, so only it leaves the window's error
    // lines in GUI.log.
    QCOMPARE(log.contains("\r\n\tError Method: btnRunTask_Click\r\n"),
             missing == QLatin1String("script"));
    QVERIFY(!QFile::exists(m_output + QStringLiteral("/Shop.log")));
}

// hhc.exe is never created; printing still succeeds, warns once, and the printed command switches
// HTML Help off with --hh=0.
void TestTwin::missingCompilerDropsHtmlHelp()
{
    const QString compiler = m_folder->filePath(QStringLiteral("hhc.exe"));
    const QString file = save([&](ProjectSettings &settings) {
        settings.htmlHelpOutput = true;
        settings.hhcLocation = compiler;
    });
    QVERIFY(runToEnd({QStringLiteral("--print"), file}));
    QCOMPARE(m_process->exitCode(), 0);
    QCOMPARE(m_stderr, Prefix + QStringLiteral("The HTML Help Compiler ") + compiler +
                           QStringLiteral(" cannot be found, so HTML Help documentation will "
                                          "not be created\n"));
    QVERIFY2(m_stdout.contains(QStringLiteral(" --hh=0 ")), qPrintable(m_stdout));
}

// The program ends with the Scrivlet's own status 1; the Scrivlet's error text reaches standard
// error before the program's last line about the missing log.
void TestTwin::failingScrivletPassesItsStatusOn()
{
    // An output folder below a file cannot be made: the reference Scrivlet
    // ends with its status 1 and writes no log.
    const QString blocked = m_folder->filePath(QStringLiteral("file"));
    QVERIFY(writeFile(blocked, "x"));
    const QString file =
        save([&](ProjectSettings &settings) { settings.outputFolder = blocked + "/output"; });
    QVERIFY(runToEnd({QStringLiteral("--run"), file}));
    QCOMPARE(m_process->exitCode(), 1);
    QVERIFY2(m_stderr.contains(QStringLiteral("Scrivlet: ")), qPrintable(m_stderr));
    QVERIFY2(m_stderr.endsWith(Prefix + QStringLiteral("The Logfile could not be found\n")),
             qPrintable(m_stderr));
}

// Removing the owner's execute permission leaves the file present but not runnable; the program
// reports the system's error and ends with status 69 without a log being written.
void TestTwin::scrivletThatCannotStart()
{
    // There, but no program: the system refuses to start it.
    QVERIFY(QFile::setPermissions(m_app + QStringLiteral("/Scrivlet.exe"),
                                  QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(runToEnd({QStringLiteral("--run"), save()}));
    QCOMPARE(m_process->exitCode(), 69);
    QCOMPARE(m_stdout, QString());
    QVERIFY2(m_stderr.startsWith(Prefix + QStringLiteral("Error 13: Permission denied in ")),
             qPrintable(m_stderr));
    QVERIFY(!QFile::exists(m_output + QStringLiteral("/Shop.log")));
}

// One row has no log at all; the other leaves a complete log from an earlier run in place.
void TestTwin::runThatWritesNoLogIsNotCompleted_data()
{
    QTest::addColumn<bool>("earlierLog");
    QTest::addColumn<QString>("message");
    QTest::newRow("no log") << false << QStringLiteral("The Logfile could not be found");
    QTest::newRow("an earlier run's log")
        << true << QStringLiteral("The Logfile was not written by this run: ");
}

// A Scrivlet that succeeds but writes no fresh log must not be reported as completed: status 70,
// its own output passed through, and an earlier log left byte for byte as it was, or none made.
void TestTwin::runThatWritesNoLogIsNotCompleted()
{
    QFETCH(bool, earlierLog);
    QFETCH(QString, message);
    if (QStandardPaths::findExecutable(QStringLiteral("perl")).isEmpty())
        QSKIP("perl is not installed");
    // A Scrivlet that ends well but writes nothing, beside a complete log of
    // an earlier run whose status must not be taken for this one's.
    QVERIFY(QFile::remove(m_app + QStringLiteral("/Scrivlet.pl")));
    // A one-line Perl script that prints and ends with status 0.
    QVERIFY(writeFile(m_app + QStringLiteral("/Scrivlet.pl"), "print \"nothing done\\n\";\n"));
    const QString log = m_output + QStringLiteral("/Shop.log");
    const QByteArray earlier = "DOCUMENTATION GENERATION COMPLETE\r\n"
                               "Documentation generation took 3 seconds.\r\n";
    if (earlierLog)
        QVERIFY(writeFile(log, earlier));
    const QString file = save([](ProjectSettings &settings) {
        settings.executableVersion = false;
        settings.perlScriptVersion = true;
    });
    QVERIFY(runToEnd({QStringLiteral("--run"), file}));
    QCOMPARE(m_process->exitCode(), 70);
    QCOMPARE(m_stdout, QStringLiteral("nothing done\n"));
    QVERIFY2(m_stderr.startsWith(Prefix + message), qPrintable(m_stderr));
    QCOMPARE(readFile(log), earlierLog ? earlier : QByteArray());
}

// The expected status is 128 plus the signal number: 130 for SIGINT and 143 for SIGTERM on Linux.
void TestTwin::stoppedRunStopsTheScrivlet_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C") << SIGINT;
    QTest::newRow("end of a CI job") << SIGTERM;
}

// The Scrivlet's "started <pid>" line reaches this test through the program's standard output;
// offset 8 is the length of "started ".
void TestTwin::stoppedRunStopsTheScrivlet()
{
    QFETCH(int, signal);
    if (QStandardPaths::findExecutable(QStringLiteral("perl")).isEmpty())
        QSKIP("perl is not installed");
    QVERIFY(writeFile(m_app + QStringLiteral("/Scrivlet.pl"), SlowPerlScrivlet));
    const QString file = save([&](ProjectSettings &settings) {
        settings.executableVersion = false;
        settings.perlScriptVersion = true;
    });
    QProcess *process = start({QStringLiteral("--run"), file});
    QTRY_VERIFY_WITH_TIMEOUT(process->canReadLine(), 20000);
    const QByteArray started = process->readLine().trimmed();
    QVERIFY2(started.startsWith("started "), started.constData());
    const qint64 scrivlet = started.mid(8).toLongLong();
    QVERIFY(processAlive(scrivlet));

    // Only the program is told, as a CI runner or kill tells it.
    ::kill(pid_t(process->processId()), signal);
    QVERIFY(process->waitForFinished(20000));
    // The program must catch the signal and exit normally with 128 plus its number, not die from
    // it.
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 128 + signal);
    // Polls until the Scrivlet is gone; its final print must never appear, so its sleep was cut
    // short.
    QTRY_VERIFY(!processAlive(scrivlet));
    QVERIFY(!process->readAllStandardOutput().contains("not stopped"));
    QCOMPARE(QString::fromLocal8Bit(process->readAllStandardError()),
             Prefix + QStringLiteral("The run was stopped\n"));
    // No run folder is made, so none is left.
    QCOMPARE(QDir(m_runtime).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The default must-have and must-not-have patterns keep 5 of the site's 7 files; the paths are
// listed one per line in this order, and the count goes to standard error.
void TestTwin::listsTheFilesARunWouldDocument()
{
    const QString site = QStringLiteral(SCRIVLET_TEST_DATA "/site");
    QVERIFY(runToEnd({QStringLiteral("--list"), save()}));
    QCOMPARE(m_process->exitCode(), 0);
    QStringList expected;
    for (const QString &file :
         {QStringLiteral("calc.asp"), QStringLiteral("default.asp"), QStringLiteral("global.asa"),
          QStringLiteral("lib/utils.inc"), QStringLiteral("scripts/menu.js")})
        expected << site + QLatin1Char('/') + file;
    QCOMPARE(m_stdout.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    QVERIFY2(m_stderr.startsWith(Prefix + site + QStringLiteral(": 5 of 7 files kept")),
             qPrintable(m_stderr));

    // Overwrites shop.bat with a pattern that has an unclosed parenthesis; listing is refused with
    // status 65 and a message that quotes the pattern.
    const QString file = save([](ProjectSettings &settings) { settings.mustHave = "(asp"; });
    QVERIFY(runToEnd({QStringLiteral("--list"), file}));
    QCOMPARE(m_process->exitCode(), 65);
    QCOMPARE(m_stdout, QString());
    QVERIFY2(m_stderr.startsWith(Prefix) && m_stderr.contains(QStringLiteral("(asp")),
             qPrintable(m_stderr));
}

// The first start is used only to get the environment start builds, with no display and the
// private runtime folder.
void TestTwin::loadsNoPlatformPlugin()
{
    const QString file = save();
    QProcess *process = start({QStringLiteral("--check"), file});
    process->waitForFinished();
    QProcessEnvironment environment = process->processEnvironment();
    // QT_DEBUG_PLUGINS makes Qt report each plugin it loads on standard error, through
    // QFactoryLoader.
    environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("--check"), file}, QStringList{QStringLiteral("--help")}}) {
        // Neither a check nor help may load a platform plugin, so neither word may appear.
        QProcess checked;
        checked.setProcessEnvironment(environment);
        checked.start(m_app + QStringLiteral("/scrivlet-configurator"), arguments);
        QVERIFY(checked.waitForFinished());
        QCOMPARE(checked.exitCode(), 0);
        const QByteArray said = checked.readAllStandardError();
        QVERIFY2(!said.contains("platforms") && !said.contains("QFactoryLoader"), said.constData());
    }
    // The same asking for the window shows that the check can see a load.
    QProcess window;
    window.setProcessEnvironment(environment);
    // With no display and no action, the program tries to open its window, so the plugin report
    // must mention platforms; its exit status is not checked.
    window.start(m_app + QStringLiteral("/scrivlet-configurator"), {file});
    QVERIFY(window.waitForFinished());
    QVERIFY(window.readAllStandardError().contains("platforms"));

    // The console program does not even link the window system's libraries.
    QProcess libraries;
    // ldd lists the shared libraries the console program links against.
    libraries.start(QStringLiteral("ldd"),
                    {m_app + QStringLiteral("/scrivlet-configurator-console")});
    QVERIFY(libraries.waitForFinished());
    const QByteArray linked = libraries.readAllStandardOutput();
    // Unoptimised, the library's code still names widget functions that
    // the optimiser drops; the plain build makes this check.
    if (linked.contains("libasan"))
        QSKIP("a sanitizer build links what its unoptimised code names");
    QVERIFY2(linked.contains("libQt6Core") && !linked.contains("libQt6Gui") &&
                 !linked.contains("libQt6Widgets"),
             linked.constData());
}

// With the offscreen platform the window opens on the first file and names the rest on its first
// standard error line; it keeps running until cleanup kills it.
void TestTwin::windowNamesTheFilesItDoesNotLoad()
{
    const QString file = save();
    QProcess *process = start({file, QStringLiteral("other.bat"), QStringLiteral("third.bat")},
                              QStringLiteral("offscreen"));
    // canReadLine and readLine then look at standard error, where the message goes.
    process->setReadChannel(QProcess::StandardError);
    QTRY_VERIFY_WITH_TIMEOUT(process->canReadLine(), 20000);
    QCOMPARE(QString::fromLocal8Bit(process->readLine()),
             Prefix + QStringLiteral("The window loads one configuration file: %1. Not loaded: "
                                     "other.bat, third.bat.\n")
                          .arg(file));
}

// The test runner itself starts without a GUI application, so it needs no display either.
QTEST_GUILESS_MAIN(TestTwin)
#include "tst_twin.moc"
