// Running the Scrivlet, the run log viewer and opening the output folder.

#include "common/Forms.h"
#include "common/Globals.h"
#include "common/PackedTexts.h"
#include "common/RegExp.h"
#include "platform/TextCodec.h"
#include "run/RunLogStatus.h"
#include "run/frmViewLog.h"
#include "settings/ProjectSettings.h"
#include "support/CaptionFit.h"
#include "support/FakePlatform.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <memory>

namespace {

// Drives Form1 and frmViewLog through FakePlatform to check the Scrivlet run, the log viewer and
// the output-folder button, and checks RunLogStatus on its own. init installs the fake, builds a
// scratch folder as the program folder and builds a fresh Form1 for each test. Each test sets
// widgets, calls UpdateCommandLineOptions where the command line must follow them, and clicks a
// button. It then reads what the fake recorded: message boxes, started commands, file operations
// in its journal and opened documents. The RunLogStatus tests take RegExpReplace with
// DurationPattern as the reference and feed Scanner the same log in pieces, which must give the
// whole log's status line.
const QString Title = QStringLiteral("Scrivlet Configurator");
const QString Confirmation = QStringLiteral(
    "Run the Scrivlet with these options?\r\nNote that files in the output folder may be "
    "overwritten!");
// Seven spaces separate the time half of a status line from the completion half.
const QString Gap = QStringLiteral("       ");
// Holds both the completion marker and a duration sentence, so its status line is Yes with "3
// minutes 12 seconds".
const QString CompleteLog =
    QStringLiteral("Scrivlet 8.2\r\nDocumented 12 pages.\r\nDOCUMENTATION GENERATION COMPLETE\r\n"
                   "Documentation generation took 3 minutes 12 seconds.\r\nFinished.\r\n");

// The status line of a log that has the marker and a readable duration; the other three lines
// below have no readable time.
QString yes(const QString &duration)
{
    return QStringLiteral("Time Taken: ") + duration + Gap +
           QStringLiteral("Documentation Process Completed?: Yes");
}
const QString NotCompleted = QStringLiteral("Time Taken: Unknown") + Gap +
                             QStringLiteral("Documentation Process Completed?: No");
const QString Unknown = QStringLiteral("Time Taken: Unknown") + Gap +
                        QStringLiteral("Documentation Process Completed?: Unknown");
const QString CompletedUnknownTime = QStringLiteral("Time Taken: Unknown") + Gap +
                                     QStringLiteral("Documentation Process Completed?: Yes");

// The program's Windows form of a local path: drive C: and backslashes.
// A path as a Windows user types it; where paths have no drive, on drive C:.
QString windowsForm(const QString &path)
{
    // path is a const reference, so the copy is what gets its slashes turned to backslashes.
    const QString backslashed = QString(path).replace(u'/', u'\\');
    // "/tmp/x" becomes "C:\tmp\x"; a path that already starts with a drive only has its slashes
    // turned, so "C:/a" gives "C:\a".
    return path.startsWith(u'/') ? QStringLiteral("C:") + backslashed : backslashed;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Fails if the file cannot be opened or fewer bytes than given are written; QFile closes the
    // file when it goes out of scope.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void durationAgreesWithPattern_data();
    void durationAgreesWithPattern();
    void durationAgreesWithPatternOnEveryShortLog();
    void statusLine_data();
    void statusLine();
    void statusFoundPieceByPieceOnEveryShortLog();

    void runTaskChecks_data();
    void runTaskChecks();
    void perlVersionIsStartedThroughPerl();
    void missingPerlScriptRefusesTheRun_data();
    void missingPerlScriptRefusesTheRun();
    void handEditedCommandLineRunsAsEdited();
    void patternErrorIsNamedBeforeTheConfirmation_data();
    void patternErrorIsNamedBeforeTheConfirmation();
    void failedStartIsReportedAndLogStaysViewable();

    void viewerShowsLogAndStatus_data();
    void viewerShowsLogAndStatus();
    void missingLogOpensNoViewer();
    void failedLogCheckOpensTheViewer();
    void escapeClosesTheViewer();
    void openViewerIsNotReadAgainUntilClosed();
    void logReadInPiecesAsReadWhole_data();
    void logReadInPiecesAsReadWhole();
    void bigLogFillsWhileViewerHandlesInput();
    void closingViewerMidFillStopsReading();
    void lineTooLongToStartIsRefused();

    void viewOutput_data();
    void viewOutput();

private:
    QString resolve(QString text) const;
    QString writeBigLog();
    frmViewLog *viewer() const;

    // Per test scratch folder: the fake's program folder, with site, site/lib and hhc.exe in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Built after the fake is installed; cleanup destroys it before the scratch folder is removed.
    std::unique_ptr<Form1> m_form;
};

void TestRun::init()
{
    // The fake is installed and pointed at the scratch folder before Form1 exists; the tests later
    // reach the same fake through instance().
    FakePlatform &fake = FakePlatform::install();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    fake.programFolder = m_dir->path();
    // site and site/lib serve the rows as existing folders; hhc.exe serves both as an existing
    // compiler and as a file that is no folder.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("site/lib")));
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("hhc.exe")), "compiler"));
    m_form = std::make_unique<Form1>();
    QVERIFY(m_form->btnRunTask);
    // Drops any message raised while the form was built, so each test sees only its own.
    fake.messages.clear();
}

void TestRun::cleanup()
{
    // A viewer left open by one test would otherwise be found by the next test's viewer() and
    // IsFormLoaded.
    if (QWidget *open = findForm(QStringLiteral("frmViewLog")))
        open->close();
    // The form goes first, so the scratch folder is removed only after the form is gone.
    m_form.reset();
    m_dir.reset();
}

