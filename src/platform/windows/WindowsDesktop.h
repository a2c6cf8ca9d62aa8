#pragma once

#include "platform/Desktop.h"

#include <windows.h>

class WindowsDesktop : public Desktop
{
public:
    ~WindowsDesktop() override;
    Status open(const QString &addressOrFolder) override;
    Status showHelp(const QString &helpFile) override;

private:
    // Kept loaded while the program runs: the help window lives in it.
    HMODULE m_helpLibrary = nullptr;
};
