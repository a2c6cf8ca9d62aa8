#pragma once

#include "diagnostics/ErrorContext.h"
#include "settings/ConfigurationReader.h"
#include "settings/ProjectSettings.h"

#include <QStringList>

// The lines of a configuration file. A file that cannot be opened is reported
// once and has none; a failed read keeps the lines read before it.
QStringList readConfigurationLines(const QString &fileName, ErrorContext &context,
                                   bool *opened = nullptr);

// Reports each value that was left out for its length.
void reportRefusedValues(const ConfigurationSettings &settings, ErrorContext &context);

// Record numbers are 16-bit; a list that runs past them is cut there, with
// one report rather than one for every entry.
void limitToRecordNumbers(QList<CompactText> &entries, ErrorContext &context);

// The settings that a window fresh from its start holds once it has loaded
// these, with the style-sheet list's entries after its "none" entry.
ProjectSettings loadedProjectSettings(ConfigurationSettings read, const QString &applicationFolder,
                                      const QStringList &styleSheets, ErrorContext &context);

// Reads a configuration file, with the reports of File, Load, into the
// settings of a window fresh from its start. `opened` tells whether the file
// could be opened; one that cannot reads as having no lines.
ProjectSettings loadProjectSettings(const QString &fileName, const QString &applicationFolder,
                                    bool *opened = nullptr);
