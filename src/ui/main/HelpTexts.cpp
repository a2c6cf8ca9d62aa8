/*
 * Maps a settings control's object name to the help text shown for it. Four names get a text built
 * on each call from the project name or the application folder passed in. Every other name is
 * looked up in a fixed table, which is built once on first use. A name the table lacks yields an
 * empty string, which callers read as no help.
 */
#include "ui/main/HelpTexts.h"

#include <QHash>

namespace {

// Carriage return plus line feed. It is placed between the two parts of the multi-part texts
// below, so each of those texts breaks at that point.
const QString LineBreak = QStringLiteral("\r\n");

// Hands back a reference to a function-local static, so the table is built only on the first call
// and no caller gets a copy of it. The language makes that first initialisation thread-safe.
const QHash<QString, QString> &fixedTexts()
{
    // Keys must match the controls' object names exactly, case included. A name spelled
    // differently finds nothing, and its control shows no help.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("txtProjectName"), QStringLiteral("Specifies a name for the project.")},
        {QStringLiteral("ListInputFolders"),
         QStringLiteral("Specifies the input folders where the ASP source code files are located")},
        {QStringLiteral("txtOutputFolder"),
         QStringLiteral("Output folder where the report should be placed")},
        {QStringLiteral("txtObjectFolder"),
         QStringLiteral("Path containing the Visual Basic 6.0 files that are to be documented.") +
             LineBreak +
             QStringLiteral("Use a vertical bar to specify more than one input folder (useful if "
                            "your source code files are in separate locations)")},
        {QStringLiteral("txtMustHave"),
         QStringLiteral("Filename or path to each file being documented must contain this "
                        "regular expression.")},
        {QStringLiteral("txtMustNotHave"),
         QStringLiteral("Filename or path to each file being documented must not contain this "
                        "regular expression.")},
        {QStringLiteral("txtRootFolder"),
         QStringLiteral("The root folder of the website (usually C:\\Inetpub\\wwwroot or "
                        "D:\\Inetpub\\wwwroot). This configuration option is only required if "
                        "virtual include files are used in the project and the website is not "
                        "in a sub-folder of a folder called 'wwwroot'")},
        {QStringLiteral("txtHHCLocation"),
         QStringLiteral("Filename and path for the HTML Help compiler supplied with the HTML "
                        "Help Workshop (hhc.exe). This will only need to be modified if it "
                        "isn't in the folder C:\\Program Files\\HTML Help Workshop. Note that "
                        "the short filename must be used")},
        {QStringLiteral("ListDatabases"),
         QStringLiteral("Lists the Microsoft Access, SQL Server and MySQL databases associated "
                        "with the project")},
        {QStringLiteral("chkVerboseMode"),
         QStringLiteral("Verbose mode outputs script status to console.")},
        {QStringLiteral("chkParseIncludeFiles"),
         QStringLiteral("If checked the Scrivlet will parse include files of type 'file' "
                        "('virtual' include files are not yet supported)")},
        {QStringLiteral("CheckGuessStoredProcedureCalls"),
         QStringLiteral("If checked the Scrivlet will attempt to guess where stored procedures "
                        "are called from in code")},
        {QStringLiteral("chkColorCoding"),
         QStringLiteral("Specifies whether the source code of ASP pages and SQL stored "
                        "procedures should by color coded and syntax highlighted.")},
        {QStringLiteral("chkLineNumbering"),
         QStringLiteral("Whether the source code pages should display line numbers.")},
        {QStringLiteral("chkDisplayDescriptions"),
         QStringLiteral("If checked this option allows comments associated with ASP Function "
                        "and Subroutines to appear in the documentation.")},
        {QStringLiteral("CheckExtras"),
         QStringLiteral("If checked the Scrivlet will create the optional Extras report")},
        {QStringLiteral("optVBScript"),
         QStringLiteral("Since it is possible to set the default ASP language in IIS,") +
             LineBreak +
             QStringLiteral("the Scrivlet may not be able to determine the default language for "
                            "pages. This option can, therefore, be used to specify the default "
                            "language as VBScript.")},
        {QStringLiteral("optJScript"),
         QStringLiteral("Since it is possible to set the default ASP language in IIS,") +
             LineBreak +
             QStringLiteral("the Scrivlet may not be able to determine the default language for "
                            "pages. This option can, therefore, be used to specify the default "
                            "language as JScript.")},
        {QStringLiteral("optColorCodeEntities"),
         QStringLiteral("Whether entities in the source code should be color coded.")},
        {QStringLiteral("optHyperlinkEntities"),
         QStringLiteral("Whether entities in the source code should be hyperlinked.")},
    };
    return texts;
}

} // namespace

namespace HelpTexts {

// The four names whose texts depend on the arguments are checked before the table, and the table
// holds none of them. For example, controlName "chkHTMLHelpOutput" with projectName "Site" gives
// "Whether the output should be compiled in HTML Help format (using the filename Site.chm)." An
// empty projectName leaves just ".chm" in the text.
QString forControl(const QString &controlName, const QString &projectName,
                   const QString &applicationFolder)
{
    if (controlName == QLatin1String("chkHTMLHelpOutput"))
        return QStringLiteral("Whether the output should be compiled in HTML Help format (using "
                              "the filename ") +
               projectName + QStringLiteral(".chm).");
    if (controlName == QLatin1String("chkTextOutput"))
        return QStringLiteral("Whether the report should be exported as plain text format (using "
                              "the filename ") +
               projectName + QStringLiteral(".txt).");
    // applicationFolder is used as given, and a backslash is always added before the program's
    // file name. A folder "/opt/app" gives "/opt/app\Scrivlet.exe", and a folder ending in a
    // separator gets two of them.
    if (controlName == QLatin1String("optExe"))
        return QStringLiteral("Run the Scrivlet using the Executable version (") +
               applicationFolder + QStringLiteral("\\Scrivlet.exe)");
    if (controlName == QLatin1String("optPerl"))
        return QStringLiteral("Run the Scrivlet using the Perl script version (") +
               applicationFolder + QStringLiteral("\\Scrivlet.pl)");
    // Every other name, the empty one included, falls to the table. QHash::value returns a
    // default-constructed QString for a missing key, so an unknown control gets an empty text
    // rather than an error.
    return fixedTexts().value(controlName);
}

} // namespace HelpTexts
