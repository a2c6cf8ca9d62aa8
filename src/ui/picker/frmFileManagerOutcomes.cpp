#include "ui/picker/frmFileManager.h"

#include "common/Globals.h"
#include "diagnostics/ErrorContext.h"
#include "platform/Platform.h"
#include "platform/Waiting.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"
#include "ui/main/RecentConfigurations.h"
#include "ui/picker/FileList.h"
#include "ui/picker/FolderList.h"
#include "ui/picker/LoadConfigurationFile.h"
#include "ui/picker/PickerPaths.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

const QString ConfiguratorTitle = QStringLiteral("Scrivlet Configurator");
const QString SaveTitle = QStringLiteral("Scrivlet");

// The file's one line: the command line and a line break. A break typed into
// the box by hand gives a further line, ended the same way.
QString configurationFileText(const QString &commandLine)
{
    QString text = commandLine;
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text + QLatin1String("\r\n");
}

} // namespace

void frmFileManager::warnNoFileSelected()
{
    Platform::messageBoxes().show(QStringLiteral("Please select a filename"), ConfiguratorTitle,
                                  MessageIcon::Critical, MessageButtons::Ok);
}

bool frmFileManager::chooseHelpCompiler(ErrorContext &context)
{
    const QString fileName = File1->selectedFileName();
    if (fileName.isEmpty()) {
        warnNoFileSelected();
        return false;
    }
    QString location = PickerPaths::join(Dir1->path(), fileName);
    // A file that has gone since it was listed has no short path; its long
    // path serves.
    if (Platform::fileSystem().fileExists(location))
        location = Platform::fileSystem().shortPath(location);
    else
        context.report(53, QStringLiteral("File not found"));
    globals().LastHHCLocation = location;
    return true;
}

void frmFileManager::loadConfiguration()
{
    const QString fileName = File1->selectedFileName();
    if (fileName.isEmpty()) {
        warnNoFileSelected();
        return;
    }
    LoadConfigurationFile(PickerPaths::join(Dir1->path(), fileName));
}

bool frmFileManager::saveConfiguration(ErrorContext &context, QString &savedPath)
{
    const QString name = txtFileName->text();
    if (name.right(4).toLower() != QLatin1String(".bat")) {
        Platform::messageBoxes().show(QStringLiteral("Filename must have a .bat file extension"),
                                      SaveTitle, MessageIcon::Critical, MessageButtons::Ok);
        return false;
    }
    const QString path = PickerPaths::join(Dir1->path(), name);
    FileSystem &files = Platform::fileSystem();
    // A link counts even where it leads nowhere: saving would create its target.
    if (files.nameExists(path) &&
        Platform::messageBoxes().show(
            QStringLiteral("Overwrite existing file '") + name + QStringLiteral("'?"), SaveTitle,
            MessageIcon::None, MessageButtons::OkCancel) != MessageAnswer::Ok)
        return false;

    const Form1 *form = Form1::instance();
    const QString commandLine = form ? form->txtCommandLineOptions->toPlainText() : QString();
    // A save may wait for another program's lock; the windows answer
    // meanwhile, show the wait, and OK is not taken twice.
    const QScopedValueRollback saving(m_saving, true);
    cmdOK->setEnabled(false);
    const Waiting::NoticeScope notice([form](const QString &what) {
        if (form)
            form->txtStatus->setPlainText(what);
        if (what.isEmpty())
            QGuiApplication::restoreOverrideCursor();
        else
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    });
    // The new text replaces the old file only once it is written whole.
    const Status saved = files.replaceText(path, configurationFileText(commandLine));
    cmdOK->setEnabled(true);
    if (context.check(saved)) {
        savedPath = path;
        RecentConfigurations::remember(path);
    }
    return true;
}

void frmFileManager::closeEvent(QCloseEvent *event)
{
    if (m_saving)
        event->ignore();
    else
        ProgramWindow::closeEvent(event);
}

void frmFileManager::cmdOK_Click()
{
    if (m_saving)
        return;
    ErrorContext context(QStringLiteral("frmFileManager"), QStringLiteral("cmdOK_Click"),
                         QStringLiteral("Performing File Operations"));
    const QString mode = globals().PickerMode;
    Form1 *form = Form1::instance();
    QString savedPath;
    // A load has composed the line already; composing it again at the end
    // must not cost as much once more.
    const RecompositionScope composedOnce;

    if (mode == QLatin1String("HHCLocation")) {
        context.setTask(QStringLiteral("Selecting HHC Location"));
        if (!chooseHelpCompiler(context))
            return;
    }
    if (mode == QLatin1String("LoadFile")) {
        context.setTask(QStringLiteral("Loading Configuration File"));
        loadConfiguration();
    }
    if (mode == QLatin1String("SaveFile")) {
        context.setTask(QStringLiteral("Saving Configuration File"));
        if (!saveConfiguration(context, savedPath))
            return;
    }
    if (form && mode == QLatin1String("InputFolder")) {
        context.setTask(QStringLiteral("Selecting Input Folder"));
        form->ListInputFolders->addItem(Dir1->path());
    }
    if (form && mode == QLatin1String("OutputFolder")) {
        context.setTask(QStringLiteral("Selecting Output Folder"));
        form->txtOutputFolder->setText(Dir1->path());
    }
    if (form && mode == QLatin1String("ObjectFolder")) {
        context.setTask(QStringLiteral("Selecting Object Folder"));
        form->txtObjectFolder->setText(Dir1->path());
    }
    if (form && mode == QLatin1String("HHCLocation"))
        form->txtHHCLocation->setText(globals().LastHHCLocation);

    if (form) {
        UpdateCommandLineOptions();
        if (!savedPath.isEmpty())
            form->txtStatus->setPlainText(QStringLiteral("Configuration file saved as ") +
                                          savedPath);
    }
    close();
}