// Fills in the fixture's paths: %DIR% is the scratch folder, with a site, a
// compiler hhc.exe and nothing else in it; %WINDOWS_DIR% is it as a Windows
// user types it.
QString TestRun::resolve(QString text) const
{
    return text.replace(QStringLiteral("%WINDOWS_DIR%"), windowsForm(m_dir->path()))
        .replace(QStringLiteral("%DIR%"), m_dir->path());
}

frmViewLog *TestRun::viewer() const
{
    // Null when no frmViewLog is open, which the tests use to tell whether a click opened a
    // viewer.
    return qobject_cast<frmViewLog *>(findForm(QStringLiteral("frmViewLog")));
}

void TestRun::durationAgreesWithPattern_data()
{
    // Expected durations are what replacing the pattern's match by its first group gives: where
    // the pattern does not match, that is the whole log unchanged, and an empty log stays empty.
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("duration");

    QTest::newRow("complete log") << CompleteLog << QStringLiteral("3 minutes 12 seconds");
    QTest::newRow("no sentence") << QStringLiteral("Nothing here.\r\n")
                                 << QStringLiteral("Nothing here.\r\n");
    QTest::newRow("sentence in other letter case")
        << QStringLiteral("x DOCUMENTATION GENERATION TOOK 4 seconds.\n")
        << QStringLiteral("4 seconds");
    // The duration stops at the first full stop that has a character after it, so "1.5 seconds."
    // gives "1".
    QTest::newRow("duration with a full stop")
        << QStringLiteral("x Documentation generation took 1.5 seconds.\r\n")
        << QStringLiteral("1");
    QTest::newRow("nothing before the sentence")
        << QStringLiteral("Documentation generation took 2 seconds.\r\n")
        << QStringLiteral("Documentation generation took 2 seconds.\r\n");
    // A full stop at the very end of the log ends no match, so nothing is replaced; one character
    // more, as in the next row, is enough.
    QTest::newRow("nothing after the full stop")
        << QStringLiteral("x Documentation generation took 2 seconds.")
        << QStringLiteral("x Documentation generation took 2 seconds.");
    QTest::newRow("one character after the full stop")
        << QStringLiteral("x Documentation generation took 2 seconds.!")
        << QStringLiteral("2 seconds");
    QTest::newRow("full stop straight after took")
        << QStringLiteral("x Documentation generation took . 5 s.\r\n")
        << QStringLiteral("x Documentation generation took . 5 s.\r\n");
    QTest::newRow("no full stop after the sentence")
        << QStringLiteral("x Documentation generation took 5 seconds\r\n")
        << QStringLiteral("x Documentation generation took 5 seconds\r\n");
    // With two matching sentences the later one gives the duration.
    QTest::newRow("last of two sentences wins")
        << QStringLiteral(
               "a Documentation generation took 1 s.\nDocumentation generation took 2 s.\n")
        << QStringLiteral("2 s");
    QTest::newRow("last sentence without its full stop, the one before wins")
        << QStringLiteral("a Documentation generation took 1 s.\nDocumentation generation took 2 s")
        << QStringLiteral("1 s");
    // The duration may run across a line break; it is kept with its CR LF.
    QTest::newRow("duration across line breaks")
        << QStringLiteral("a Documentation generation took 1\r\nminute.\r\n")
        << QStringLiteral("1\r\nminute");
    QTest::newRow("no space after took") << QStringLiteral("a Documentation generation took5 s.\n")
                                         << QStringLiteral("a Documentation generation took5 s.\n");
    // The sentence matches in any letter case, but the Kelvin sign does not stand in for k.
    QTest::newRow("kelvin sign is no k")
        << QStringLiteral("a Documentation generation too\u212A 5 s.\n")
        << QStringLiteral("a Documentation generation too\u212A 5 s.\n");
    QTest::newRow("empty log") << QString() << QString();
}

void TestRun::durationAgreesWithPattern()
{
    QFETCH(QString, log);
    QFETCH(QString, duration);
    // RegExpReplace is the reference: RunLogStatus::duration must give exactly what it gives,
    // no-match case included.
    QCOMPARE(RegExpReplace(log, QStringLiteral("$1"), RunLogStatus::DurationPattern, true, true),
             duration);
    QCOMPARE(RunLogStatus::duration(log), duration);
}

// Every log of up to seven pieces from a small set that holds the sentence,
// its parts and full stops gives the pattern's own result.
void TestRun::durationAgreesWithPatternOnEveryShortLog()
{
    // Six pieces, each a whole or part of the sentence, a full stop, a line break or filler, so
    // every short combination probes where a match starts and ends.
    const QStringList pieces = {QStringLiteral("Documentation generation took "),
                                QStringLiteral("DOCUMENTATION GENERATION TOOK "),
                                QStringLiteral("took "),
                                QStringLiteral("."),
                                QStringLiteral("\r\n"),
                                QStringLiteral("x")};
    QList<int> choice;
    // Lengths 0 to 7 over six pieces make 1 + 6 + ... + 6^7 = 335,923 logs, the empty log among
    // them.
    for (int length = 0; length <= 7; ++length) {
        // choice holds one piece index per position, all starting at the first piece.
        choice.fill(0, length);
        while (true) {
            QString log;
            for (int piece : std::as_const(choice))
                log += pieces.at(piece);
            const QString expected =
                RegExpReplace(log, QStringLiteral("$1"), RunLogStatus::DurationPattern, true, true);
            if (RunLogStatus::duration(log) != expected)
                QFAIL(qPrintable(QStringLiteral("log %1: %2 instead of %3")
                                     .arg(log.toUtf8().toPercentEncoding(" "),
                                          RunLogStatus::duration(log), expected)));
            // Counts choice up like an odometer in base six: the first position steps, and each
            // position that wraps back to 0 carries into the next.
            int position = 0;
            while (position < length && ++choice[position] == pieces.size())
                choice[position++] = 0;
            // A carry past the last position means every combination of this length is done; with
            // length 0 this stops after the empty log.
            if (position == length)
                break;
        }
    }
}

