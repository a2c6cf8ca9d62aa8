#pragma once

#include <QString>

// The program-wide values that several windows and procedures share.
struct Globals
{
    QString ApplicationFolder;
    QString GuiLogPath;
    bool PerlScriptPresent = false;

    QString ProductTitle;
    QString ProductVersion;
    QString ProductCode;
    QString ProductPageUrl;
    QString UpdateCheckUrl;

    QString ConfigurationFileName;
    QString PickerMode;
    QString LastHHCLocation;
    QString DatabaseDialogMode;
};

Globals &globals();
