/*
 * Tests the POSIX launcher that starts a run in a terminal window: how the run folder with its
 * helper link and argument file is prepared, how a terminal is found and told the command, what
 * reaches the program through terminals that re-split words, and how failed starts and failed runs
 * are reported. init gives each test, and each data row, a fresh temporary folder set as
 * XDG_RUNTIME_DIR, so run folders land there and a test can check that none remain. cleanup
 * restores PATH, DISPLAY, TERMINAL and the native platform services. Most tests go through
 * StandInTerminalLauncher; others call the static prepareRun and terminalArguments directly, or
 * run the helper on a pseudo-terminal made with forkpty.
 */
#include "common/Globals.h"
#include "platform/Platform.h"
#include "platform/posix/PosixProcessLauncher.h"
#include "platform/posix/Terminals.h"
#include "ui/main/Form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The helper that every launcher in these tests names, and that the last test runs by hand.
const QString helperProgram = QStringLiteral(SCRIVLET_APP_DIR "/scrivlet-run");

// Makes the parent folders, then writes the script; a failing QVERIFY here returns only from this
// helper, though the test is still marked failed.
void writeProgram(const QString &path, const QByteArray &script)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    // Owner-only read, write and execute, so even an empty script is an executable file.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// How a terminal treats the words after -e.
enum class Splitting { AsGiven, LoneWordByShell, JoinedByShell };

// The words a terminal runs; a real shell does the splitting.
QStringList wordsRun(const QStringList &words, Splitting splitting)
{
    // With LoneWordByShell the shell re-splits only a single word; two or more words pass
    // unchanged, as with AsGiven.
    if (splitting == Splitting::AsGiven ||
        (splitting == Splitting::LoneWordByShell && words.size() > 1))
        return words;
    // The joined words arrive as $1; eval "set -- $1" re-splits them by shell quoting and
    // expansion rules, and printf prints each resulting word on its own line. For example, the
    // words "a b" and "c" come back as the three lines a, b and c.
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("eval \"set -- $1\"; printf '%s\\n' \"$@\""),
                 QStringLiteral("sh"), words.join(QLatin1Char(' '))});
    shell.waitForFinished();
    // SkipEmptyParts drops the empty part after the last newline; an empty word would vanish the
    // same way.
    return QString::fromUtf8(shell.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Launches into a stand-in terminal that joins and re-splits its command by
// shell rules, the worst case.
class StandInTerminalLauncher : public PosixProcessLauncher
{
public:
    // What terminal() returns; the NUL test leaves it empty for its row without a terminal.
    QString terminalPath;
    // Milliseconds the launcher waits for the run to start; runThatNeverStartsIsReported cuts it
    // to 500.
    int patience = 10000;

protected:
    QString terminal() const override { return terminalPath; }
    QString helper() const override { return helperProgram; }
    int runStartPatience() const override { return patience; }
};

} // namespace

// Lets Splitting be a QTest data column.
Q_DECLARE_METATYPE(Splitting)

class TestRunConsole : public QObject
{
    Q_OBJECT

private:
    // Made in init and deleted in cleanup, so no test sees another's files.
    QTemporaryDir *m_dir = nullptr;
    // Read at construction so cleanup can put PATH back after terminalSearchOrder narrows it.
    const QByteArray m_path = qgetenv("PATH");
    // isNull in cleanup tells an unset DISPLAY from an empty one, so an unset one is unset again.
    const QByteArray m_display = qgetenv("DISPLAY");

