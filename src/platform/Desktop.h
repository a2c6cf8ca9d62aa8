#pragma once

#include "platform/Status.h"

// What the desktop opens on the program's behalf: addresses, folders and the
// compiled help.
class Desktop
{
public:
    virtual ~Desktop() = default;
    virtual Status open(const QString &addressOrFolder) = 0;
    virtual Status showHelp(const QString &helpFile) = 0;
};