void TestRun::statusLine_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("status");

    QTest::newRow("complete log") << CompleteLog << yes(QStringLiteral("3 minutes 12 seconds"));
    // Without the marker the line says No and shows no time, even when a duration sentence is
    // present.
    QTest::newRow("marker missing")
        << QStringLiteral("Started.\r\nDocumentation generation took 3 seconds.\r\n")
        << NotCompleted;
    // The marker must be in capitals; other letter cases count as missing.
    QTest::newRow("marker in another letter case")
        << QStringLiteral("Documentation Generation Complete\r\nx Documentation generation took "
                          "3 seconds.\r\n")
        << NotCompleted;
    QTest::newRow("duration with a full stop")
        << QStringLiteral("DOCUMENTATION GENERATION COMPLETE\r\nDocumentation generation took 1.5 "
                          "seconds.\r\n")
        << yes(QStringLiteral("1"));
    // Without a readable duration the line still ends with the answer.
    QTest::newRow("marker but no sentence")
        << QStringLiteral("DOCUMENTATION GENERATION COMPLETE\r\nEnd.\r\n") << CompletedUnknownTime;
    QTest::newRow("sentence with nothing after its full stop")
        << QStringLiteral("DOCUMENTATION GENERATION COMPLETE\r\nDocumentation generation took "
                          "3 seconds.")
        << CompletedUnknownTime;
    // A duration that runs onto another line keeps its first line and gets "...": "3\r\nminutes"
    // shows as "3...".
    QTest::newRow("duration over two lines keeps its first")
        << QStringLiteral("DOCUMENTATION GENERATION COMPLETE\r\nDocumentation generation took 3\r\n"
                          "minutes.\r\n")
        << yes(QStringLiteral("3..."));
    // A duration over 200 characters is cut to its first 200 and gets "...": 250 nines show as 200
    // nines and "...".
    QTest::newRow("long duration is cut")
        << QStringLiteral("DOCUMENTATION GENERATION COMPLETE\r\nDocumentation generation took ") +
               QString(250, u'9') + QStringLiteral(".\r\n")
        << yes(QString(200, u'9') + QStringLiteral("..."));
    // An empty log gives Unknown for both halves.
    QTest::newRow("empty log") << QString() << Unknown;
}

void TestRun::statusLine()
{
    QFETCH(QString, log);
    QFETCH(QString, status);
    QCOMPARE(RunLogStatus::statusLine(log), status);
    // Piece sizes 1, 3 and 64 split the marker and the sentence at many places; the last piece is
    // whatever is left, and an empty log adds nothing at all.
    for (const qsizetype size : {1, 3, 64}) {
        RunLogStatus::Scanner scanner;
        for (qsizetype at = 0; at < log.size(); at += size)
            scanner.add(QStringView(log).mid(at, size));
        QCOMPARE(scanner.statusLine(), status);
    }
}

// The status found a piece at a time, wherever the pieces split the log, is
// the one the whole log's duration gives.
void TestRun::statusFoundPieceByPieceOnEveryShortLog()
{
    // The marker goes in as one piece, so a log holds it whole or not at all, and log.contains
    // tells which.
    const QString marker = QStringLiteral("DOCUMENTATION GENERATION COMPLETE");
    const QStringList pieces = {QStringLiteral("Documentation generation took "),
                                marker,
                                QStringLiteral("took "),
                                QStringLiteral("."),
                                QStringLiteral("\r\n"),
                                QStringLiteral("x")};
    QList<int> choice;
    // Lengths 0 to 5 give 9,331 logs, each checked whole, character by character and at every
    // split into two pieces.
    for (int length = 0; length <= 5; ++length) {
        choice.fill(0, length);
        while (true) {
            QString log;
            for (int piece : std::as_const(choice))
                log += pieces.at(piece);
            // Builds the expected status from the duration alone: empty is Unknown, no marker is
            // No, a duration that differs from the log means the pattern matched, and anything
            // else is Yes with an unknown time.
            QString expected = CompletedUnknownTime;
            const QString taken = RunLogStatus::duration(log);
            if (log.isEmpty())
                expected = Unknown;
            else if (!log.contains(marker))
                expected = NotCompleted;
            else if (taken != log)
                expected =
                    yes(taken.contains(u'\r') ? taken.left(taken.indexOf(u'\r')) + "..." : taken);
            if (RunLogStatus::statusLine(log) != expected)
                QFAIL(qPrintable(QStringLiteral("whole log %1").arg(log)));
            RunLogStatus::Scanner byCharacter;
            for (qsizetype at = 0; at < log.size(); ++at)
                byCharacter.add(QStringView(log).mid(at, 1));
            if (byCharacter.statusLine() != expected)
                QFAIL(qPrintable(QStringLiteral("log by character %1").arg(log)));
            // Every split point from 1 to size − 1 is tried, so the marker, the sentence and CR LF
            // are each cut at every place once.
            for (qsizetype split = 1; split < log.size(); ++split) {
                RunLogStatus::Scanner scanner;
                scanner.add(QStringView(log).left(split));
                scanner.add(QStringView(log).mid(split));
                if (scanner.statusLine() != expected)
                    QFAIL(qPrintable(QStringLiteral("log split at %1: %2").arg(split).arg(log)));
            }
            int position = 0;
            while (position < length && ++choice[position] == pieces.size())
                choice[position++] = 0;
            if (position == length)
                break;
        }
    }
}

