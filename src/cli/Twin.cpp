/*
 * Carries out a command-line action without the window. runWithoutWindow answers help, version and
 * mistakes itself and hands the rest to run. run installs console message boxes, sets the program
 * up, loads the configuration, and then either lists the selected files or checks the settings
 * through prepareRun with ConsoleRunFace. For --run it stamps the run log, starts the Scrivlet
 * attached to the console, and reads the log afterwards to choose the exit status.
 */
#include "cli/Twin.h"

#include "cli/ConsoleMessageBoxes.h"
#include "cli/ProgramArguments.h"
#include "common/Globals.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "run/FileSelection.h"
#include "run/FileSelectionTally.h"
#include "run/PatternCheck.h"
#include "run/RunChecks.h"
#include "run/RunLogPath.h"
#include "run/RunLogReading.h"
#include "settings/CommandLineComposer.h"
#include "settings/LoadedConfiguration.h"
#include "settings/ProgramSetup.h"

#include <QDir>

#include <atomic>

namespace {

// The console's side of the checks: the settings as read, composed again
// where a check changes them, and a run that needs no confirmation.
class ConsoleRunFace : public RunFace
{
public:
    // The face holds a reference to the caller's settings, which must outlive it; dropHtmlHelp
    // changes them in place and composes the command line again so that commandLine matches.
    explicit ConsoleRunFace(ProjectSettings &settings)
        : m_settings(settings)
        , m_line(composeCommandLine(settings).text)
    {}
    void dropHtmlHelp() override
    {
        m_settings.htmlHelpOutput = false;
        m_line = composeCommandLine(m_settings).text;
    }
    QString commandLine() const override { return m_line; }
    bool confirm() override { return true; }

private:
    ProjectSettings &m_settings;
    QString m_line;
};

// The run log's status line as two lines: the time taken and whether
// documentation completed.
QString statusLines(const QString &statusLine)
{
    // For example, "T  Documentation Process Completed? Yes" gives "T" and the rest on its own
    // line; without the phrase, the line is printed whole.
    const qsizetype answer = statusLine.indexOf(QLatin1String("Documentation Process Completed?"));
    if (answer < 0)
        return statusLine + QLatin1Char('\n');
    QString time = statusLine.left(answer);
    while (time.endsWith(QLatin1Char(' ')))
        time.chop(1);
    return time + QLatin1Char('\n') + statusLine.mid(answer) + QLatin1Char('\n');
}

// Reads the run log that the run left, as View Logfile does, and prints its
// status; tells whether the run completed. A log that the run did not write,
// one left by an earlier run, says nothing about this one.
bool reportRunLog(const QString &path, const QByteArray &stampBefore)
{
    // Only a probe that succeeds and says the file is missing stops here; a failed probe goes on
    // to the stamp check and the reading.
    const Result<bool> probe = Platform::fileSystem().probeFile(path);
    if (probe.isOk() && !probe.value) {
        showRunMessage(QStringLiteral("The Logfile could not be found"));
        return false;
    }
    // An empty stamp from before the launch skips this comparison; a stamp unchanged since then
    // means this run left the file as it was.
    if (!stampBefore.isEmpty() && Platform::fileSystem().fileStamp(path) == stampBefore) {
        showRunMessage(QStringLiteral("The Logfile was not written by this run: ") + path);
        return false;
    }
    const RunLogStatus::Scanner status = readRunLogStatus(path);
    Console::writeOutput(statusLines(status.statusLine()));
    return status.completed();
}

// Lists the files a run would document, as the Scrivlet selects them.
int listFiles(const ProjectSettings &settings)
{
    const PathPatterns patterns(settings.mustHave, settings.mustNotHave);
    // Invalid patterns refuse with exit 65 before any folder is walked.
    if (!patterns.isValid()) {
        showRunMessage(patternCheckMessage(settings.mustHave, settings.mustNotHave));
        return ExitStatus::Refused;
    }
    const QList<SelectedFolder> folders = scrivletInputFolders(settings.inputFolders.toList());
    FileSelectionTally tally;
    tally.reset(folders);
    const std::atomic_bool cancelled(false);
    // Kept paths are written batch by batch as the walk goes, on standard output alone, while the
    // tally gathers each batch for the counts.
    walkFileSelection(folders, patterns, cancelled, [&](FileSelectionBatch &&batch) {
        QString lines;
        for (const FoundFile &kept : batch.kept)
            lines.append(batch.path(kept)).append(QLatin1Char('\n'));
        if (!lines.isEmpty())
            Console::writeOutput(lines);
        tally.add(batch);
    });
    tally.finish();
    QString counts;
    for (const FolderTally &folder : tally.folders())
        counts += folder.folder.given + QLatin1String(": ") + folder.summary() + QLatin1Char('\n');
    // Counts go to standard error, one prefixed line per folder with the total last, so standard
    // output holds only paths.
    Console::writeError(consoleMessage(counts + tally.totalLine()));
    return ExitStatus::Completed;
}

int run(ProgramArguments::Action action, const QString &file)
{
    Platform::Services console;
    console.messageBoxes = std::make_unique<ConsoleMessageBoxes>();
    // Installed before setUpProgram and the load, so any message they show goes to standard error.
    Platform::install(std::move(console));
    setUpProgram();

    bool read = false;
    ProjectSettings settings = loadProjectSettings(QDir::current().absoluteFilePath(file),
                                                   globals().ApplicationFolder, &read);
    if (!read)
        return ExitStatus::Unreadable;
    // --list uses only the patterns and folders and skips the run checks.
    if (action == ProgramArguments::Action::List)
        return listFiles(settings);

    ErrorContext context = runErrorContext();
    ConsoleRunFace face(settings);
    const RunSettings checked{settings.applicationFolder, settings.htmlHelpOutput,
                              settings.hhcLocation,       settings.inputFolders,
                              settings.objectFolder,      settings.perlScriptVersion,
                              settings.mustHave,          settings.mustNotHave};
    const PreparedRun prepared = prepareRun(checked, face, context);
    if (prepared.outcome != RunOutcome::Ready)
        return ExitStatus::Refused;
    // Print writes the command and completes; Check writes nothing and completes.
    if (action == ProgramArguments::Action::Print)
        Console::writeOutput(prepared.command + QLatin1Char('\n'));
    if (action != ProgramArguments::Action::Run)
        return ExitStatus::Completed;

    const QString logPath = RunLogPath(settings.outputFolder, settings.projectName);
    // Taken before the launch, so reportRunLog can tell a log this run wrote from one that was
    // already there.
    const QByteArray logStamp = Platform::fileSystem().fileStamp(logPath);
    const FinishedRun finished = Platform::processLauncher().runAttached(prepared.command);
    if (!context.check(finished.status))
        return ExitStatus::NotStarted;
    // A stopped run passes its exit code on and leaves the log unread.
    if (finished.interrupted) {
        Console::writeError(consoleMessage(QStringLiteral("The run was stopped")));
        return finished.exitCode;
    }
    // The log is reported even after a nonzero exit, but the Scrivlet's own status then wins over
    // whether the log says the run completed.
    const bool completed = reportRunLog(logPath, logStamp);
    if (finished.exitCode != 0)
        return finished.exitCode;
    return completed ? ExitStatus::Completed : ExitStatus::NotCompleted;
}

} // namespace

int runWithoutWindow(const QStringList &arguments)
{
    const ProgramArguments given = readProgramArguments(arguments);
    switch (given.action) {
    case ProgramArguments::Action::Help:
        Console::writeOutput(helpText());
        return ExitStatus::Completed;
    case ProgramArguments::Action::Version:
        Console::writeOutput(versionText());
        return ExitStatus::Completed;
    case ProgramArguments::Action::Mistaken:
        Console::writeError(consoleMessage(given.mistake) +
                            consoleMessage(QStringLiteral("Try --help for the options.")));
        return ExitStatus::Mistaken;
    case ProgramArguments::Action::Window:
        Console::writeError(
            consoleMessage(QStringLiteral("Give --run, --check, --print or --list with a file.")));
        return ExitStatus::Mistaken;
    // Run, Check, Print and List reach here only with exactly one file, since readProgramArguments
    // makes any other count Mistaken.
    default:
        return run(given.action, given.files.constFirst());
    }
}
