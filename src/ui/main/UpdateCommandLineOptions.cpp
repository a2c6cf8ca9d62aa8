#include "ui/main/DatabaseList.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"

#include "common/Globals.h"
#include "databases/KeyedTextTable.h"
#include "settings/CommandLineComposer.h"
#include "ui/main/CommandLineBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

bool ticked(const QCheckBox *box)
{
    return box->checkState() == Qt::Checked;
}

ProjectSettings readSettings(const Form1 &form)
{
    ProjectSettings settings;
    settings.applicationFolder = globals().ApplicationFolder;
    settings.executableVersion = form.optExe->isChecked();
    settings.perlScriptVersion = form.optPerl->isChecked();
    settings.vbScript = form.optVBScript->isChecked();
    settings.jScript = form.optJScript->isChecked();
    settings.colorCodeEntities = form.optColorCodeEntities->isChecked();
    settings.hyperlinkEntities = form.optHyperlinkEntities->isChecked();

    settings.parseIncludeFiles = ticked(form.chkParseIncludeFiles);
    settings.guessStoredProcedureCalls = ticked(form.CheckGuessStoredProcedureCalls);
    settings.colorCoding = ticked(form.chkColorCoding);
    settings.lineNumbering = ticked(form.chkLineNumbering);
    settings.displayDescriptions = ticked(form.chkDisplayDescriptions);
    settings.verboseMode = ticked(form.chkVerboseMode);
    settings.htmlHelpOutput = ticked(form.chkHTMLHelpOutput);
    settings.textOutput = ticked(form.chkTextOutput);
    settings.extras = ticked(form.CheckExtras);

    settings.projectName = form.txtProjectName->text();
    settings.outputFolder = form.txtOutputFolder->text();
    settings.rootFolder = form.txtRootFolder->text();
    settings.objectFolder = form.txtObjectFolder->text();
    settings.hhcLocation = form.txtHHCLocation->text();
    settings.mustHave = form.txtMustHave->text();
    settings.mustNotHave = form.txtMustNotHave->text();

    settings.inputFolders = form.ListInputFolders->folders();

    settings.styleSheetIndex = form.ComboCSS->currentIndex();
    settings.styleSheet = form.ComboCSS->currentText();

    // Shared with the tables, not copied, when the keys run from 0 without a gap.
    const DatabaseRecords &records = databaseRecords();
    const int count = records.count();
    settings.databases.names = records.names.texts(count);
    settings.databases.types = records.types.texts(count);
    settings.databases.connectionStrings = records.connectionStrings.texts(count);
    return settings;
}

} // namespace

void UpdateCommandLineOptions(QString spent)
{
    Form1 *form = Form1::instance();
    if (!form)
        return;

    form->CommandRemoveInputFolder->setEnabled(form->ListInputFolders->count() > 0);
    const ProjectSettings settings = readSettings(*form);
    const ComposedCommandLine composed = composeCommandLine(settings, std::move(spent));

    {
        // Refilling the list is not a click on it.
        const QSignalBlocker quiet(form->ListDatabases);
        form->ListDatabases->setRecords(settings.databases);
    }
    const bool anyDatabase = form->ListDatabases->count() > 0;
    form->CommandEditDatabase->setEnabled(anyDatabase);
    form->CommandRemoveDatabase->setEnabled(anyDatabase);
    if (form->ListDatabases->selectedRow() < 0)
        form->CommandRemoveDatabase->setEnabled(false);

    // Most focus changes leave the line as it was.
    if (form->txtCommandLineOptions->toPlainText() != composed.text)
        form->txtCommandLineOptions->setPlainText(composed.text);
    form->txtStatus->clear();
    form->btnViewOutput->setEnabled(!form->txtOutputFolder->text().isEmpty());
}
