#include "settings/CommandLineComposer.h"

#include "platform/WindowsCommandLine.h"

#include <QStringDecoder>

#include <utility>

namespace {

// With thousands of folders or records the values run to megabytes, so every
// piece is appended in place rather than through temporary strings.
void appendValue(QString &line, QLatin1String key, QStringView value)
{
    line += QLatin1String("--");
    line += key;
    line += QLatin1String("=\"");
    const qsizetype start = line.size();
    line += value;
    escapeForQuotes(line, start);
    line += QLatin1String("\" ");
}

void appendSwitch(QString &line, QLatin1String key, bool on)
{
    line += QLatin1String("--");
    line += key;
    line += on ? QLatin1String("=1 ") : QLatin1String("=0 ");
}

QStringView withoutTrailingSeparator(QStringView folder)
{
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        return folder.chopped(1);
    return folder;
}

// The input folders joined by bars, each without its trailing separator,
// skipping those that are left empty. Each is decoded straight into the line,
// which UTF-8 never outgrows: it takes no fewer bytes than UTF-16 characters.
void appendInputFolders(QString &line, const PackedTexts &folders)
{
    line += QLatin1String("--i=\"");
    const qsizetype start = line.size();
    line.resize(start + folders.utf8Size() + folders.size());
    QChar *const first = line.data() + start;
    QChar *out = first;
    QStringDecoder decoder(QStringDecoder::Utf8);
    for (qsizetype index = 0; index < folders.size(); ++index) {
        QByteArrayView folder = folders.utf8(index);
        if (folder.endsWith('\\') || folder.endsWith('/'))
            folder.chop(1);
        if (folder.isEmpty())
            continue;
        if (out != first)
            *out++ = QLatin1Char('|');
        // Most folders are ASCII, which a plain widening copy decodes faster.
        uchar bits = 0;
        for (const char byte : folder)
            bits |= uchar(byte);
        if (bits < 0x80) {
            for (const char byte : folder)
                *out++ = QLatin1Char(byte);
        } else {
            out = decoder.appendToBuffer(out, folder);
        }
    }
    line.truncate(out - line.constData());
    escapeForQuotes(line, start);
    line += QLatin1String("\" ");
}

// The Scrivlet knows three database kinds, each under one token.
const CompactText &typeToken(const CompactText &type)
{
    static const CompactText access(QStringLiteral("Access"));
    static const CompactText sql(QStringLiteral("SQL"));
    static const CompactText mySql(QStringLiteral("MySQL"));
    static const CompactText unknown;
    if (type == QLatin1String("Access") || type == QLatin1String("Microsoft Access"))
        return access;
    if (type == QLatin1String("SQL Server") || type == QLatin1String("SQL"))
        return sql;
    if (type == QLatin1String("MySQL"))
        return mySql;
    return unknown;
}

// One field of the records that have a name, joined by bars. An empty type
// token means a kind the Scrivlet does not know, which is left out.
template <typename Field>
void appendRecordField(QString &line, QLatin1String key, const DatabaseColumns &databases,
                       bool keepEmpty, Field field)
{
    line += QLatin1String("--");
    line += key;
    line += QLatin1String("=\"");
    const qsizetype start = line.size();
    bool first = true;
    for (qsizetype record = 0; record < databases.size(); ++record) {
        if (!databases.isListed(record))
            continue;
        const CompactText &value = field(record);
        if (value.isEmpty() && !keepEmpty)
            continue;
        if (!first)
            line += QLatin1Char('|');
        value.appendTo(line);
        first = false;
    }
    escapeForQuotes(line, start);
    line += QLatin1String("\" ");
}

// The databases are listed only when a named record has a known type.
bool anyDatabaseListed(const DatabaseColumns &databases)
{
    for (qsizetype record = 0; record < databases.size(); ++record) {
        if (databases.isListed(record) && !typeToken(databases.types.at(record)).isEmpty())
            return true;
    }
    return false;
}

} // namespace

QString trimFolder(const QString &folder)
{
    const QStringView trimmed = withoutTrailingSeparator(folder);
    return trimmed.size() == folder.size() ? folder : trimmed.toString();
}

