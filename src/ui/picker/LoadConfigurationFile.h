#pragma once

#include <QString>

// Loads a configuration file into the main window as File, Load's OK does
// before its last composition, with the same reports, and remembers the file
// among the recent configurations.
void LoadConfigurationFile(const QString &path);

// Whether a file of this name is a configuration file the program loads when
// it is dropped on the window.
bool isConfigurationFileName(const QString &path);