void TestRun::runTaskChecks_data()
{
    QTest::addColumn<bool>("htmlHelp");
    QTest::addColumn<QString>("compiler");
    QTest::addColumn<QStringList>("inputFolders");
    QTest::addColumn<QString>("objectFolder");
    // When set, the queued answers press Ok on the compiler warning and Cancel on the
    // confirmation.
    QTest::addColumn<bool>("cancel");
    // Message texts in the order shown, with %DIR% still to be resolved.
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("started");

    const QString site = QStringLiteral("%DIR%/site");
    const QString compilerMissing =
        QStringLiteral(" cannot be found, so HTML Help documentation will not be created");
    // An empty location box falls back to this standard place, which the scratch setup never
    // holds.
    const QString standardCompiler =
        QStringLiteral("The HTML Help Compiler C:\\Program Files\\HTML Help Workshop\\hhc.exe") +
        compilerMissing;

    QTest::newRow("all checks pass")
        << true << QStringLiteral("%DIR%/hhc.exe")
        << QStringList{site, site + QStringLiteral("/lib")} << QStringLiteral("%DIR%/site/lib")
        << false << QStringList{Confirmation} << true;
    QTest::newRow("compiler: empty location, none at the standard place")
        << true << QString() << QStringList{site} << QString() << false
        << QStringList{standardCompiler, Confirmation} << true;
    QTest::newRow("compiler: missing file named in the box")
        << true << QStringLiteral("%DIR%/bin/hhc.exe") << QStringList{site} << QString() << false
        << QStringList{QStringLiteral("The HTML Help Compiler %DIR%/bin/hhc.exe") + compilerMissing,
                       Confirmation}
        << true;
    // With HTML Help unticked, the compiler in the box is never checked, though it is missing.
    QTest::newRow("compiler: box unticked, nothing tested")
        << false << QStringLiteral("%DIR%/bin/hhc.exe") << QStringList{site} << QString() << false
        << QStringList{Confirmation} << true;
    // Input folders are checked in list order and the first missing one ends the run, so "also
    // gone" gets no message and no confirmation is asked.
    QTest::newRow("input folders: first missing stops the run, second not tested")
        << false << QString()
        << QStringList{QStringLiteral("%DIR%/gone"), QStringLiteral("%DIR%/also gone")} << QString()
        << false
        << QStringList{QStringLiteral(
               "The Input Folder %DIR%/gone cannot be found, so the Scrivlet will not be run")}
        << false;
    QTest::newRow("input folders: a file is no folder")
        << false << QString() << QStringList{site, QStringLiteral("%DIR%/hhc.exe")} << QString()
        << false
        << QStringList{QStringLiteral(
               "The Input Folder %DIR%/hhc.exe cannot be found, so the Scrivlet will not be run")}
        << false;
    // An empty list and an empty Object Folder are not checked; the other rows leave the Object
    // Folder empty, so only the "object folder missing" row reaches that check.
    QTest::newRow("input folders: none") << false << QString() << QStringList() << QString()
                                         << false << QStringList{Confirmation} << true;
    QTest::newRow("object folder missing")
        << false << QString() << QStringList{site} << QStringLiteral("%DIR%/objects") << false
        << QStringList{QStringLiteral(
               "The Object Folder %DIR%/objects cannot be found, so the Scrivlet will not be run")}
        << false;
    // Cancelling stops the start, yet the box stays unticked from the failed compiler check.
    QTest::newRow("cancel at the confirmation keeps the compiler outcome")
        << true << QString() << QStringList{site} << QString() << true
        << QStringList{standardCompiler, Confirmation} << false;
}

void TestRun::runTaskChecks()
{
    QFETCH(bool, htmlHelp);
    QFETCH(QString, compiler);
    QFETCH(QStringList, inputFolders);
    QFETCH(QString, objectFolder);
    QFETCH(bool, cancel);
    QFETCH(QStringList, messages);
    QFETCH(bool, started);

    FakePlatform &fake = FakePlatform::instance();
    m_form->chkHTMLHelpOutput->setChecked(htmlHelp);
    m_form->txtHHCLocation->setText(resolve(compiler));
    m_form->ListInputFolders->clear();
    for (const QString &folder : std::as_const(inputFolders))
        m_form->ListInputFolders->addItem(resolve(folder));
    m_form->txtObjectFolder->setText(resolve(objectFolder));
    // Composes the command line from the widgets just set; the run starts what the command-line
    // box holds.
    UpdateCommandLineOptions();
    if (cancel)
        fake.answers << MessageAnswer::Ok << MessageAnswer::Cancel;
    // Clears messages raised while the widgets were set, so only the click's messages are
    // compared.
    fake.messages.clear();

    m_form->btnRunTask->click();

    for (QString &message : messages)
        message = resolve(message);
    QCOMPARE(fake.messageTexts(), messages);
    // Every message carries the window title; the confirmation alone has no icon and Ok/Cancel,
    // and the rest are Critical with Ok only.
    for (const FakeMessage &message : std::as_const(fake.messages)) {
        QCOMPARE(message.title, Title);
        const bool confirming = message.text == Confirmation;
        QCOMPARE(message.icon, confirming ? MessageIcon::None : MessageIcon::Critical);
        QCOMPARE(message.buttons, confirming ? MessageButtons::OkCancel : MessageButtons::Ok);
    }
    // Read after the click, because a missing compiler composes the line again with --hh=0.
    const QString command = m_form->txtCommandLineOptions->toPlainText();
    // A started run starts the command line exactly once; a refused or cancelled run starts
    // nothing.
    QCOMPARE(fake.startedCommands, started ? QStringList{command} : QStringList());

    // A missing compiler unticks the box as a click would: the command line
    // is composed again and the box's help text is shown.
    const bool compilerFound = !messages.first().startsWith(QStringLiteral("The HTML Help"));
    QCOMPARE(m_form->chkHTMLHelpOutput->isChecked(), htmlHelp && compilerFound);
    QVERIFY(command.contains(htmlHelp && compilerFound ? QStringLiteral("--hh=1")
                                                       : QStringLiteral("--hh=0")));
    if (htmlHelp && !compilerFound)
        QVERIFY(m_form->txtStatus->toPlainText().startsWith(
            QStringLiteral("Whether the output should be compiled in HTML Help format")));
}