    // Runs a program that records its arguments through the launcher and the
    // terminal given; the arguments that reached it, or "<none>".
    QByteArray argumentsThroughTerminal(const QString &terminal)
    {
        // The space in "my tools" makes the launcher quote the program path.
        const QString record = m_dir->filePath(QStringLiteral("my tools/record"));
        const QString output = m_dir->filePath(QStringLiteral("arguments.txt"));
        // The script writes to "$0.tmp" and then moves it into place, so the polling below never
        // reads a half-written file.
        writeProgram(record, "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$0.tmp\"\nmv \"$0.tmp\" \"" +
                                 QFile::encodeName(output) + "\"\n");
        StandInTerminalLauncher launcher;
        launcher.terminalPath = terminal;
        // Quoted program, then an argument with a space, one with $HOME and a semicolon, and one
        // with an escaped quote; they must arrive as --i=a b, $HOME;x and --p=q"r, unexpanded.
        if (!launcher.start("\"" + record + "\" --i=\"a b\" \"$HOME;x\" --p=\"q\\\"r\"").isOk())
            return "<none>";
        QFile file(output);
        // qWait keeps events running while the file is awaited for up to 30 seconds.
        QDeadlineTimer deadline(30000);
        while (!file.exists() && !deadline.hasExpired())
            QTest::qWait(50);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // Starts the helper on a terminal of its own, as a terminal window would.
    pid_t startOnTerminal(const QString &program, int &terminal)
    {
        // The one program is the only argument and m_dir the working folder; the value is the run
        // folder.
        const Result<QString> run =
            PosixProcessLauncher::prepareRun(helperProgram, {program}, m_dir->path());
        if (!run.isOk())
            return -1;
        // mid(1) drops the leading -e that terminalGetsOnlyPlainWords shows the one-argument form
        // puts first, leaving the helper link and the argument file.
        const QStringList words = PosixProcessLauncher::terminalArguments(run.value).mid(1);
        const QByteArray helper = QFile::encodeName(words[0]);
        const QByteArray file = QFile::encodeName(words[1]);
        // The child gets a new pseudo-terminal as its own terminal; the parent gets its master
        // side in terminal, to read the screen and send keys. forkpty failing returns -1, as does
        // a failed prepareRun.
        const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
        // The child runs the helper with the argument file; 126 marks an exec that failed.
        if (child == 0) {
            ::execl(helper.constData(), helper.constData(), file.constData(),
                    static_cast<char *>(nullptr));
            ::_exit(126);
        }
        return child;
    }

    // Reaps the helper; a QTRY macro would reap it once and then ask again.
    static bool exitsWithin(pid_t child, int *status, int milliseconds)
    {
        // Polls without blocking every 10 ms; a waitpid error returns false at once, as does a
        // reaped pid other than child.
        QDeadlineTimer deadline(milliseconds);
        do {
            const pid_t reaped = ::waitpid(child, status, WNOHANG);
            if (reaped != 0)
                return reaped == child;
            QTest::qSleep(10);
        } while (!deadline.hasExpired());
        return false;
    }

    // Gathers what the terminal shows until text appears, 10 seconds pass, or a read gives nothing
    // or fails; whatever was read is returned so the caller can print it.
    static QByteArray readUntil(int terminal, const QByteArray &text)
    {
        QByteArray screen;
        QDeadlineTimer deadline(10000);
        while (!screen.contains(text) && !deadline.hasExpired()) {
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(terminal, &ready);
            timeval wait{0, 100000};
            // The 100 ms select timeout lets the deadline be checked again while nothing arrives.
            if (::select(terminal + 1, &ready, nullptr, nullptr, &wait) <= 0)
                continue;
            char buffer[256];
            const ssize_t count = ::read(terminal, buffer, sizeof buffer);
            if (count <= 0)
                break;
            screen.append(buffer, count);
        }
        return screen;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir;
        // Run folders go here, so a test sees what is left behind.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->path()));
        // Unset so terminal search never picks up the user's own choice.
        qunsetenv("TERMINAL");
    }
    void cleanup()
    {
        // windowAnswersWhileTheTerminalIsAwaited installs its own launcher; this puts the native
        // one back.
        Platform::install(Platform::nativeServices());
        if (m_display.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", m_display);
        qputenv("PATH", m_path);
        qunsetenv("TERMINAL");
        delete m_dir;
        m_dir = nullptr;
    }

    void terminalGetsOnlyPlainWords_data()
    {
        QTest::addColumn<Splitting>("splitting");
        // Debian's x-terminal-emulator choices as tried; a terminal that
        // re-splits whatever it gets is covered too.
        QTest::newRow("xterm") << Splitting::AsGiven;
        QTest::newRow("gnome-terminal wrapper") << Splitting::AsGiven;
        QTest::newRow("konsole") << Splitting::AsGiven;
        QTest::newRow("lxterminal") << Splitting::AsGiven;
        QTest::newRow("xfce4-terminal wrapper") << Splitting::LoneWordByShell;
        QTest::newRow("any terminal that re-splits") << Splitting::JoinedByShell;
    }
    void terminalGetsOnlyPlainWords()
    {
        QFETCH(Splitting, splitting);
        // The helper lies under a folder with a space and $HOME in its name; none of that may
        // reach the terminal's words.
        const QString helper = m_dir->filePath(QStringLiteral("my tools/app $HOME/scrivlet-run"));
        writeProgram(helper, "#!/bin/sh\n");
        // An argument trying to close a quote and add an option, an empty argument, and shell
        // special characters; the argument file must keep them byte for byte.
        const QStringList arguments{QStringLiteral("/opt/my tools/Scrivlet.exe"),
                                    QStringLiteral("--p=x\" --o=\"/elsewhere"), QString(),
                                    QStringLiteral("--i=a b|c\\d;'e'")};
        const Result<QString> run =
            PosixProcessLauncher::prepareRun(helper, arguments, QStringLiteral("/a b"));
        QVERIFY(run.isOk());
        const QStringList launched = PosixProcessLauncher::terminalArguments(run.value);
        QCOMPARE(launched.first(), QStringLiteral("-e"));
        const QStringList words = launched.mid(1);
        // Whatever the splitting, the words come out as exactly the run folder's scrivlet-run and
        // arguments, so the run folder path must hold nothing a shell splits or expands.
        QCOMPARE(wordsRun(words, splitting),
                 (QStringList{run.value + "/scrivlet-run", run.value + "/arguments"}));
        // scrivlet-run in the run folder is a link to the helper.
        QCOMPARE(QFileInfo(words[0]).symLinkTarget(), helper);
        // The working folder, then each argument, each followed by NUL; the empty argument shows
        // as a lone NUL between its neighbours.
        QByteArray entries;
        for (const QString &entry : QStringList{QStringLiteral("/a b")} + arguments)
            entries += entry.toUtf8() + '\0';
        QFile file(words[1]);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), entries);
        // The run folder gives group and others no read access.
        QCOMPARE(QFile::permissions(run.value) & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
    }

    void argumentsReachTheProgramThroughAResplittingTerminal()
    {
        const QString terminal = m_dir->filePath(QStringLiteral("terminal"));
        // Drops -e, then evals the rest joined by spaces, re-splitting it as a shell would.
        writeProgram(terminal, "#!/bin/sh\n[ \"$1\" = -e ] && shift\neval \"exec $*\"\n");

        QCOMPARE(argumentsThroughTerminal(terminal), QByteArray("--i=a b\n$HOME;x\n--p=q\"r\n"));
        // QTRY waits because the run folder is removed once the run has ended.
        QTRY_COMPARE(QDir(m_dir->path()).entryList({QStringLiteral("scrivlet-run-*")}, QDir::Dirs),
                     QStringList());
    }

    // A terminal that ends before the helper takes the run, or that hands
    // it to a server that never runs it, fails the start in one report, and
    // its run folder goes.
    void runThatNeverStartsIsReported_data()
    {
        // Each row's script gives an exit before the start, an exit with no start, or no
        // permission to run.
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("terminal without a session bus")
            << QByteArray("#!/bin/sh\necho cannot connect to the session bus >&2\nexit 1\n")
            << ESRCH << "ended with exit status 1 before it started the run";
        QTest::newRow("terminal that hands over and nothing runs")
            << QByteArray("#!/bin/sh\nexit 0\n") << ETIMEDOUT << "did not start the run within";
        QTest::newRow("terminal that cannot run")
            << QByteArray() << EACCES << "could not be started: Permission denied";
    }
    void runThatNeverStartsIsReported()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, error);
        QFETCH(QString, reason);
        const QString terminal = m_dir->filePath(QStringLiteral("terminal"));
        writeProgram(terminal, script);
        // With no execute bit the terminal itself cannot be started, giving EACCES.
        if (script.isEmpty())
            QVERIFY(QFile::setPermissions(terminal, QFile::ReadOwner | QFile::WriteOwner));
        StandInTerminalLauncher launcher;
        launcher.terminalPath = terminal;
        launcher.patience = 500;

