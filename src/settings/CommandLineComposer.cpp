#include "settings/CommandLineComposer.h"

#include "common/RegExp.h"

namespace {

void appendValue(QString &line, const QString &key, const QString &value)
{
    line += QStringLiteral("--") + key + QStringLiteral("=\"") + value + QStringLiteral("\" ");
}

void appendSwitch(QString &line, const QString &key, bool on)
{
    line += QStringLiteral("--") + key + (on ? QStringLiteral("=1 ") : QStringLiteral("=0 "));
}

QString dropTrailingBar(const QString &joined)
{
    return RegExpReplace(joined, QString(), QStringLiteral("\\|$"), true, true);
}

QString joinedInputFolders(const QStringList &folders)
{
    QString joined;
    for (const QString &folder : folders) {
        const QString trimmed = trimFolder(folder);
        if (!trimmed.isEmpty())
            joined += trimmed + QLatin1Char('|');
    }
    if (!joined.isEmpty())
        joined.chop(1);
    return joined;
}

// The Scrivlet knows three database kinds, each under one token.
QString typeToken(const QString &type)
{
    if (type == QLatin1String("Access") || type == QLatin1String("Microsoft Access"))
        return QStringLiteral("Access");
    if (type == QLatin1String("SQL Server") || type == QLatin1String("SQL"))
        return QStringLiteral("SQL");
    if (type == QLatin1String("MySQL"))
        return QStringLiteral("MySQL");
    return QString();
}

} // namespace

QString trimFolder(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        return folder.left(folder.size() - 1);
    return folder;
}

ComposedCommandLine composeCommandLine(const ProjectSettings &s)
{
    ComposedCommandLine result;
    QString &line = result.text;

    line = QLatin1Char('"') + s.applicationFolder;
    if (s.executableVersion)
        line += QStringLiteral("\\Scrivlet.exe\" ");
    if (s.perlScriptVersion)
        line += QStringLiteral("\\Scrivlet.pl\" ");
    appendValue(line, QStringLiteral("i"), joinedInputFolders(s.inputFolders));
    appendValue(line, QStringLiteral("o"), trimFolder(s.outputFolder));
    appendValue(line, QStringLiteral("project"), s.projectName);
    if (!s.rootFolder.isEmpty())
        appendValue(line, QStringLiteral("webroot"), s.rootFolder);

    QString names;
    QString types;
    QString connectionStrings;
    for (const DatabaseEntry &database : s.databases) {
        if (database.name.isEmpty())
            continue;
        result.databaseEntries << database.name + QStringLiteral(" - ") + database.type;
        names += database.name + QLatin1Char('|');
        const QString token = typeToken(database.type);
        if (!token.isEmpty())
            types += token + QLatin1Char('|');
        connectionStrings += database.connectionString + QLatin1Char('|');
    }
    names = dropTrailingBar(names);
    types = dropTrailingBar(types);
    connectionStrings = dropTrailingBar(connectionStrings);
    if (!names.isEmpty() && !types.isEmpty()) {
        appendValue(line, QStringLiteral("db"), names);
        appendValue(line, QStringLiteral("databasetypes"), types);
        appendValue(line, QStringLiteral("dsn"), connectionStrings);
    }

    if (!s.objectFolder.isEmpty())
        appendValue(line, QStringLiteral("compath"), trimFolder(s.objectFolder));
    if (!s.hhcLocation.isEmpty())
        appendValue(line, QStringLiteral("htmlhelpprog"), s.hhcLocation);
    if (!s.mustHave.isEmpty())
        appendValue(line, QStringLiteral("musthave"), s.mustHave);
    if (!s.mustNotHave.isEmpty())
        appendValue(line, QStringLiteral("mustnothave"), s.mustNotHave);
    appendSwitch(line, QStringLiteral("useincludes"), s.parseIncludeFiles);
    appendSwitch(line, QStringLiteral("gsp"), s.guessStoredProcedureCalls);
    if (s.vbScript)
        appendValue(line, QStringLiteral("defaultlanguage"), QStringLiteral("VBScript"));
    if (s.jScript)
        appendValue(line, QStringLiteral("defaultlanguage"), QStringLiteral("JScript"));
    appendSwitch(line, QStringLiteral("cs"), s.colorCoding);
    appendSwitch(line, QStringLiteral("l"), s.lineNumbering);
    appendSwitch(line, QStringLiteral("c"), s.colorCodeEntities);
    appendSwitch(line, QStringLiteral("h"), s.hyperlinkEntities);
    appendSwitch(line, QStringLiteral("displaydescriptions"), s.displayDescriptions);
    appendSwitch(line, QStringLiteral("v"), s.verboseMode);
    appendSwitch(line, QStringLiteral("hh"), s.htmlHelpOutput);
    appendSwitch(line, QStringLiteral("txt"), s.textOutput);
    appendSwitch(line, QStringLiteral("e"), s.extras);
    if (s.styleSheetIndex > 0)
        appendValue(line, QStringLiteral("css"), s.styleSheet + QStringLiteral(".css"));
    return result;
}
