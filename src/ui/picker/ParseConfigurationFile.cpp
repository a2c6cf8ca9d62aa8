/*
 * Reads a configuration file into the main window. ParseConfigurationFile empties the database
 * records, the style-sheet list and the input folders, reads the file's lines and keeps only its
 * tool line. readToolLine turns that line into settings, and refused values are reported.
 * applySettings then writes the settings into the controls with their signals blocked. The command
 * line is composed once at the end from the kept line. Nothing happens when there is no main
 * window.
 */
#include "ui/picker/ParseConfigurationFile.h"

#include "common/Globals.h"
#include "databases/KeyedTextTable.h"
#include "diagnostics/ErrorContext.h"
#include "platform/Platform.h"
#include "platform/ProcessLauncher.h"
#include "settings/ConfigurationReader.h"
#include "settings/LoadedConfiguration.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <utility>
#include <vector>

namespace {

// The table takes the list itself, so tens of thousands of records are not copied.
void fillTable(KeyedTextTable &table, QList<CompactText> &&entries, ErrorContext &context)
{
    // The list goes through limitToRecordNumbers, with the same context for its reports, before
    // the table takes it, so the table holds the list as that call leaves it.
    limitToRecordNumbers(entries, context);
    table.assign(std::move(entries));
}

void setTicked(QCheckBox *box, bool ticked)
{
    // Only two states are set, ticked or unticked.
    box->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void applySettings(Form1 &form, ConfigurationSettings &settings, ErrorContext &context)
{
    // The final composition makes the window consistent, so the controls' own
    // click handling, which would compose after every change, is held back.
    std::vector<QSignalBlocker> quiet;
    // Sixteen controls are listed below, so reserving that many keeps the vector from moving its
    // blockers. They are all released when the vector goes out of scope at the end of this
    // function, before the command line is composed.
    quiet.reserve(16);
    for (QObject *control : std::initializer_list<QObject *>{
             form.optExe, form.optPerl, form.optVBScript, form.optJScript,
             form.optColorCodeEntities, form.optHyperlinkEntities, form.chkParseIncludeFiles,
             form.CheckGuessStoredProcedureCalls, form.chkVerboseMode, form.chkColorCoding,
             form.chkLineNumbering, form.chkHTMLHelpOutput, form.chkTextOutput, form.CheckExtras,
             form.chkDisplayDescriptions, form.ComboCSS})
        quiet.emplace_back(control);

    // Only these two versions set the options; any other version leaves both as they were.
    if (settings.version == ScrivletVersion::PerlScript) {
        Form1::setOptionSelected(form.optPerl, true);
        Form1::setOptionSelected(form.optExe, false);
    } else if (settings.version == ScrivletVersion::Executable) {
        Form1::setOptionSelected(form.optPerl, false);
        Form1::setOptionSelected(form.optExe, true);
    }

    // ParseConfigurationFile cleared this list before reading, so the file's folders are its only
    // rows.
    form.ListInputFolders->addItems(settings.inputFolders);
    form.txtOutputFolder->setText(settings.outputFolder);
    form.txtObjectFolder->setText(settings.objectFolder);
    form.txtHHCLocation->setText(settings.hhcLocation);
    form.txtProjectName->setText(settings.projectName);
    form.txtRootFolder->setText(settings.rootFolder);

    // The three tables are filled apart from each other, each into records cleared at the start of
    // ParseConfigurationFile.
    DatabaseRecords &records = databaseRecords();
    fillTable(records.names, std::move(settings.databaseNames), context);
    fillTable(records.types, std::move(settings.databaseTypes), context);
    fillTable(records.connectionStrings, std::move(settings.databaseConnectionStrings), context);

    // The two options take opposite values, so exactly one of them ends up selected.
    Form1::setOptionSelected(form.optJScript, settings.jScript);
    Form1::setOptionSelected(form.optVBScript, !settings.jScript);
    form.txtMustHave->setText(settings.mustHave);
    form.txtMustNotHave->setText(settings.mustNotHave);

    setTicked(form.chkParseIncludeFiles, settings.parseIncludeFiles);
    setTicked(form.CheckGuessStoredProcedureCalls, settings.guessStoredProcedureCalls);
    setTicked(form.chkVerboseMode, settings.verboseMode);
    setTicked(form.chkColorCoding, settings.colorCoding);
    setTicked(form.chkLineNumbering, settings.lineNumbering);
    Form1::setOptionSelected(form.optColorCodeEntities, settings.colorCodeEntities);
    Form1::setOptionSelected(form.optHyperlinkEntities, settings.hyperlinkEntities);
    setTicked(form.chkHTMLHelpOutput, settings.htmlHelpOutput);
    setTicked(form.chkTextOutput, settings.textOutput);
    setTicked(form.CheckExtras, settings.extras);
    setTicked(form.chkDisplayDescriptions, settings.displayDescriptions);

    // The stored style sheet is matched against the entries that PopulateCSSDropDownList just put
    // in the combo; a result below zero leaves the combo's current entry as it is.
    QStringList entries;
    for (int entry = 0; entry < form.ComboCSS->count(); ++entry)
        entries << form.ComboCSS->itemText(entry);
    const int styleSheet = styleSheetEntryFor(entries, settings.styleSheet);
    if (styleSheet >= 0)
        form.ComboCSS->setCurrentIndex(styleSheet);
}

} // namespace

// Without a main window there are no controls to fill, so the file is not read at all.
void ParseConfigurationFile(const QString &FileName)
{
    Form1 *form = Form1::instance();
    if (!form)
        return;
    ErrorContext context(QStringLiteral("Module1"), QStringLiteral("ParseConfigurationFile"),
                         QStringLiteral("Parsing Configuration File"),
                         QStringLiteral("FileName As String"), FileName + QLatin1String(", N/A"));

    // These are emptied before the file is read, so a file that cannot be read leaves them empty
    // rather than holding the last file's values.
    databaseRecords().clear();
    PopulateCSSDropDownList();
    form->ListInputFolders->clear();

    // A file that cannot be opened is reported once and read as having no lines.
    QStringList lines = readConfigurationLines(FileName, context);

    // Of the file's text only its tool line is kept. The settings go once the
    // window holds them; the line, as long as the one composed from it, lends
    // that line its memory.
    QString line = toolLine(std::exchange(lines, QStringList()));
    {
        ConfigurationSettings settings = readToolLine(
            line, globals().ApplicationFolder, Platform::processLauncher().longestArgument());
        // Refused values are reported before applySettings, so the reports come before any control
        // changes.
        reportRefusedValues(settings, context);
        applySettings(*form, settings, context);
    }
    // The line is moved in, so composing the command line reuses its memory.
    UpdateCommandLineOptions(std::move(line));
    form->repaint();
}