ComposedCommandLine composeCommandLine(const ProjectSettings &s, QString spent)
{
    ComposedCommandLine result;
    result.text = std::move(spent);
    result.text.truncate(0);
    const DatabaseColumns &databases = s.databases;
    qsizetype databaseSize = 0;
    for (qsizetype record = 0; record < databases.size(); ++record) {
        if (databases.isListed(record))
            databaseSize += databases.names.at(record).size() + databases.types.at(record).size() +
                            databases.connectionStrings.at(record).size() + 3;
    }
    const qsizetype folderSize = s.inputFolders.utf8Size() + s.inputFolders.size();

    // Room for the long values and, generously, for everything else.
    QString &line = result.text;
    line.reserve(folderSize + databaseSize + s.applicationFolder.size() + s.outputFolder.size() +
                 s.projectName.size() + s.rootFolder.size() + s.objectFolder.size() +
                 s.hhcLocation.size() + s.mustHave.size() + s.mustNotHave.size() +
                 s.styleSheet.size() + 1024);

    line += QLatin1Char('"');
    line += s.applicationFolder;
    if (s.executableVersion)
        line += QLatin1String("\\Scrivlet.exe\" ");
    if (s.perlScriptVersion)
        line += QLatin1String("\\Scrivlet.pl\" ");
    appendInputFolders(line, s.inputFolders);
    appendValue(line, QLatin1String("o"), withoutTrailingSeparator(s.outputFolder));
    appendValue(line, QLatin1String("project"), s.projectName);
    if (!s.rootFolder.isEmpty())
        appendValue(line, QLatin1String("webroot"), s.rootFolder);
    if (anyDatabaseListed(s.databases)) {
        appendRecordField(
            line, QLatin1String("db"), databases, true,
            [&](qsizetype record) -> const CompactText & { return databases.names.at(record); });
        appendRecordField(line, QLatin1String("databasetypes"), databases, false,
                          [&](qsizetype record) -> const CompactText & {
                              return typeToken(databases.types.at(record));
                          });
        appendRecordField(line, QLatin1String("dsn"), databases, true,
                          [&](qsizetype record) -> const CompactText & {
                              return databases.connectionStrings.at(record);
                          });
    }

    if (!s.objectFolder.isEmpty())
        appendValue(line, QLatin1String("compath"), withoutTrailingSeparator(s.objectFolder));
    if (!s.hhcLocation.isEmpty())
        appendValue(line, QLatin1String("htmlhelpprog"), s.hhcLocation);
    if (!s.mustHave.isEmpty())
        appendValue(line, QLatin1String("musthave"), s.mustHave);
    if (!s.mustNotHave.isEmpty())
        appendValue(line, QLatin1String("mustnothave"), s.mustNotHave);
    appendSwitch(line, QLatin1String("useincludes"), s.parseIncludeFiles);
    appendSwitch(line, QLatin1String("gsp"), s.guessStoredProcedureCalls);
    if (s.vbScript)
        appendValue(line, QLatin1String("defaultlanguage"), u"VBScript");
    if (s.jScript)
        appendValue(line, QLatin1String("defaultlanguage"), u"JScript");
    appendSwitch(line, QLatin1String("cs"), s.colorCoding);
    appendSwitch(line, QLatin1String("l"), s.lineNumbering);
    appendSwitch(line, QLatin1String("c"), s.colorCodeEntities);
    appendSwitch(line, QLatin1String("h"), s.hyperlinkEntities);
    appendSwitch(line, QLatin1String("displaydescriptions"), s.displayDescriptions);
    appendSwitch(line, QLatin1String("v"), s.verboseMode);
    appendSwitch(line, QLatin1String("hh"), s.htmlHelpOutput);
    appendSwitch(line, QLatin1String("txt"), s.textOutput);
    appendSwitch(line, QLatin1String("e"), s.extras);
    if (s.styleSheetIndex > 0)
        appendValue(line, QLatin1String("css"), s.styleSheet + QLatin1String(".css"));
    // A line much shorter than the room it took gives the rest back, as the
    // window keeps it.
    if (line.capacity() - line.size() > line.size() / 4 + 64 * 1024)
        line.squeeze();
    return result;
}
