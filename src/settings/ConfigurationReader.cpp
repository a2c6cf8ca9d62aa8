#include "settings/ConfigurationReader.h"

#include "common/RegExp.h"
#include "settings/ToolLineOptions.h"

#include <memory>

namespace {

const QString CssExtension = QStringLiteral(".css");

// Switches other than 0 and 1 count as missing.
bool switchValue(const ToolLineOptions &options, ToolLineOptions::Option option, bool missing)
{
    const std::optional<QString> value = options.value(option);
    if (value == QLatin1String("1"))
        return true;
    if (value == QLatin1String("0"))
        return false;
    return missing;
}

// A line that names both versions ends with the executable. One search for
// the program's name serves both extensions.
ScrivletVersion versionNamed(const QString &line)
{
    const QLatin1String program("SCRIVLET.");
    ScrivletVersion version = ScrivletVersion::Unchanged;
    for (qsizetype at = line.indexOf(program, 0, Qt::CaseInsensitive); at >= 0;
         at = line.indexOf(program, at + 1, Qt::CaseInsensitive)) {
        const QStringView extension = QStringView(line).mid(at + program.size());
        if (extension.startsWith(QLatin1String("EXE"), Qt::CaseInsensitive))
            return ScrivletVersion::Executable;
        if (extension.startsWith(QLatin1String("PL"), Qt::CaseInsensitive))
            version = ScrivletVersion::PerlScript;
    }
    return version;
}

QString textValue(const ToolLineOptions &options, ToolLineOptions::Option option)
{
    return options.value(option).value_or(QString());
}

// A value for a one-line box, or the empty text if it is too long.
QString boxValue(const ToolLineOptions &options, ToolLineOptions::Option option,
                 qsizetype longestValue, ConfigurationSettings &settings)
{
    const std::optional<QStringView> value = options.view(option);
    if (!value)
        return QString();
    if (value->size() > longestValue) {
        settings.refusedValues.append(
            {QLatin1String("--") + ToolLineOptions::name(option), value->size()});
        return QString();
    }
    return value->toString();
}

// Relative folders lie in the application folder. A folder with a drive, or
// one that starts at a root or a network share, is already complete.
bool isComplete(QByteArrayView folder)
{
    return folder.contains(':') || folder.startsWith('\\') || folder.startsWith('/');
}

// The folders as the list holds them, split at bars. Most lists name only
// complete folders and are kept as they are, without a copy per folder.
PackedTexts readInputFolders(const QByteArray &joined, const QString &applicationFolder)
{
    const PackedTexts parts = PackedTexts::fromJoinedUtf8(joined, '|');
    qsizetype part = 0;
    while (part < parts.size() && isComplete(parts.utf8(part)))
        ++part;
    if (part == parts.size())
        return parts;

    PackedTexts folders;
    const QString prefix = applicationFolder + QLatin1Char('\\');
    for (part = 0; part < parts.size(); ++part) {
        const QString folder = parts.at(part);
        folders << (isComplete(parts.utf8(part)) ? folder : prefix + folder);
    }
    return folders;
}

// The text's parts between bars, each a text of its own. They are kept
// compact while the line is still alive, so the two together stay small.
QList<CompactText> splitAtBars(QStringView text)
{
    QList<CompactText> parts;
    parts.reserve(text.count(QLatin1Char('|')) + 1);
    for (const QStringView part : text.tokenize(QLatin1Char('|')))
        parts << CompactText(part);
    return parts;
}

void readDatabases(const ToolLineOptions &options, const QString &line,
                   ConfigurationSettings &settings)
{
    if (!RegExpTest(line, QStringLiteral("db\\s*="), true, true) &&
        !RegExpTest(line, QStringLiteral("dsn\\s*="), true, true))
        return;
    // A missing name or connection list leaves the whole line in its place.
    settings.databaseNames =
        splitAtBars(options.view(ToolLineOptions::DatabaseNames).value_or(line));
    if (const auto types = options.view(ToolLineOptions::DatabaseTypes))
        settings.databaseTypes = splitAtBars(*types);
    settings.databaseConnectionStrings =
        splitAtBars(options.view(ToolLineOptions::ConnectionStrings).value_or(line));
}

} // namespace

