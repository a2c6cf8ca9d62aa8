/*
 * Opens addresses, folders and help files through the desktop's programs.
 */
#pragma once

#include "platform/Desktop.h"

class PosixDesktop : public Desktop
{
public:
    Status open(const QString &addressOrFolder) override;
    Status showHelp(const QString &helpFile) override;
};
