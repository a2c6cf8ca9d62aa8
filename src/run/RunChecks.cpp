/*
 * Checks a run's settings before the Scrivlet starts, and returns the command only when every
 * check passes and the user confirms. The order is: the help compiler, which only drops HTML Help
 * output; the input folders; the object folder; the Perl script; the command-line length; a
 * pattern warning; and then confirmation. Each step first sets the context's task, so an error
 * reported meanwhile names that step. A failed blocking check shows a message and returns the run
 * without Ready or a command.
 */
#include "run/RunChecks.h"

#include "platform/Platform.h"
#include "run/PatternCheck.h"

#include <cerrno>

namespace {

const QString MessageTitle = QStringLiteral("Scrivlet Configurator");
const QString StandardCompilerPath =
    QStringLiteral("C:\\Program Files\\HTML Help Workshop\\hhc.exe");

} // namespace

void showRunMessage(const QString &text)
{
    Platform::messageBoxes().show(text, MessageTitle, MessageIcon::Critical, MessageButtons::Ok);
}

ErrorContext runErrorContext()
{
    return ErrorContext(QStringLiteral("Form1"), QStringLiteral("btnRunTask_Click"),
                        QStringLiteral("Documenting a Project"));
}

PreparedRun prepareRun(const RunSettings &settings, RunFace &face, ErrorContext &context)
{
    FileSystem &files = Platform::fileSystem();
    PreparedRun run;

    if (settings.htmlHelpOutput) {
        context.setTask(QStringLiteral("Documenting a Project: Checking for HTML Help Compiler"));
        // Without a location of its own the compiler is looked for at its standard place.
        const QString compiler =
            settings.hhcLocation.isEmpty() ? StandardCompilerPath : settings.hhcLocation;
        // A missing compiler does not stop the run; only the HTML Help output is dropped.
        if (!files.fileExists(compiler)) {
            face.dropHtmlHelp();
            showRunMessage(QStringLiteral("The HTML Help Compiler ") + compiler +
                           QStringLiteral(" cannot be found, so HTML Help documentation will not "
                                          "be created"));
        }
    }

    context.setTask(QStringLiteral("Documenting a Project: Checking Input Folders Exist"));
    // The first missing folder ends the checks, so only that one is named.
    for (qsizetype index = 0; index < settings.inputFolders.size(); ++index) {
        const QString folder = settings.inputFolders.at(index);
        if (!files.folderExists(folder)) {
            showRunMessage(QStringLiteral("The Input Folder ") + folder +
                           QStringLiteral(" cannot be found, so the Scrivlet will not be run"));
            return run;
        }
    }

    // An empty object folder setting skips this check.
    if (!settings.objectFolder.isEmpty()) {
        context.setTask(QStringLiteral("Documenting a Project: Checking Object Folder Exists"));
        if (!files.folderExists(settings.objectFolder)) {
            showRunMessage(QStringLiteral("The Object Folder ") + settings.objectFolder +
                           QStringLiteral(" cannot be found, so the Scrivlet will not be run"));
            return run;
        }
    }

    // Perl would only say that it cannot open the script, in a window that
    // closes at once; a check that fails lets the run go ahead.
    if (settings.perlScript) {
        context.setTask(QStringLiteral("Documenting a Project: Checking Scrivlet.pl Exists"));
        const QString script = settings.applicationFolder + QStringLiteral("/Scrivlet.pl");
        const Result<bool> probe = files.probeFile(script);
        // Only a probe that succeeds and finds no file stops the run.
        if (probe.isOk() && !probe.value) {
            // This case goes through the error context with ENOENT rather than a message box.
            context.report(ENOENT, QStringLiteral("The Perl script ") + script +
                                       QStringLiteral(" cannot be found, so the Scrivlet will "
                                                      "not be run"));
            return run;
        }
    }

    // The system refuses a line too long to start, and would do so where
    // nobody sees it.
    context.setTask(QStringLiteral("Documenting a Project: Checking Command Line Length"));
    QString command = face.commandLine();
    // The length is checked on the exact line that will be started, "Perl " included.
    if (settings.perlScript)
        command.prepend(QStringLiteral("Perl "));
    const Status fits = Platform::processLauncher().checkLength(command);
    if (!fits.isOk()) {
        showRunMessage(fits.description() + QStringLiteral(", so the Scrivlet will not be run"));
        return run;
    }

    // Only a warning: the Scrivlet's own rules decide in the end.
    const QString patternProblem = patternCheckMessage(settings.mustHave, settings.mustNotHave);
    if (!patternProblem.isEmpty())
        showRunMessage(patternProblem);

    // Declining sets Cancelled, which tells it apart from a failed check.
    if (!face.confirm()) {
        run.outcome = RunOutcome::Cancelled;
        return run;
    }

    context.setTask(settings.perlScript
                        ? QStringLiteral("Documenting a Project: Running Scrivlet.pl")
                        : QStringLiteral("Documenting a Project: Running Scrivlet.exe"));
    run.outcome = RunOutcome::Ready;
    run.command = command;
    return run;
}
