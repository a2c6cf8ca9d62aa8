#include "common/BusyWhileWaiting.h"
#include "common/Forms.h"
#include "common/Globals.h"
#include "diagnostics/ErrorContext.h"
#include "platform/Platform.h"
#include "run/PatternCheck.h"
#include "run/RunLogPath.h"
#include "run/frmViewLog.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cerrno>

namespace {

const QString MessageTitle = QStringLiteral("Scrivlet Configurator");
const QString StandardCompilerPath =
    QStringLiteral("C:\\Program Files\\HTML Help Workshop\\hhc.exe");

void showCritical(const QString &text)
{
    Platform::messageBoxes().show(text, MessageTitle, MessageIcon::Critical, MessageButtons::Ok);
}

// A check that fails counts as finding the log; the viewer then says what it can read.
bool RunLogExists(const Form1 &main)
{
    const Result<bool> probe = Platform::fileSystem().probeFile(
        RunLogPath(main.txtOutputFolder->text(), main.txtProjectName->text()));
    return !probe.isOk() || probe.value;
}

} // namespace

void Form1::btnRunTask_Click()
{
    ErrorContext context(QStringLiteral("Form1"), QStringLiteral("btnRunTask_Click"),
                         QStringLiteral("Documenting a Project"));
    FileSystem &files = Platform::fileSystem();

    if (chkHTMLHelpOutput->isChecked()) {
        context.setTask(QStringLiteral("Documenting a Project: Checking for HTML Help Compiler"));
        // Without a location of its own the compiler is looked for at its standard place.
        const QString compiler =
            txtHHCLocation->text().isEmpty() ? StandardCompilerPath : txtHHCLocation->text();
        if (!files.fileExists(compiler)) {
            // Unticking runs the box's own click handling, which composes the
            // command line again without HTML Help.
            chkHTMLHelpOutput->setChecked(false);
            showCritical(QStringLiteral("The HTML Help Compiler ") + compiler +
                         QStringLiteral(" cannot be found, so HTML Help documentation will not "
                                        "be created"));
        }
    }

    context.setTask(QStringLiteral("Documenting a Project: Checking Input Folders Exist"));
    const PackedTexts &folders = ListInputFolders->folders();
    for (qsizetype index = 0; index < folders.size(); ++index) {
        const QString folder = folders.at(index);
        if (!files.folderExists(folder)) {
            showCritical(QStringLiteral("The Input Folder ") + folder +
                         QStringLiteral(" cannot be found, so the Scrivlet will not be run"));
            return;
        }
    }

    const QString objectFolder = txtObjectFolder->text();
    if (!objectFolder.isEmpty()) {
        context.setTask(QStringLiteral("Documenting a Project: Checking Object Folder Exists"));
        if (!files.folderExists(objectFolder)) {
            showCritical(QStringLiteral("The Object Folder ") + objectFolder +
                         QStringLiteral(" cannot be found, so the Scrivlet will not be run"));
            return;
        }
    }

    // Perl would only say that it cannot open the script, in a window that
    // closes at once; a check that fails lets the run go ahead.
    if (optPerl->isChecked()) {
        context.setTask(QStringLiteral("Documenting a Project: Checking Scrivlet.pl Exists"));
        const QString script = globals().ApplicationFolder + QStringLiteral("/Scrivlet.pl");
        const Result<bool> probe = files.probeFile(script);
        if (probe.isOk() && !probe.value) {
            context.report(ENOENT, QStringLiteral("The Perl script ") + script +
                                       QStringLiteral(" cannot be found, so the Scrivlet will "
                                                      "not be run"));
            return;
        }
    }

    // The system refuses a line too long to start, and would do so where
    // nobody sees it.
    context.setTask(QStringLiteral("Documenting a Project: Checking Command Line Length"));
    QString command = txtCommandLineOptions->toPlainText();
    if (optPerl->isChecked())
        command.prepend(QStringLiteral("Perl "));
    const Status fits = Platform::processLauncher().checkLength(command);
    if (!fits.isOk()) {
        showCritical(fits.description() + QStringLiteral(", so the Scrivlet will not be run"));
        return;
    }

    // Only a warning: the Scrivlet's own rules decide in the end.
    const QString patternProblem = patternCheckMessage(txtMustHave->text(), txtMustNotHave->text());
    if (!patternProblem.isEmpty())
        showCritical(patternProblem);

    const MessageAnswer answer = Platform::messageBoxes().show(
        QStringLiteral("Run the Scrivlet with these options?\r\n"
                       "Note that files in the output folder may be overwritten!"),
        MessageTitle, MessageIcon::None, MessageButtons::OkCancel);
    if (answer == MessageAnswer::Cancel)
        return;

    if (optPerl->isChecked()) {
        context.setTask(QStringLiteral("Documenting a Project: Running Scrivlet.pl"));
    } else {
        context.setTask(QStringLiteral("Documenting a Project: Running Scrivlet.exe"));
    }
    // A terminal may take seconds to start the run; the window answers
    // meanwhile, and Run waits for this one.
    Status started;
    {
        const BusyWhileWaiting waiting(btnRunTask);
        started = Platform::processLauncher().start(command);
    }
    context.check(started);

    btnViewLogfile->setEnabled(true);
}

void Form1::btnViewOutput_Click()
{
    // Only an existing folder goes to the desktop: any other text there could
    // start a program or open an address.
    const QString folder = txtOutputFolder->text();
    if (Platform::fileSystem().folderExists(folder))
        Platform::desktop().open(folder);
}

void Form1::btnViewLogfile_Click()
{
    if (!RunLogExists(*this)) {
        showCritical(QStringLiteral("The Logfile could not be found"));
        return;
    }
    // An open viewer keeps showing the log it read when it opened.
    if (QWidget *viewer = findForm(QStringLiteral("frmViewLog"))) {
        viewer->show();
        viewer->raise();
        viewer->activateWindow();
        return;
    }
    auto *viewer = new frmViewLog;
    viewer->Form_Load();
    viewer->move(frameGeometry().center() - viewer->rect().center());
    viewer->show();
}