void TestRun::perlVersionIsStartedThroughPerl()
{
    // Writing the script into the program folder lets its check pass.
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("Scrivlet.pl")), "print 1;\n"));
    Form1::setOptionSelected(m_form->optPerl, true);
    UpdateCommandLineOptions();
    const QString command = m_form->txtCommandLineOptions->toPlainText();
    // The Perl option puts the script's quoted path into the command line.
    QVERIFY(command.contains(QStringLiteral("Scrivlet.pl\"")));

    m_form->btnRunTask->click();

    // The started command is the box's line with "Perl " put in front.
    QCOMPARE(FakePlatform::instance().startedCommands,
             QStringList{QStringLiteral("Perl ") + command});
}

void TestRun::missingPerlScriptRefusesTheRun_data()
{
    QTest::addColumn<bool>("checkFails");
    QTest::newRow("script missing") << false;
    // A check that fails lets the run go ahead, and Perl says what it finds.
    QTest::newRow("check fails") << true;
}

void TestRun::missingPerlScriptRefusesTheRun()
{
    QFETCH(bool, checkFails);
    FakePlatform &fake = FakePlatform::instance();
    const QString script = m_dir->path() + QStringLiteral("/Scrivlet.pl");
    // An access failure on the probe stands for a check that cannot tell whether the script
    // exists.
    if (checkFails)
        fake.failures.insert(QStringLiteral("probe:") + script, Status::fromErrno(EACCES));
    Form1::setOptionSelected(m_form->optPerl, true);
    UpdateCommandLineOptions();

    m_form->btnRunTask->click();

    if (checkFails) {
        // No report is checked here: the run goes ahead and one command starts.
        QCOMPARE(fake.startedCommands.size(), 1);
        return;
    }
    QVERIFY(fake.startedCommands.isEmpty());
    QCOMPARE(fake.messages.size(), 1);
    const QString report = fake.messages.first().text;
    // This report carries the title "Scrivlet", not the window title used by the other run
    // messages.
    QCOMPARE(fake.messages.first().title, QStringLiteral("Scrivlet"));
    // The report opens with the error number, the text and the handler's name, and ends with the
    // task line; what lies between is not checked.
    QVERIFY2(report.startsWith(QStringLiteral("Error 2: The Perl script ") + script +
                               QStringLiteral(" cannot be found, so the Scrivlet will not be run "
                                              "in Form1.btnRunTask_Click()\r\n")),
             qPrintable(report));
    QVERIFY(report.endsWith(
        QStringLiteral("\tError Task: Documenting a Project: Checking Scrivlet.pl Exists")));
}

void TestRun::handEditedCommandLineRunsAsEdited()
{
    // A no-break space in a folder name must reach the Scrivlet as it is.
    const QString edited = QStringLiteral("\"C:\\Tools\\Scrivlet.exe\" --o=\"C:\\My") +
                           QChar(0x00A0) + QStringLiteral("Docs\" --v=0");
    // No UpdateCommandLineOptions here, so the box keeps the hand-edited line and the click must
    // not compose it again.
    m_form->txtCommandLineOptions->setPlainText(edited);

    m_form->btnRunTask->click();

    // Exactly the edited text is started, with its no-break space.
    QCOMPARE(FakePlatform::instance().startedCommands, QStringList{edited});
}

void TestRun::patternErrorIsNamedBeforeTheConfirmation_data()
{
    QTest::addColumn<QString>("mustHave");
    QTest::addColumn<QString>("mustNotHave");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("warning");

    const QString end = QStringLiteral("The Scrivlet may stop without documenting any file.");
    QTest::newRow("good patterns: no warning")
        << ProjectDefaults::MustHave << ProjectDefaults::MustNotHave << false << QString();
    // The Must Contain pattern is named, and the regular expression's own error text follows it.
    QTest::newRow("Must Contain, run anyway")
        << QStringLiteral("\\.asp$|(") << QString() << false
        << QStringLiteral("The Must Contain pattern \\.asp$|( is not a regular expression: missing "
                          "closing parenthesis at the end of the pattern.\r\n") +
               end;
    // Both faulty patterns go into one message, Must Contain first, and the closing sentence is
    // given once.
    QTest::newRow("both, cancelled at the confirmation")
        << QStringLiteral("[") << QStringLiteral("a{2,1}") << true
        << QStringLiteral("The Must Contain pattern [ is not a regular expression: missing "
                          "terminating ] for character class at the end of the pattern.\r\n"
                          "The Must Not Contain pattern a{2,1} is not a regular expression: "
                          "numbers out of order in {} quantifier at character 6.\r\n") +
               end;
}

void TestRun::patternErrorIsNamedBeforeTheConfirmation()
{
    QFETCH(QString, mustHave);
    QFETCH(QString, mustNotHave);
    QFETCH(bool, cancel);
    QFETCH(QString, warning);
    FakePlatform &fake = FakePlatform::instance();
    m_form->txtMustHave->setText(mustHave);
    m_form->txtMustNotHave->setText(mustNotHave);
    UpdateCommandLineOptions();
    if (cancel)
        fake.answers << MessageAnswer::Ok << MessageAnswer::Cancel;
    fake.messages.clear();

    m_form->btnRunTask->click();

    // Any warning comes before the confirmation, and the confirmation is still asked; only Cancel
    // there stops the start.
    const QStringList expected =
        warning.isEmpty() ? QStringList{Confirmation} : QStringList{warning, Confirmation};
    QCOMPARE(fake.messageTexts(), expected);
    QCOMPARE(fake.startedCommands.size(), cancel ? 0 : 1);
}

