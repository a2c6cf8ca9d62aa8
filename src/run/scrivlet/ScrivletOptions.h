#pragma once

#include <QString>
#include <QStringList>

// The options of the configurator's command line, as the
// Scrivlet receives them: already split into arguments, quotes removed.
struct ScrivletOptions
{
    QStringList inputFolders;
    QString outputFolder;
    bool hasOutputFolder = false;
    QString projectName = QStringLiteral("Project1");
    QString webRoot;
    QString databases;
    QString databaseTypes;
    QString connectionStrings;
    QString objectFolder;
    QString htmlHelpProgram;
    QString mustHave;
    QString mustNotHave;
    QString defaultLanguage = QStringLiteral("VBScript");
    QString styleSheet;

    bool useIncludes = false;
    bool guessStoredProcedures = false;
    bool colourCoding = false;
    bool lineNumbers = false;
    bool colourCodeEntities = false;
    bool hyperlinkEntities = false;
    bool displayDescriptions = true;
    bool verbose = false;
    bool htmlHelp = false;
    bool textOutput = false;
    bool extras = false;

    // Arguments that were not understood; the run goes on without them.
    QStringList ignored;

    static ScrivletOptions parse(const QStringList &arguments);
};
