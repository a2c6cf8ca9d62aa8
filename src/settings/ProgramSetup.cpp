/*
 * Prepares the shared globals at program start: setUpProgram sets the GUI log's path in the
 * program folder and creates the log, fills in the product constants, records whether the Perl
 * script is present, and only then stores the application folder.
 */
#include "settings/ProgramSetup.h"

#include "common/Globals.h"
#include "diagnostics/ErrorReporter.h"
#include "platform/Platform.h"

namespace {

// The maker's web site; only the paths and query keys below are fixed.
const QString MakerSite = QStringLiteral("https://www.example.com");

} // namespace

void setProductConstants()
{
    Globals &shared = globals();
    shared.ProductTitle = QStringLiteral("Scrivlet");
    shared.ProductVersion = QStringLiteral("8.2");
    shared.ProductCode = QStringLiteral("Scrivlet");
    shared.ProductPageUrl = MakerSite + QStringLiteral("/w/Products.Scrivlet.asp");
    // Built after the code and version above, because both are carried in its query.
    shared.UpdateCheckUrl = MakerSite + QStringLiteral("/w/Upgrades.asp?Code=") +
                            shared.ProductCode + QStringLiteral("&Version=") +
                            shared.ProductVersion;
}

bool perlScriptExists()
{
    // Asks the platform afresh: the application folder is not known yet.
    FileSystem &files = Platform::fileSystem();
    const Result<bool> probe =
        files.probeFile(files.programFolder() + QStringLiteral("/Scrivlet.pl"));
    // A failed probe returns before its value is read, so only a probe that succeeds and answers
    // false counts the script as missing.
    return !probe.isOk() || probe.value;
}

void setUpProgram()
{
    Globals &shared = globals();
    FileSystem &files = Platform::fileSystem();
    shared.GuiLogPath = files.programFolder() + QStringLiteral("/GUI.log");
    CreateGUILogFile(shared.GuiLogPath, QString());
    setProductConstants();
    shared.PerlScriptPresent = perlScriptExists();
    shared.ApplicationFolder = files.programFolder();
}