void TestRun::failedStartIsReportedAndLogStaysViewable()
{
    FakePlatform &fake = FakePlatform::instance();
    // Makes the fake refuse to start the command with error 2.
    fake.startStatus = Status::failed(2, QStringLiteral("No such file or directory"));
    // Disabled first, so the check below shows that even a failed start enables the button.
    m_form->btnViewLogfile->setEnabled(false);

    m_form->btnRunTask->click();

    // The confirmation comes first; the start failure is the second message.
    QCOMPARE(fake.messages.size(), 2);
    const QString report = fake.messages.at(1).text;
    QVERIFY2(report.startsWith(QStringLiteral(
                 "Error 2: No such file or directory in Form1.btnRunTask_Click()\r\n")),
             qPrintable(report));
    // The report names the task of running Scrivlet.exe, the default when no Perl option is set.
    QVERIFY(report.endsWith(
        QStringLiteral("\tError Task: Documenting a Project: Running Scrivlet.exe")));
    QVERIFY(m_form->btnViewLogfile->isEnabled());
}

void TestRun::viewerShowsLogAndStatus_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("status");

    QTest::newRow("complete log") << CompleteLog.toUtf8() << false << CompleteLog
                                  << yes(QStringLiteral("3 minutes 12 seconds"));
    const QString unable = QStringLiteral("<unable to read contents of log file>");
    const QString withoutSentence = QStringLiteral("DOCUMENTATION GENERATION COMPLETE\r\nEnd.\r\n");
    QTest::newRow("marker but no sentence")
        << withoutSentence.toUtf8() << false << withoutSentence << CompletedUnknownTime;
    QTest::newRow("empty log") << QByteArray() << false << unable << Unknown;
    QTest::newRow("unreadable log") << CompleteLog.toUtf8() << true << unable << Unknown;
}

void TestRun::viewerShowsLogAndStatus()
{
    QFETCH(QByteArray, log);
    QFETCH(bool, unreadable);
    QFETCH(QString, content);
    QFETCH(QString, status);

    FakePlatform &fake = FakePlatform::instance();
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("out")));
    // An empty QByteArray writes an empty file, so the "empty log" row has a log that exists but
    // holds nothing.
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("out/Project1.log")), log));
    // The output folder as the user types it; the log's name is joined with "/".
    const QString logPath =
        windowsForm(m_dir->filePath(QStringLiteral("out"))) + QStringLiteral("/Project1.log");
    // The viewer gets the folder in Windows form, and the path it opens is that text with
    // "/Project1.log" joined on.
    m_form->txtOutputFolder->setText(windowsForm(m_dir->filePath(QStringLiteral("out"))));
    m_form->txtProjectName->setText(QStringLiteral("Project1"));
    if (unreadable)
        fake.failures.insert(QStringLiteral("read:") + logPath,
                             Status::failed(5, QStringLiteral("Input/output error")));

    m_form->btnViewLogfile->click();

    // The journal records the platform calls; the open uses the joined path unchanged.
    QVERIFY(fake.journal.contains(QStringLiteral("open:") + logPath));
    frmViewLog *window = viewer();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // The box holds the log with its CRs removed; an empty or unreadable log shows the placeholder
    // text instead.
    QCOMPARE(window->txtLogFileContent->toPlainText(), QString(content).remove(u'\r'));
    // An empty or unreadable log gives Unknown, so the placeholder text is never scanned for a
    // status.
    QCOMPARE(window->lblLogFileStatus->text(), status);
    QCOMPARE(clippedCaptions(window), QStringList());
    // Only a failed read is reported, by the reader itself.
    QCOMPARE(fake.messages.size(), unreadable ? 1 : 0);
}

void TestRun::missingLogOpensNoViewer()
{
    // No log file is written, so Project1.log is missing here.
    m_form->txtOutputFolder->setText(m_dir->path());
    m_form->txtProjectName->setText(QStringLiteral("Project1"));

    m_form->btnViewLogfile->click();

    QCOMPARE(FakePlatform::instance().messages.size(), 1);
    const FakeMessage message = FakePlatform::instance().messages.first();
    QCOMPARE(message.text, QStringLiteral("The Logfile could not be found"));
    QCOMPARE(message.title, Title);
    QCOMPARE(message.icon, MessageIcon::Critical);
    // A missing log opens no viewer; only the Critical message appears.
    QVERIFY(!IsFormLoaded(QStringLiteral("frmViewLog")));
}

void TestRun::failedLogCheckOpensTheViewer()
{
    // A name too long to check, say: the viewer opens and says what it can read.
    const QString logPath = m_dir->path() + QStringLiteral("/Project1.log");
    // A failed probe is not taken as a missing file: the viewer opens, and since nothing can be
    // read it shows the placeholder.
    FakePlatform::instance().failures.insert(QStringLiteral("probe:") + logPath,
                                             Status::fromErrno(ENAMETOOLONG));
    m_form->txtOutputFolder->setText(m_dir->path());
    m_form->txtProjectName->setText(QStringLiteral("Project1"));

    m_form->btnViewLogfile->click();

    QVERIFY(viewer());
    QCOMPARE(viewer()->txtLogFileContent->toPlainText(),
             QStringLiteral("<unable to read contents of log file>"));
}

void TestRun::escapeClosesTheViewer()
{
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("Shop.log")), CompleteLog.toUtf8()));
    m_form->txtOutputFolder->setText(m_dir->path());
    m_form->txtProjectName->setText(QStringLiteral("Shop"));
    m_form->btnViewLogfile->click();
    frmViewLog *window = viewer();
    QVERIFY(window);
    // Waits until the viewer is the active window, so the key press reaches it.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The box takes typing, yet Escape still closes the window.
    window->txtLogFileContent->setFocus();
    QTest::keyClick(window->txtLogFileContent, Qt::Key_Escape);
    // QTRY_VERIFY keeps checking while events run, since the window may be unloaded only after the
    // key press is handled.
    QTRY_VERIFY(!IsFormLoaded(QStringLiteral("frmViewLog")));
}