QString toolLine(const QStringList &lines)
{
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (line->contains(QLatin1String("scrivlet"), Qt::CaseInsensitive))
            return *line;
    }
    return QString();
}

ConfigurationSettings readConfiguration(QStringList lines, const QString &applicationFolder)
{
    const QString line = toolLine(lines);
    lines = QStringList();
    return readToolLine(line, applicationFolder);
}

ConfigurationSettings readToolLine(const QString &line, const QString &applicationFolder,
                                   qsizetype longestValue)
{
    ConfigurationSettings settings;
    auto options =
        std::make_unique<const ToolLineOptions>(line, ToolLineOptions::Reading::AsWritten);

    settings.version = versionNamed(line);

    settings.outputFolder =
        boxValue(*options, ToolLineOptions::OutputFolder, longestValue, settings);
    settings.objectFolder =
        boxValue(*options, ToolLineOptions::ObjectFolder, longestValue, settings);
    settings.hhcLocation =
        boxValue(*options, ToolLineOptions::HelpCompiler, longestValue, settings);
    settings.projectName = boxValue(*options, ToolLineOptions::Project, longestValue, settings);
    settings.rootFolder = boxValue(*options, ToolLineOptions::WebRoot, longestValue, settings);
    readDatabases(*options, line, settings);
    settings.jScript =
        textValue(*options, ToolLineOptions::DefaultLanguage).toUpper() == QLatin1String("JSCRIPT");
    settings.mustHave = boxValue(*options, ToolLineOptions::MustHave, longestValue, settings);
    settings.mustNotHave = boxValue(*options, ToolLineOptions::MustNotHave, longestValue, settings);

    settings.parseIncludeFiles = switchValue(*options, ToolLineOptions::UseIncludes, true);
    settings.guessStoredProcedureCalls =
        switchValue(*options, ToolLineOptions::GuessStoredProcedures, true);
    settings.verboseMode = switchValue(*options, ToolLineOptions::Verbose, true);
    settings.colorCoding = switchValue(*options, ToolLineOptions::ColorCoding, true);
    settings.lineNumbering = switchValue(*options, ToolLineOptions::LineNumbering, true);
    // "--c" is applied before "--h", and selecting one of the pair clears the
    // other, so "--h" decides unless it clears its button.
    settings.hyperlinkEntities = switchValue(*options, ToolLineOptions::HyperlinkEntities, true);
    settings.colorCodeEntities = switchValue(*options, ToolLineOptions::ColorCodeEntities, true) &&
                                 !settings.hyperlinkEntities;
    settings.htmlHelpOutput = switchValue(*options, ToolLineOptions::HtmlHelp, false);
    settings.textOutput = switchValue(*options, ToolLineOptions::TextOutput, false);
    settings.extras = switchValue(*options, ToolLineOptions::Extras, true);
    settings.displayDescriptions =
        switchValue(*options, ToolLineOptions::DisplayDescriptions, true);

    const QString styleSheet = textValue(*options, ToolLineOptions::StyleSheet);
    if (styleSheet.toLower().endsWith(CssExtension) && styleSheet.toLower() != CssExtension)
        settings.styleSheet = styleSheet;

    // A long folder list is most of a big file: the reading's index goes
    // before the list is split.
    std::optional<QByteArray> folders;
    if (const auto text = options->view(ToolLineOptions::InputFolders))
        folders = text->toUtf8();
    options.reset();
    if (folders)
        settings.inputFolders = readInputFolders(*folders, applicationFolder);
    return settings;
}

int styleSheetEntryFor(const QStringList &entries, const QString &styleSheet)
{
    if (styleSheet.isEmpty())
        return -1;
    const QString wanted = styleSheet.toLower();
    int found = -1;
    for (int entry = 0; entry < entries.size(); ++entry) {
        if ((entries.at(entry) + CssExtension).toLower() == wanted)
            found = entry;
    }
    return found;
}
