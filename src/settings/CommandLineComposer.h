#pragma once

#include "settings/ProjectSettings.h"

#include <QStringList>

struct ComposedCommandLine
{
    // One line; every fragment ends with a space.
    QString text;
};

// The Scrivlet's command line for these settings. Each value is quoted so that
// the C runtime's split gives the Scrivlet exactly that value; a value without
// quotes and without a trailing backslash is written as it is. The line is
// written into the room of `spent`, a text no longer needed, where it has
// room: a long line then reuses memory the process already holds rather than
// fresh pages, which cost as much to touch as the writing.
ComposedCommandLine composeCommandLine(const ProjectSettings &settings, QString spent = QString());

// A folder without its one trailing backslash or slash, if it has one.
QString trimFolder(const QString &folder);