void TestRun::openViewerIsNotReadAgainUntilClosed()
{
    const QString path = m_dir->filePath(QStringLiteral("Shop.log"));
    QVERIFY(writeFile(path, "first run\n"));
    m_form->txtOutputFolder->setText(m_dir->path());
    m_form->txtProjectName->setText(QStringLiteral("Shop"));

    m_form->btnViewLogfile->click();
    frmViewLog *first = viewer();
    QVERIFY(first);
    // The file changes while the first viewer is open.
    QVERIFY(writeFile(path, "second run\n"));
    m_form->btnViewLogfile->click();
    // A second click while a viewer is open shows that same window and does not read the file
    // again.
    QCOMPARE(viewer(), first);
    QCOMPARE(first->txtLogFileContent->toPlainText(), QStringLiteral("first run\n"));

    first->btnClose->click();
    QVERIFY(!IsFormLoaded(QStringLiteral("frmViewLog")));
    // Once the viewer is closed, a new click reads the file afresh and shows the second run's
    // text.
    m_form->btnViewLogfile->click();
    QVERIFY(viewer());
    QCOMPARE(viewer()->txtLogFileContent->toPlainText(), QStringLiteral("second run\n"));
}

void TestRun::logReadInPiecesAsReadWhole_data()
{
    QTest::addColumn<QByteArray>("log");
    // The viewer reads 64 KiB at a time.
    const qsizetype piece = 64 * 1024;
    // Builds size bytes of 'a' with a newline at every 81st byte (offsets 80, 161, ...), so lines
    // of 80 letters, then overwrites bytes.size() bytes at offset.
    const auto at = [](qsizetype offset, const QByteArray &bytes, qsizetype size) {
        QByteArray log(size, 'a');
        for (qsizetype line = 80; line < size; line += 81)
            log[line] = '\n';
        log.replace(offset, bytes.size(), bytes);
        return log;
    };
    // The two-byte sequence starts at offset 65,535, the last byte of the first piece, so it is
    // split between the first and second pieces.
    QTest::newRow("character across two pieces") << at(piece - 1, "\xC3\xA9", 3 * piece);
    QTest::newRow("CR LF across two pieces") << at(piece - 1, "\r\n", 3 * piece);
    // A byte that is not valid UTF-8 appears only after the first piece, so the first piece alone
    // looks like UTF-8.
    QTest::newRow("no UTF-8 after the first piece") << at(piece + 10, "\xE9", 3 * piece);
    // The file's very last byte starts a sequence that never finishes.
    QTest::newRow("ends inside a character") << at(3 * piece - 1, "\xC3", 3 * piece);
    // The first marker overwrites offsets 0 to 2, the second the first three bytes of the second
    // piece.
    QTest::newRow("byte order marks at the start and inside")
        << at(0, "\xEF\xBB\xBF", 3 * piece).replace(piece, 3, "\xEF\xBB\xBF");
    // No newline at all: the whole 192 KiB is one line.
    QTest::newRow("one long line") << QByteArray(3 * piece, 'a');
}

void TestRun::logReadInPiecesAsReadWhole()
{
    QFETCH(QByteArray, log);
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("Pieces.log")), log));
    m_form->txtOutputFolder->setText(m_dir->path());
    m_form->txtProjectName->setText(QStringLiteral("Pieces"));

    m_form->btnViewLogfile->click();
    frmViewLog *window = viewer();
    QVERIFY(window);
    // Waits only if the fill is still going; a log read in one go may already be complete.
    if (window->isFilling())
        QVERIFY(QSignalSpy(window, &frmViewLog::logFilled).wait(60000));

    // The expected text passes through decodeText and a QPlainTextEdit of its own, so the box's
    // line handling is applied to both sides alike.
    QPlainTextEdit whole;
    whole.setPlainText(decodeText(log));
    QVERIFY(window->txtLogFileContent->toPlainText() == whole.toPlainText());
}

// A log of several megabytes, far more than one step of the viewer reads,
// written as the run log the main window's settings point to.
QString TestRun::writeBigLog()
{
    QByteArray log;
    // Adds numbered lines until the log reaches 8 MiB, so it takes many of the viewer's 64 KiB
    // reads.
    for (int line = 0; log.size() < 8 * 1024 * 1024; ++line)
        log += "Documented C:\\Sites\\Shop\\page" + QByteArray::number(line) + ".asp.\r\n";
    // The complete log at the end means the status comes out Yes only if the whole file is
    // scanned.
    log += CompleteLog.toUtf8();
    // An empty return tells callers the write failed; a written log is never empty.
    if (!writeFile(m_dir->filePath(QStringLiteral("Big.log")), log))
        return QString();
    m_form->txtOutputFolder->setText(m_dir->path());
    m_form->txtProjectName->setText(QStringLiteral("Big"));
    // The text as written, with its CRs, for comparing with the viewer's box.
    return QString::fromUtf8(log);
}

