#include "ui/help/HelpHandlers.h"

#include "common/Globals.h"
#include "platform/Platform.h"
#include "ui/help/frmAbout.h"
#include "ui/main/Form1.h"

// None of these handlers reports a failure: a missing help file or browser
// leaves the program as it was.

void ShowDocumentation()
{
    Platform::desktop().showHelp(globals().ApplicationFolder + QStringLiteral("\\Scrivlet.chm"));
}

void Form1::MenuUpdateCheck_Click()
{
    Platform::desktop().open(globals().UpdateCheckUrl);
}

void Form1::Documentation_Click()
{
    ShowDocumentation();
}

void Form1::ProductWebsite_Click()
{
    Platform::desktop().open(globals().ProductPageUrl);
}

void Form1::About_Click()
{
    frmAbout::showForm();
}
