/*
 * Turns a configuration file into the settings of a freshly started window. loadProjectSettings
 * reads the lines under one ErrorContext, parses the tool line with the launcher's longest
 * argument as a length limit, reports refused values, then has loadedProjectSettings copy the
 * fields across. On the way the database lists are cut to 16-bit record numbers and matched in
 * length, and the style sheet is looked up among the folder's entries.
 */
#include "settings/LoadedConfiguration.h"

#include "platform/Platform.h"
#include "platform/ProcessLauncher.h"
#include "settings/StyleSheetEntries.h"

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

QStringList readConfigurationLines(const QString &fileName, ErrorContext &context, bool *opened)
{
    QStringList lines;
    const auto file = Platform::fileSystem().openText(fileName);
    const bool open = context.check(file->openStatus());
    // opened is set before any read, so a caller learns the file opened even when reading it then
    // fails.
    if (opened)
        *opened = open;
    if (open) {
        lines = context.value(file->readLines());
        context.check(file->close());
    }
    return lines;
}

void reportRefusedValues(const ConfigurationSettings &settings, ErrorContext &context)
{
    const QLocale english(QLocale::English);
    // The English locale groups digits, so a limit of 32767 reads "32,767" in the message; each
    // refused length is formatted the same way.
    const QString longest =
        english.toString(qlonglong(Platform::processLauncher().longestArgument()));
    for (const auto &[option, length] : settings.refusedValues)
        context.report(E2BIG, QStringLiteral("The value of %1 is %2 characters long, but no "
                                             "program can be started with a value of more than "
                                             "%3 characters; it was not loaded")
                                  .arg(option, english.toString(qlonglong(length)), longest));
}

void limitToRecordNumbers(QList<CompactText> &entries, ErrorContext &context)
{
    // One more than qint16's largest value, that is keys 0 through 32767: a list of 40000 entries
    // becomes 32768 long.
    const int keys = std::numeric_limits<qint16>::max() + 1;
    if (entries.size() > keys) {
        entries.resize(keys);
        context.report(6, QStringLiteral("Overflow"));
    }
}

namespace {

// A record's field that the file does not give reads as the empty text.
QList<CompactText> fieldOfEachRecord(QList<CompactText> entries, qsizetype records)
{
    entries.resize(records);
    return entries;
}

} // namespace

ProjectSettings loadedProjectSettings(ConfigurationSettings read, const QString &applicationFolder,
                                      const QStringList &styleSheets, ErrorContext &context)
{
    ProjectSettings settings;
    settings.applicationFolder = applicationFolder;
    // A fresh window runs the executable unless the file names the Perl script.
    settings.perlScriptVersion = read.version == ScrivletVersion::PerlScript;
    // Exactly one of the two version buttons ends up selected.
    settings.executableVersion = !settings.perlScriptVersion;

    settings.inputFolders = std::move(read.inputFolders);
    settings.outputFolder = read.outputFolder;
    settings.objectFolder = read.objectFolder;
    settings.hhcLocation = read.hhcLocation;
    settings.projectName = read.projectName;
    settings.rootFolder = read.rootFolder;

    limitToRecordNumbers(read.databaseNames, context);
    limitToRecordNumbers(read.databaseTypes, context);
    limitToRecordNumbers(read.databaseConnectionStrings, context);
    // The names list sets the record count and the other two are cut or padded to it: 3 names with
    // 5 types keep 3 types, and 3 names with 1 connection string gain two empty ones, so all lists
    // end equally long.
    const qsizetype records = read.databaseNames.size();
    settings.databases.names = std::move(read.databaseNames);
    settings.databases.types = fieldOfEachRecord(std::move(read.databaseTypes), records);
    settings.databases.connectionStrings =
        fieldOfEachRecord(std::move(read.databaseConnectionStrings), records);

    settings.jScript = read.jScript;
    // Likewise one language button: VBScript whenever the file does not select JScript.
    settings.vbScript = !read.jScript;
    settings.mustHave = read.mustHave;
    settings.mustNotHave = read.mustNotHave;

    settings.parseIncludeFiles = read.parseIncludeFiles;
    settings.guessStoredProcedureCalls = read.guessStoredProcedureCalls;
    settings.verboseMode = read.verboseMode;
    settings.colorCoding = read.colorCoding;
    settings.lineNumbering = read.lineNumbering;
    settings.colorCodeEntities = read.colorCodeEntities;
    settings.hyperlinkEntities = read.hyperlinkEntities;
    settings.htmlHelpOutput = read.htmlHelpOutput;
    settings.textOutput = read.textOutput;
    settings.extras = read.extras;
    settings.displayDescriptions = read.displayDescriptions;

    // Index 0 is the none entry, so the folder's style sheet i sits at index i + 1.
    const QStringList entries = QStringList{NoStyleSheetEntry} + styleSheets;
    // No match gives -1, which max turns into 0, the none entry; with entries none, blue and red,
    // "RED.css" gives index 2.
    settings.styleSheetIndex = std::max(0, styleSheetEntryFor(entries, read.styleSheet));
    settings.styleSheet = entries.at(settings.styleSheetIndex);
    return settings;
}

ProjectSettings loadProjectSettings(const QString &fileName, const QString &applicationFolder,
                                    bool *opened)
{
    const QStringList styleSheets = styleSheetEntriesOf(applicationFolder);
    ErrorContext context(QStringLiteral("Module1"), QStringLiteral("ParseConfigurationFile"),
                         QStringLiteral("Parsing Configuration File"),
                         QStringLiteral("FileName As String"), fileName + QLatin1String(", N/A"));
    // Values longer than any run could take are left out while parsing, so the report just below
    // comes before the settings are filled.
    ConfigurationSettings read =
        readToolLine(toolLine(readConfigurationLines(fileName, context, opened)), applicationFolder,
                     Platform::processLauncher().longestArgument());
    reportRefusedValues(read, context);
    return loadedProjectSettings(std::move(read), applicationFolder, styleSheets, context);
}
