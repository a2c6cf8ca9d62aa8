#pragma once

#include "common/CompactText.h"
#include "common/PackedTexts.h"

#include <QStringList>

#include <limits>
#include <utility>

// The version of the Scrivlet that a configuration file names, if any.
enum class ScrivletVersion { Unchanged, Executable, PerlScript };

// What a configuration file sets. Every field holds its value whether the file
// gives the option or not; only the version can leave the window as it was.
struct ConfigurationSettings
{
    ScrivletVersion version = ScrivletVersion::Unchanged;

    PackedTexts inputFolders;
    QString outputFolder;
    QString objectFolder;
    QString hhcLocation;
    QString projectName;
    QString rootFolder;

    // Entry i of each list belongs to record i; the lists may differ in length.
    QList<CompactText> databaseNames;
    QList<CompactText> databaseTypes;
    QList<CompactText> databaseConnectionStrings;

    bool jScript = false;
    QString mustHave;
    QString mustNotHave;

    bool parseIncludeFiles = true;
    bool guessStoredProcedureCalls = true;
    bool verboseMode = true;
    bool colorCoding = true;
    bool lineNumbering = true;
    // The entity pair: at most one of the two ends selected.
    bool colorCodeEntities = false;
    bool hyperlinkEntities = true;
    bool htmlHelpOutput = false;
    bool textOutput = false;
    bool extras = true;
    bool displayDescriptions = true;

    // A style sheet's file name such as "blue.css", or empty for none.
    QString styleSheet;

    // Values for a one-line box that were longer than the longest value
    // allowed, by option ("--project") with their lengths. Each such setting
    // holds the text of an option that is absent.
    QList<std::pair<QString, qsizetype>> refusedValues;
};

// The last line that names the Scrivlet, in any case, or the empty text.
QString toolLine(const QStringList &lines);

// Reads the settings from a configuration file's lines, that is from their
// tool line. Relative input folders are taken to lie in the application folder.
ConfigurationSettings readConfiguration(QStringList lines, const QString &applicationFolder);
// The same from the tool line alone, which stays the caller's. A value for a
// one-line box longer than `longestValue` is refused: no run could take it,
// and a box would lay out all of it on every paint.
ConfigurationSettings readToolLine(const QString &line, const QString &applicationFolder,
                                   qsizetype longestValue = std::numeric_limits<qsizetype>::max());

// The style-sheet entry that a style sheet's file name selects: the last entry
// whose text with ".css" equals it, in any case; -1 when none does.
int styleSheetEntryFor(const QStringList &entries, const QString &styleSheet);
