#pragma once

#include <QString>

// Reads a configuration file into the main window's settings and the database
// records, then composes the command line again.
void ParseConfigurationFile(const QString &FileName);
