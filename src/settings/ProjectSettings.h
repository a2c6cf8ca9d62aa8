#pragma once

#include "common/CompactText.h"
#include "common/PackedTexts.h"

#include <QList>
#include <QString>
#include <QStringList>

// The database records in key order, 0, 1, 2 and so on, as a list for each
// field; entry i of each list belongs to record i. Fields apart rather than
// records, so that the window's tables of tens of thousands of records are
// shared, not copied, for every composition.
struct DatabaseColumns
{
    QList<CompactText> names;
    QList<CompactText> types;
    QList<CompactText> connectionStrings;

    qsizetype size() const { return names.size(); }
    bool isEmpty() const { return names.isEmpty(); }
    // Only records with a name are listed and composed.
    bool isListed(qsizetype record) const { return !names.at(record).isEmpty(); }
    // The database list's row for a record, "name - type".
    QString listEntry(qsizetype record) const
    {
        QString entry = names.at(record).toString();
        entry += QLatin1String(" - ");
        types.at(record).appendTo(entry);
        return entry;
    }
    void append(const CompactText &name, const CompactText &type,
                const CompactText &connectionString)
    {
        names.append(name);
        types.append(type);
        connectionStrings.append(connectionString);
    }
};

// Everything the command line is composed from, read from the main window.
struct ProjectSettings
{
    QString applicationFolder;

    // Option buttons: selected or not. Within a pair, neither may be selected.
    bool executableVersion = false;
    bool perlScriptVersion = false;
    bool vbScript = false;
    bool jScript = false;
    bool colorCodeEntities = false;
    bool hyperlinkEntities = false;

    // Check boxes: ticked or not (a greyed box counts as not ticked).
    bool parseIncludeFiles = false;
    bool guessStoredProcedureCalls = false;
    bool colorCoding = false;
    bool lineNumbering = false;
    bool displayDescriptions = false;
    bool verboseMode = false;
    bool htmlHelpOutput = false;
    bool textOutput = false;
    bool extras = false;

    QString projectName;
    QString outputFolder;
    QString rootFolder;
    QString objectFolder;
    QString hhcLocation;
    QString mustHave;
    QString mustNotHave;

    PackedTexts inputFolders;

    // The style-sheet list's selected index (0 means none) and entry text.
    int styleSheetIndex = 0;
    QString styleSheet;

    // The lists are equally long.
    DatabaseColumns databases;
};

// The values a new project starts with; the output folder is the platform's.
namespace ProjectDefaults {
inline const QString ProjectName = QStringLiteral("Project1");
inline const QString HhcLocation = QStringLiteral("C:/Progra~1/HTMLHe~1/hhc.exe");
inline const QString MustHave = QStringLiteral("\\.asa$|\\.asp$|\\.inc$|\\.cls$|\\.js$|\\.css$");
inline const QString MustNotHave =
    QStringLiteral("_ScriptLibrary|_vti|postinfo|DataEnvironment.asa");
} // namespace ProjectDefaults