void TestRun::bigLogFillsWhileViewerHandlesInput()
{
    const QString log = writeBigLog();
    QVERIFY(!log.isEmpty());
    int turnsWhileFilling = 0;
    QTimer turns;
    // A zero-interval timer fires on every turn of the event loop; counting the turns that find
    // the viewer filling shows the fill gives the loop room to run.
    connect(&turns, &QTimer::timeout, this, [&] {
        if (viewer() && viewer()->isFilling())
            ++turnsWhileFilling;
    });
    turns.start(0);

    m_form->btnViewLogfile->click();

    frmViewLog *window = viewer();
    QVERIFY(window);
    // The click returns while the log is still filling, with the progress bar shown and the first
    // line already in the box.
    QVERIFY(window->isFilling());
    QVERIFY(window->prgLogFill->isVisible());
    QVERIFY(window->txtLogFileContent->toPlainText().startsWith(
        QStringLiteral("Documented C:\\Sites\\Shop\\page0.asp.\n")));
    // The box takes typing while it fills; the caret stays at the start.
    QTest::keyClicks(window->txtLogFileContent, QStringLiteral("Seen. "));
    QSignalSpy filled(window, &frmViewLog::logFilled);
    QVERIFY(filled.wait(120000));

    // Two or more timer turns during the fill mean the window stayed responsive.
    QVERIFY2(turnsWhileFilling >= 2, qPrintable(QString::number(turnsWhileFilling)));
    QVERIFY(!window->prgLogFill->isVisible());
    QVERIFY(window->txtLogFileContent->toPlainText() ==
            QStringLiteral("Seen. ") + QString(log).remove(u'\r'));
    // What came in after the typing is the log's, not the typist's to undo.
    QTest::keyClick(window->txtLogFileContent, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z takes back only the typing; the text the fill added is not on the box's undo stack.
    QVERIFY(window->txtLogFileContent->toPlainText() == QString(log).remove(u'\r'));
    // The status is found from the whole log, with the completion lines at its very end.
    QCOMPARE(window->lblLogFileStatus->text(), yes(QStringLiteral("3 minutes 12 seconds")));
    QCOMPARE(clippedCaptions(window), QStringList());
}

void TestRun::closingViewerMidFillStopsReading()
{
    QVERIFY(!writeBigLog().isEmpty());
    const QString path = m_dir->path() + QStringLiteral("/Big.log");
    FakePlatform &fake = FakePlatform::instance();

    m_form->btnViewLogfile->click();
    // A QPointer turns null once the window is deleted, which the wait below relies on.
    QPointer<frmViewLog> window = viewer();
    QVERIFY(window);
    QVERIFY(window->isFilling());
    window->btnClose->click();

    QVERIFY(!IsFormLoaded(QStringLiteral("frmViewLog")));
    // Closing in mid-fill closes the log file at once.
    QVERIFY(fake.journal.contains(QStringLiteral("close:") + path));
    // Counts the reads done up to the close; none may follow it.
    const qsizetype reads = fake.journal.count(QStringLiteral("read:") + path);
    // Waits until the window is deleted, and then runs any events still queued, before counting
    // the reads again.
    QTRY_VERIFY(!window);
    QCoreApplication::processEvents();
    QCOMPARE(fake.journal.count(QStringLiteral("read:") + path), reads);
}

void TestRun::lineTooLongToStartIsRefused()
{
    // Folders are added until this system's launcher would refuse the line:
    // one argument over Linux's limit, or a line over Windows'.
    const QString site = m_dir->filePath(QStringLiteral("site"));
    const ProcessLauncher &launcher = Platform::processLauncher();
    do {
        // Each round adds 1000 more copies of the site folder to the list.
        m_form->ListInputFolders->addItems(PackedTexts(QStringList(1000, site)));
        UpdateCommandLineOptions();
    } while (launcher.checkLength(m_form->txtCommandLineOptions->toPlainText()).isOk());
    FakePlatform &fake = FakePlatform::instance();

    m_form->btnRunTask->click();

    // The length check refuses the run before any confirmation, so this is the only message.
    QCOMPARE(fake.messages.size(), 1);
    const QString message = fake.messages.first().text;
    // Both forms of the report, per argument or for the whole line, in bytes or characters, with
    // numbers grouped by commas.
    static const QRegularExpression limitReport(
        QStringLiteral("^The command line (holds an argument|is) ([0-9,]+) (bytes|characters) "
                       "long, but .* more than ([0-9,]+) (bytes|characters), so the Scrivlet "
                       "will not be run$"));
    const QRegularExpressionMatch match = limitReport.match(message);
    QVERIFY2(match.hasMatch(), qPrintable(message));
    // Parsed in the English locale so the comma separators are read as digit groups; the stated
    // length must exceed the stated limit.
    const QLocale english(QLocale::English);
    QVERIFY(english.toLongLong(match.captured(2)) > english.toLongLong(match.captured(4)));
    QCOMPARE(fake.messages.first().icon, MessageIcon::Critical);
    QCOMPARE(fake.startedCommands, QStringList());
}

void TestRun::viewOutput_data()
{
    QTest::addColumn<QString>("outputFolder");
    QTest::addColumn<bool>("opened");

    // Only an existing folder is opened, as the text in the box reads, whether in Unix or in
    // Windows form.
    QTest::newRow("existing folder") << QStringLiteral("%DIR%/site") << true;
    QTest::newRow("existing folder in Windows form")
        << QStringLiteral("%WINDOWS_DIR%\\site") << true;
    QTest::newRow("missing folder") << QStringLiteral("%DIR%/gone") << false;
    QTest::newRow("a file") << QStringLiteral("%DIR%/hhc.exe") << false;
    // An address is no folder, so it is not opened either.
    QTest::newRow("an address") << QStringLiteral("https://example.com/") << false;
}

void TestRun::viewOutput()
{
    QFETCH(QString, outputFolder);
    QFETCH(bool, opened);
    outputFolder = resolve(outputFolder);
    m_form->txtOutputFolder->setText(outputFolder);
    UpdateCommandLineOptions();

    m_form->btnViewOutput->click();

    FakePlatform &fake = FakePlatform::instance();
    QCOMPARE(fake.openedDocuments, opened ? QStringList{outputFolder} : QStringList());
    // Not opening the folder shows no message either.
    QVERIFY(fake.messages.isEmpty());
}

// QTEST_MAIN builds the application and runs every slot, each between init and cleanup; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestRun)
#include "tst_run.moc"
