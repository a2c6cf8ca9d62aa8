#pragma once

// Settings made from arbitrary bytes, and the promises the composed line keeps
// for them: the C runtime's split gives one argument per option holding
// exactly its value, and saving and loading the line composes it again as it
// was, also after hand edits between its values. Header only, so that the
// fuzz targets can use it too.

#include "platform/TextCodec.h"
#include "platform/WindowsCommandLine.h"
#include "settings/CommandLineComposer.h"
#include "settings/ConfigurationReader.h"

#include <QByteArrayView>

#include <algorithm>

namespace CommandLineOracle {

class ByteSource
{
public:
    explicit ByteSource(QByteArrayView bytes)
        : m_bytes(bytes)
    {}
    unsigned take() { return m_at < m_bytes.size() ? quint8(m_bytes[m_at++]) : 0U; }
    bool flag() { return take() & 1U; }

    // Quotes, backslashes, blanks, bars and option-like text are what the
    // escaping must get right. No letter of "db" or "dsn" is offered: the
    // reader takes a line holding either without its option as a database list.
    QString text()
    {
        static const QString alphabet = QString::fromUtf8("\\\"\\\" \t|-=ov1a:/.'x\u00e9\u20ac%^&");
        const unsigned length = take() % 12;
        QString value;
        for (unsigned i = 0; i < length; ++i)
            value += alphabet.at(qsizetype(take() % unsigned(alphabet.size())));
        return value;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

// The reader drops the blanks a value starts with, as it always has.
inline QString withoutLeadingBlank(QString text)
{
    if (!text.isEmpty() && (text.front() == QLatin1Char(' ') || text.front() == QLatin1Char('\t')))
        text.prepend(QLatin1Char('x'));
    return text;
}

inline QString value(ByteSource &source)
{
    return withoutLeadingBlank(source.text());
}

// One entry of a bar-joined list: never empty, never holding a bar.
inline QString listEntry(ByteSource &source)
{
    const QString text = withoutLeadingBlank(source.text().remove(QLatin1Char('|')));
    return text.isEmpty() ? QStringLiteral("e") : text;
}

// One trailing separator is trimmed on every composition, so a folder that
// is composed ends in at most one.
inline QString trimmable(QString text)
{
    if (trimFolder(text) != trimFolder(trimFolder(text)))
        text += QLatin1Char('x');
    return text;
}

inline QString folder(ByteSource &source)
{
    return trimmable(QStringLiteral("C:\\") + listEntry(source));
}

inline ProjectSettings settingsFrom(QByteArrayView bytes)
{
    ByteSource source(bytes);
    ProjectSettings s;
    static const QStringList applicationFolders = {
        QStringLiteral("C:\\Tools"), QStringLiteral("/opt/my tools"), QStringLiteral("D:\\")};
    s.applicationFolder = applicationFolders.at(source.take() % 3);
    s.executableVersion = source.flag();
    s.perlScriptVersion = !s.executableVersion;
    s.jScript = source.flag();
    s.vbScript = !s.jScript;
    const unsigned entities = source.take() % 3;
    s.colorCodeEntities = entities == 1;
    s.hyperlinkEntities = entities == 2;
    for (bool *box :
         {&s.parseIncludeFiles, &s.guessStoredProcedureCalls, &s.colorCoding, &s.lineNumbering,
          &s.displayDescriptions, &s.verboseMode, &s.htmlHelpOutput, &s.textOutput, &s.extras})
        *box = source.flag();
    const unsigned folders = source.take() % 4;
    for (unsigned i = 0; i < folders; ++i)
        s.inputFolders << folder(source);
    s.outputFolder = source.flag() ? folder(source) : trimmable(value(source));
    s.projectName = value(source);
    s.rootFolder = value(source);
    s.objectFolder = source.flag() ? folder(source) : QString();
    s.hhcLocation = value(source);
    s.mustHave = value(source);
    s.mustNotHave = value(source);
    static const QStringList types = {QStringLiteral("SQL Server"), QStringLiteral("Access"),
                                      QStringLiteral("MySQL")};
    const unsigned records = source.take() % 4;
    for (unsigned i = 0; i < records; ++i) {
        const QString name = listEntry(source);
        const QString &type = types.at(source.take() % 3);
        s.databases.append(name, type, listEntry(source));
    }
    if (source.flag()) {
        s.styleSheetIndex = 1;
        s.styleSheet = listEntry(source);
    }
    return s;
}

// What the Scrivlet must receive, option by option, written from the
// settings directly rather than from the composed line.
inline QStringList expectedArguments(const ProjectSettings &s)
{
    const auto option = [](const char *name, const QString &value) {
        return QLatin1String("--") + QLatin1String(name) + QLatin1Char('=') + value;
    };
    const auto flag = [&option](const char *name, bool on) {
        return option(name, on ? QStringLiteral("1") : QStringLiteral("0"));
    };
    QStringList folders;
    for (const QString &folder : s.inputFolders.toList()) {
        if (!trimFolder(folder).isEmpty())
            folders << trimFolder(folder);
    }
    QStringList arguments = {
        s.applicationFolder + (s.executableVersion ? QLatin1String("\\Scrivlet.exe")
                                                   : QLatin1String("\\Scrivlet.pl")),
        option("i", folders.join(QLatin1Char('|'))), option("o", trimFolder(s.outputFolder)),
        option("project", s.projectName)};
    if (!s.rootFolder.isEmpty())
        arguments << option("webroot", s.rootFolder);
    if (!s.databases.isEmpty()) {
        QStringList names, tokens, connections;
        for (qsizetype record = 0; record < s.databases.size(); ++record) {
            names << s.databases.names.at(record).toString();
            tokens << s.databases.types.at(record).toString().section(QLatin1Char(' '), 0, 0);
            connections << s.databases.connectionStrings.at(record).toString();
        }
        arguments << option("db", names.join(QLatin1Char('|')))
                  << option("databasetypes", tokens.join(QLatin1Char('|')))
                  << option("dsn", connections.join(QLatin1Char('|')));
    }
    if (!s.objectFolder.isEmpty())
        arguments << option("compath", trimFolder(s.objectFolder));
    if (!s.hhcLocation.isEmpty())
        arguments << option("htmlhelpprog", s.hhcLocation);
    if (!s.mustHave.isEmpty())
        arguments << option("musthave", s.mustHave);
    if (!s.mustNotHave.isEmpty())
        arguments << option("mustnothave", s.mustNotHave);
    arguments << flag("useincludes", s.parseIncludeFiles)
              << flag("gsp", s.guessStoredProcedureCalls)
              << option("defaultlanguage",
                        s.jScript ? QStringLiteral("JScript") : QStringLiteral("VBScript"))
              << flag("cs", s.colorCoding) << flag("l", s.lineNumbering)
              << flag("c", s.colorCodeEntities) << flag("h", s.hyperlinkEntities)
              << flag("displaydescriptions", s.displayDescriptions) << flag("v", s.verboseMode)
              << flag("hh", s.htmlHelpOutput) << flag("txt", s.textOutput) << flag("e", s.extras);
    if (s.styleSheetIndex > 0)
        arguments << option("css", s.styleSheet + QLatin1String(".css"));
    return arguments;
}

// The window after loading a file, as the loading fills it in.
inline ProjectSettings reloaded(const ConfigurationSettings &c, const QString &applicationFolder)
{
    ProjectSettings s;
    s.applicationFolder = applicationFolder;
    s.executableVersion = c.version == ScrivletVersion::Executable;
    s.perlScriptVersion = c.version == ScrivletVersion::PerlScript;
    s.inputFolders = c.inputFolders;
    s.outputFolder = c.outputFolder;
    s.objectFolder = c.objectFolder;
    s.hhcLocation = c.hhcLocation;
    s.projectName = c.projectName;
    s.rootFolder = c.rootFolder;
    for (qsizetype i = 0; i < c.databaseNames.size(); ++i)
        s.databases.append(c.databaseNames.at(i), c.databaseTypes.value(i),
                           c.databaseConnectionStrings.value(i));
    s.jScript = c.jScript;
    s.vbScript = !c.jScript;
    s.mustHave = c.mustHave;
    s.mustNotHave = c.mustNotHave;
    s.parseIncludeFiles = c.parseIncludeFiles;
    s.guessStoredProcedureCalls = c.guessStoredProcedureCalls;
    s.verboseMode = c.verboseMode;
    s.colorCoding = c.colorCoding;
    s.lineNumbering = c.lineNumbering;
    s.colorCodeEntities = c.colorCodeEntities;
    s.hyperlinkEntities = c.hyperlinkEntities;
    s.htmlHelpOutput = c.htmlHelpOutput;
    s.textOutput = c.textOutput;
    s.extras = c.extras;
    s.displayDescriptions = c.displayDescriptions;
    if (!c.styleSheet.isEmpty()) {
        s.styleSheetIndex = 1;
        s.styleSheet = c.styleSheet.chopped(4);
    }
    return s;
}

// Empty when both promises hold, else what broke.
inline QString failure(const ProjectSettings &settings)
{
    const QString line = composeCommandLine(settings).text;
    const QStringList arguments = splitWindowsCommandLine(line);
    const QStringList expected = expectedArguments(settings);
    if (arguments != expected)
        return QLatin1String("split: ") + line + QLatin1String("\ngave: ") +
               arguments.join(QLatin1String(" | ")) + QLatin1String("\nwanted: ") +
               expected.join(QLatin1String(" | "));
    // Saved as the file picker saves it, read as a file is read.
    const QByteArray saved = encodeText(line + QLatin1String("\r\n"));
    const ConfigurationSettings read =
        readConfiguration(splitLines(decodeText(saved)), settings.applicationFolder);
    const QString again = composeCommandLine(reloaded(read, settings.applicationFolder)).text;
    if (again != line)
        return QLatin1String("saved: ") + line + QLatin1String("\nloaded: ") + again;
    return QString();
}

// The composed line cut into its program and its options, each without the
// space that follows it. Values are quoted and escaped, so a space ends an
// option only outside quotes, and a quote after an odd run of backslashes is
// part of the value.
inline QStringList fragments(const QString &line)
{
    QStringList parts;
    QString part;
    bool quoted = false;
    qsizetype backslashes = 0;
    for (const QChar c : line) {
        if (c == QLatin1Char(' ') && !quoted) {
            parts << part;
            part.clear();
            continue;
        }
        if (c == QLatin1Char('"') && backslashes % 2 == 0)
            quoted = !quoted;
        backslashes = c == QLatin1Char('\\') ? backslashes + 1 : 0;
        part += c;
    }
    return parts;
}

// Blanks as a user or an editor leaves them: none, a space, several, a tab.
inline QString blanks(ByteSource &source, bool noneToo)
{
    static const QStringList choices = {QStringLiteral(" "), QStringLiteral("  "),
                                        QStringLiteral("\t"), QStringLiteral(" \t ")};
    const unsigned choice = source.take() % (choices.size() + (noneToo ? 1 : 0));
    return choice < unsigned(choices.size()) ? choices.at(choice) : QString();
}

// The line after hand edits that leave every value as it is: an unknown
// option typed in, blanks around an equals sign and between options, the
// trailing blank trimmed or more added, an option moved.
inline QString handEdited(const QString &line, ByteSource &source)
{
    QStringList parts = fragments(line);
    static const QStringList unknown = {QStringLiteral("--extra=1"), QStringLiteral("-x"),
                                        QStringLiteral("--note=\"typed by hand\"")};
    const unsigned edits = 1 + source.take() % 4;
    for (unsigned edit = 0; edit < edits; ++edit) {
        const qsizetype at = 1 + qsizetype(source.take() % unsigned(parts.size() - 1));
        switch (source.take() % 3) {
        case 0:
            parts.insert(at + qsizetype(source.take() % 2),
                         unknown.at(source.take() % unsigned(unknown.size())));
            break;
        case 1: {
            QString &option = parts[at];
            const qsizetype equals = option.indexOf(QLatin1Char('='));
            if (equals > 0)
                option.insert(equals + 1, blanks(source, true))
                    .insert(equals, blanks(source, true));
            break;
        }
        default: {
            const QString moved = parts.takeAt(at);
            parts.insert(1 + qsizetype(source.take() % unsigned(parts.size())), moved);
        }
        }
    }
    QString edited = parts.takeFirst();
    for (const QString &part : parts)
        edited += blanks(source, false) + part;
    return edited + blanks(source, true);
}

// Empty when hand-edited lines, saved and loaded twice, keep the composed
// settings, else what broke.
inline QString handEditFailure(QByteArrayView bytes)
{
    const ProjectSettings settings = settingsFrom(bytes);
    const QString line = composeCommandLine(settings).text;
    // The edits draw on the bytes from their end, the settings from their start.
    QByteArray reversed(bytes.data(), bytes.size());
    std::reverse(reversed.begin(), reversed.end());
    ByteSource source(reversed);
    QString loaded = line;
    for (int cycle = 1; cycle <= 2; ++cycle) {
        const QString edited = handEdited(loaded, source);
        const QByteArray saved = encodeText(edited + QLatin1String("\r\n"));
        const ConfigurationSettings read =
            readConfiguration(splitLines(decodeText(saved)), settings.applicationFolder);
        loaded = composeCommandLine(reloaded(read, settings.applicationFolder)).text;
        if (loaded != line)
            return QStringLiteral("cycle %1\ncomposed: ").arg(cycle) + line +
                   QLatin1String("\nedited:   ") + edited + QLatin1String("\nloaded:   ") + loaded;
    }
    return QString();
}

} // namespace CommandLineOracle