        const Status status = launcher.start(QStringLiteral("\"/bin/true\""));
        QCOMPARE(status.number(), error);
        QVERIFY2(status.description().contains(reason), qPrintable(status.description()));
        // Checked at once, not with QTRY: the run folder is gone by the time start returns.
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("scrivlet-run-*")}, QDir::Dirs),
                 QStringList());
    }

    // A terminal that takes the run and never starts it keeps the program
    // waiting for ten seconds; the window answers a key meanwhile, shows
    // that it waits, and Run cannot start a second run.
    void windowAnswersWhileTheTerminalIsAwaited()
    {
        const QString terminal = m_dir->filePath(QStringLiteral("terminal"));
        writeProgram(terminal, "#!/bin/sh\nexit 0\n");
        Platform::Services services = Platform::nativeServices();
        auto launcher = std::make_unique<StandInTerminalLauncher>();
        launcher->terminalPath = terminal;
        // Installed in the services so the form's Run button goes through this launcher, with its
        // patience of 10000 ms.
        services.processLauncher = std::move(launcher);
        Platform::install(std::move(services));
        Form1 form;
        globals().ApplicationFolder = QStringLiteral(SCRIVLET_APP_DIR);
        globals().GuiLogPath = m_dir->filePath(QStringLiteral("GUI.log"));
        // Creates an empty GUI log in the test folder.
        QFile(globals().GuiLogPath).open(QIODevice::WriteOnly);
        UpdateCommandLineOptions();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Cleared and focused, so the typed x becomes the whole text.
        form.txtProjectName->clear();
        form.txtProjectName->setFocus();

        QElapsedTimer clock;
        // Stays -1 until the first box is answered.
        qint64 keyDueAt = -1;
        qint64 keyAnsweredAt = -1;
        bool runEnabledMeanwhile = true;
        bool busyCursorMeanwhile = false;
        QStringList shown;
        // Keeps only the first change, the moment the key was handled.
        connect(form.txtProjectName, &QLineEdit::textChanged, this, [&] {
            if (keyAnsweredAt < 0)
                keyAnsweredAt = clock.elapsed();
        });
        QTimer answerer;
        // Runs every 10 ms while Run's click is still inside its wait; the first box is the
        // confirmation and the second the failure report.
        connect(&answerer, &QTimer::timeout, &answerer, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown << box->text();
            box->button(QMessageBox::Ok)->click();
            // Only the first box schedules the probe, so the key and second click happen once.
            if (shown.size() > 1)
                return;
            // A key pressed a second into the wait, as the system queues it.
            clock.start();
            keyDueAt = 1000;
            // A second into the wait: records whether Run is enabled and the busy cursor shown,
            // clicks Run again, and posts a key that is handled only if the wait keeps running
            // events.
            QTimer::singleShot(1000, &form, [&] {
                runEnabledMeanwhile = form.btnRunTask->isEnabled();
                busyCursorMeanwhile = QApplication::overrideCursor() &&
                                      QApplication::overrideCursor()->shape() == Qt::BusyCursor;
                form.btnRunTask->click();
                QCoreApplication::postEvent(form.txtProjectName,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_X, {}, "x"));
            });
        });
        answerer.start(10);
        // The click returns only when the start attempt has failed; boxes and timers run in the
        // event loops inside it.
        form.btnRunTask->click();
        const qint64 waited = clock.elapsed();
        answerer.stop();

        // The key must be handled within 100 ms of being due; for example, due at 1000 and
        // answered at 1040 passes, at 1200 fails.
        QVERIFY2(keyAnsweredAt >= keyDueAt && keyAnsweredAt < keyDueAt + 100,
                 qPrintable(QStringLiteral("key due at %1 ms, answered at %2 ms")
                                .arg(keyDueAt)
                                .arg(keyAnsweredAt)));
        // The clock starts after the confirmation, so nearly all the 10000 ms patience lies after
        // it; 9000 leaves slack.
        QVERIFY(waited >= 9000);
        QCOMPARE(form.txtProjectName->text(), QStringLiteral("x"));
        QVERIFY(!runEnabledMeanwhile);
        QVERIFY(busyCursorMeanwhile);
        // The confirmation and the failure report; the second click on Run showed no box.
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.last().contains(QStringLiteral("did not start the run within 10 seconds")),
                 qPrintable(shown.last()));
        // After the failure Run is enabled again and the override cursor removed.
        QVERIFY(form.btnRunTask->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The longest line that the check lets pass starts in a real terminal,
    // which adds variables of its own to the environment the run gets.
    void longestLineThatPassesStartsInARealTerminal()
    {
        const QString xterm = QStandardPaths::findExecutable(QStringLiteral("xterm"));
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xterm.isEmpty() || xvfb.isEmpty())
            QSKIP("Needs xterm and Xvfb");
        QProcess server;
        // -displayfd 1 makes Xvfb print its display number on standard output, ending in a
        // newline.
        server.start(xvfb,
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("800x600x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(server.waitForStarted());
        QByteArray display;
        QDeadlineTimer serverUp(20000);
        while (!display.endsWith('\n') && server.waitForReadyRead(serverUp.remainingTime()))
            display += server.readAllStandardOutput();
        QVERIFY(display.endsWith('\n'));
        // cleanup restores DISPLAY afterwards.
        qputenv("DISPLAY", ':' + display.trimmed());

        const QString marker = m_dir->filePath(QStringLiteral("ran"));
        // The marker goes unquoted as its own word, so it must hold no space.
        QVERIFY(!marker.contains(u' '));
        // sh -c sets $0 to the marker and touch creates it; the padding words become $1 onward and
        // are ignored.
        const QString start = QStringLiteral("\"/bin/sh\" -c \"touch $0\" ") + marker;
        // Adds padding characters as words of at most 100000 a's, each after a space; padding
        // 250000 adds words of 100000, 100000 and 50000 characters.
        const auto line = [&](qsizetype padding) {
            QString text = start;
            for (; padding > 0; padding -= 100000)
                text += u' ' + QString(std::min<qsizetype>(padding, 100000), u'a');
            return text;
        };
        StandInTerminalLauncher launcher;
        launcher.terminalPath = xterm;
        qsizetype fits = 0;
        // Padding of ARG_MAX must be refused; the search then keeps fits passing and refused
        // failing until they are one apart, so fits is the largest padding checkLength accepts.
        qsizetype refused = qsizetype(::sysconf(_SC_ARG_MAX));
        QVERIFY(!launcher.checkLength(line(refused)).isOk());
        while (refused - fits > 1) {
            const qsizetype middle = (fits + refused) / 2;
            (launcher.checkLength(line(middle)).isOk() ? fits : refused) = middle;
        }

        // The longest accepted line must still start in xterm, which adds variables to the run's
        // environment.
        const Status started = launcher.start(line(fits));
        QVERIFY2(started.isOk(), qPrintable(started.description()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 30000);
        server.terminate();
        server.waitForFinished();
    }

    // A NUL read from a file would shorten the value the program gets, with a
    // terminal or without one; the run is refused and nothing starts.
    void nulInAValueIsRefused_data()
    {
        QTest::addColumn<bool>("withTerminal");
        QTest::newRow("through a terminal") << true;
        QTest::newRow("without a terminal") << false;
    }
    void nulInAValueIsRefused()
    {
        QFETCH(bool, withTerminal);
        const QString terminal = m_dir->filePath(QStringLiteral("terminal"));
        // Drops -e and runs the remaining words as given.
        writeProgram(terminal, "#!/bin/sh\n[ \"$1\" = -e ] && shift\nexec \"$@\"\n");
        StandInTerminalLauncher launcher;
        launcher.terminalPath = withTerminal ? terminal : QString();
        const QString cut = m_dir->filePath(QStringLiteral("made"));

        // Were the value cut at the NUL, touch would get the path ending in "made" and create it.
        const Status status = launcher.start(QStringLiteral("\"/bin/touch\" \"") + cut + QChar(0) +
                                             QStringLiteral("more\""));
        QCOMPARE(status.number(), EINVAL);
        QVERIFY2(status.description().contains(QStringLiteral("NUL")),
                 qPrintable(status.description()));
        // Gives a wrongly started touch time to make the file before checking that it does not
        // exist.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(cut));
    }

    // Each terminal's way of being told the command: the helper and its file
    // follow, as two words of their own.
    void terminalArgumentForms_data()
    {
        // The words that come before the helper and its file for each terminal path.
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QStringList>("lead");
        QTest::newRow("xdg-terminal-exec") << "xdg-terminal-exec" << QStringList();
        QTest::newRow("x-terminal-emulator") << "x-terminal-emulator" << QStringList{"-e"};
        QTest::newRow("gnome-terminal") << "/usr/bin/gnome-terminal" << QStringList{"--"};
        QTest::newRow("konsole") << "konsole" << QStringList{"-e"};
        QTest::newRow("xfce4-terminal, whose -e splits") << "xfce4-terminal" << QStringList{"-x"};
        QTest::newRow("kgx") << "/usr/bin/kgx" << QStringList{"--"};
        QTest::newRow("alacritty") << "alacritty" << QStringList{"-e"};
        QTest::newRow("kitty") << "kitty" << QStringList();
        QTest::newRow("xterm") << "/usr/bin/xterm" << QStringList{"-e"};
        QTest::newRow("unknown, from $TERMINAL") << "/opt/bin/myterm" << QStringList{"-e"};
        // Only the last path component names the terminal, so a known name as a folder still gets
        // -e.
        QTest::newRow("a known name as folder") << "/opt/kitty/myterm" << QStringList{"-e"};
    }
    void terminalArgumentForms()
    {
        QFETCH(QString, terminal);
        QFETCH(QStringList, lead);
        const QStringList words{"/run/r/scrivlet-run", "/run/r/arguments"};
        // The two-argument form takes the run folder and the terminal path.
        QCOMPARE(PosixProcessLauncher::terminalArguments(QStringLiteral("/run/r"), terminal),
                 lead + words);
    }

    // $TERMINAL first when it names a program, then the known names in order.
    void terminalSearchOrder_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("found");
        const QStringList order = Terminals::searchOrder();
        // Each row installs one name and all that follow it; the first installed must win, so each
        // name outranks every later one. With order a, b, c the rows expect a, b and c.
        for (qsizetype first = 0; first < order.size(); ++first)
            QTest::addRow("%s first of those left", qPrintable(order.at(first)))
                << order.mid(first) << QString() << order.at(first);
        QTest::newRow("$TERMINAL before all") << order + QStringList{"myterm"} << "myterm"
                                              << "myterm";
        // <bin> is replaced by the test's bin folder, giving $TERMINAL as a full path.
        QTest::newRow("$TERMINAL as a path") << QStringList{"xterm", "myterm"} << "<bin>/myterm"
                                             << "myterm";
        // An uninstalled $TERMINAL falls back to the search order.
        QTest::newRow("$TERMINAL not installed") << QStringList{"kitty", "xterm"} << "myterm"
                                                 << "kitty";
        QTest::newRow("none") << QStringList() << QString() << QString();
    }
    void terminalSearchOrder()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, chosen);
        QFETCH(QString, found);
        const QString bin = m_dir->filePath(QStringLiteral("bin"));
        for (const QString &name : installed)
            writeProgram(bin + '/' + name, "#!/bin/sh\n");
        // Makes bin even when nothing is installed, and PATH then holds only bin, so no system
        // terminal counts.
        QDir().mkpath(bin);
        qputenv("PATH", QFile::encodeName(bin));
        if (!chosen.isEmpty())
            qputenv("TERMINAL", QFile::encodeName(QString(chosen).replace("<bin>", bin)));
        QCOMPARE(Terminals::find(), found.isEmpty() ? QString() : bin + '/' + found);
    }

    // The real terminals, where installed and a display is at hand: the
    // program gets its arguments as written.
    void realTerminals_data()
    {
        QTest::addColumn<QString>("name");
        // One row per terminal in the search order.
        for (const QString &name : Terminals::searchOrder())
            QTest::newRow(qPrintable(name)) << name;
    }
    void realTerminals()
    {
        QFETCH(QString, name);
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("No display");
        const QString terminal = QStandardPaths::findExecutable(name);
        if (terminal.isEmpty())
            QSKIP("Not installed");
        // The same arguments as through the re-splitting terminal.
        QCOMPARE(argumentsThroughTerminal(terminal), QByteArray("--i=a b\n$HOME;x\n--p=q\"r\n"));
    }

    void helperKeepsAFailedRunOnScreen_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("shown");
        // Success shows the output and the helper ends with status 0 without a key.
        QTest::newRow("success closes at once")
            << QByteArray("#!/bin/sh\necho done\n") << 0 << QByteArray("done");
        QTest::newRow("failure waits for a key")
            << QByteArray("#!/bin/sh\necho Cannot create the output folder >&2\nexit 3\n") << 3
            << QByteArray("ended with exit status 3.");
        // The script kills itself with TERM; the helper reports signal 15 and exits with 128 + 15,
        // 143.
        QTest::newRow("killed by a signal")
            << QByteArray("#!/bin/sh\nkill -TERM $$\n") << 128 + SIGTERM << QByteArray("signal 15");
        // An empty script means the program is never written, so the helper cannot run it and ends
        // with 127.
        QTest::newRow("program cannot run") << QByteArray() << 127 << QByteArray("Cannot run");
    }
    void helperKeepsAFailedRunOnScreen()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, status);
        QFETCH(QByteArray, shown);
        // The folder with a space makes the path need quoting.
        const QString program = m_dir->filePath(QStringLiteral("a b/Scrivlet.exe"));
        if (!script.isEmpty())
            writeProgram(program, script);

        int terminal = -1;
        const pid_t helper = startOnTerminal(program, terminal);
        QVERIFY(helper > 0);
        // Success is awaited by its output, a failure by the key prompt.
        const QByteArray screen = readUntil(terminal, status == 0 ? shown : "Press any key");
        QVERIFY2(screen.contains(shown), screen.constData());
        int waitStatus = 0;
        if (status != 0) {
            // Only time shows that the window is not about to close.
            QTest::qWait(200);
            // waitpid giving 0 means the helper is still waiting; writing x to the master side is
            // the key press.
            QCOMPARE(::waitpid(helper, &waitStatus, WNOHANG), 0);
            QCOMPARE(::write(terminal, "x", 1), 1);
        }
        QVERIFY(exitsWithin(helper, &waitStatus, 10000));
        ::close(terminal);
        // The helper ends normally with the program's status, and its run folder is removed.
        QVERIFY(WIFEXITED(waitStatus));
        QCOMPARE(WEXITSTATUS(waitStatus), status);
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("scrivlet-run-*")}, QDir::Dirs),
                 QStringList());
    }

    void helperLeavesAFileNamedByHandAlone()
    {
        const QString named = m_dir->filePath(QStringLiteral("list"));
        QFile file(named);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Working folder "/" then program /bin/true, each ending in NUL: 1 + 1 + 9 + 1 = 12 bytes.
        file.write(QByteArray("/\0/bin/true\0", 12));
        file.close();
        // /bin/true exits 0, and the file named by hand still exists afterwards.
        QCOMPARE(QProcess::execute(helperProgram, {named}), 0);
        QVERIFY(QFile::exists(named));
    }
};

QTEST_MAIN(TestRunConsole)
#include "tst_runconsole.moc"
