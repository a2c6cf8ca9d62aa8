#include "common/BusyWhileWaiting.h"
#include "common/Forms.h"
#include "common/Globals.h"
#include "diagnostics/ErrorContext.h"
#include "platform/Platform.h"
#include "run/RunChecks.h"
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

namespace {

const QString MessageTitle = QStringLiteral("Scrivlet Configurator");

// A check that fails counts as finding the log; the viewer then says what it can read.
bool RunLogExists(const Form1 &main)
{
    const Result<bool> probe = Platform::fileSystem().probeFile(
        RunLogPath(main.txtOutputFolder->text(), main.txtProjectName->text()));
    return !probe.isOk() || probe.value;
}

// The window's side of the checks: its controls and its boxes.
class WindowRunFace : public RunFace
{
public:
    explicit WindowRunFace(Form1 &form)
        : m_form(form)
    {}
    // Unticking runs the box's own click handling, which composes the
    // command line again without HTML Help.
    void dropHtmlHelp() override { m_form.chkHTMLHelpOutput->setChecked(false); }
    QString commandLine() const override { return m_form.txtCommandLineOptions->toPlainText(); }
    bool confirm() override
    {
        return Platform::messageBoxes().show(
                   QStringLiteral("Run the Scrivlet with these options?\r\n"
                                  "Note that files in the output folder may be overwritten!"),
                   MessageTitle, MessageIcon::None, MessageButtons::OkCancel) == MessageAnswer::Ok;
    }

private:
    Form1 &m_form;
};

} // namespace

void Form1::btnRunTask_Click()
{
    ErrorContext context = runErrorContext();
    WindowRunFace face(*this);
    const RunSettings settings{globals().ApplicationFolder, chkHTMLHelpOutput->isChecked(),
                               txtHHCLocation->text(),      ListInputFolders->folders(),
                               txtObjectFolder->text(),     optPerl->isChecked(),
                               txtMustHave->text(),         txtMustNotHave->text()};
    const PreparedRun run = prepareRun(settings, face, context);
    if (run.outcome != RunOutcome::Ready)
        return;
    // A terminal may take seconds to start the run; the window answers
    // meanwhile, and Run waits for this one.
    Status started;
    {
        const BusyWhileWaiting waiting(btnRunTask);
        started = Platform::processLauncher().start(run.command);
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
        showRunMessage(QStringLiteral("The Logfile could not be found"));
        return;
    }
    // An open viewer keeps showing the log it read when it opened.
    if (QWidget *viewer = findForm(QStringLiteral("frmViewLog"))) {
        bringForward(viewer);
        return;
    }
    auto *viewer = new frmViewLog;
    viewer->Form_Load();
    viewer->move(frameGeometry().center() - viewer->rect().center());
    viewer->show();
}
