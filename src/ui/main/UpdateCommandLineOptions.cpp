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
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <tuple>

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

// The settings and the line of the window's last composition in a
// RecompositionScope. They share their texts with the window, so they cost no
// copy, and unchanged texts compare without a pass over them. Only for the
// scope: a list that is shared must be copied when it changes.
struct LastComposition
{
    QPointer<const Form1> form;
    ProjectSettings settings;
    QString text;
};

int scopeDepth = 0;

LastComposition &lastComposition()
{
    static LastComposition last;
    return last;
}

auto valuesOf(const ProjectSettings &s)
{
    return std::tie(s.applicationFolder, s.executableVersion, s.perlScriptVersion, s.vbScript,
                    s.jScript, s.colorCodeEntities, s.hyperlinkEntities, s.parseIncludeFiles,
                    s.guessStoredProcedureCalls, s.colorCoding, s.lineNumbering,
                    s.displayDescriptions, s.verboseMode, s.htmlHelpOutput, s.textOutput, s.extras,
                    s.projectName, s.outputFolder, s.rootFolder, s.objectFolder, s.hhcLocation,
                    s.mustHave, s.mustNotHave, s.inputFolders, s.styleSheetIndex, s.styleSheet);
}

// The tables hand each composition the lists they hold, so lists that are
// not the same ones count as changed.
bool sameDatabases(const DatabaseColumns &a, const DatabaseColumns &b)
{
    return a.names.isSharedWith(b.names) && a.types.isSharedWith(b.types) &&
           a.connectionStrings.isSharedWith(b.connectionStrings);
}

bool sameText(const QString &a, const QString &b)
{
    return a.isSharedWith(b) || a == b;
}

} // namespace

void UpdateCommandLineOptions(QString spent)
{
    Form1 *form = Form1::instance();
    if (!form)
        return;

    form->CommandRemoveInputFolder->setEnabled(form->ListInputFolders->count() > 0);
    ProjectSettings settings = readSettings(*form);
    // A load composes, and the picker's OK at once again: the second time,
    // with nothing changed and the box as composed, only the selection goes.
    LastComposition &last = lastComposition();
    const bool unchanged = scopeDepth > 0 && last.form == form &&
                           valuesOf(last.settings) == valuesOf(settings) &&
                           sameDatabases(last.settings.databases, settings.databases) &&
                           sameText(last.text, form->txtCommandLineOptions->toPlainText());
    {
        // Refilling the list is not a click on it.
        const QSignalBlocker quiet(form->ListDatabases);
        if (unchanged)
            form->ListDatabases->selectionModel()->clear();
        else
            form->ListDatabases->setRecords(settings.databases);
    }
    const bool anyDatabase = form->ListDatabases->count() > 0;
    form->CommandEditDatabase->setEnabled(anyDatabase);
    form->CommandRemoveDatabase->setEnabled(anyDatabase);
    if (form->ListDatabases->selectedRow() < 0)
        form->CommandRemoveDatabase->setEnabled(false);

    if (!unchanged) {
        const ComposedCommandLine composed = composeCommandLine(settings, std::move(spent));
        // Most focus changes leave the line as it was.
        if (form->txtCommandLineOptions->toPlainText() != composed.text)
            form->txtCommandLineOptions->setPlainText(composed.text);
        if (scopeDepth > 0)
            last = {form, std::move(settings), form->txtCommandLineOptions->toPlainText()};
    }
    form->txtStatus->clear();
    form->btnViewOutput->setEnabled(!form->txtOutputFolder->text().isEmpty());
}

RecompositionScope::RecompositionScope()
{
    ++scopeDepth;
}

RecompositionScope::~RecompositionScope()
{
    if (--scopeDepth == 0)
        lastComposition() = LastComposition();
}
