#pragma once

#include <QString>

// Appends a report to GUI.log and shows it in a modal message box. Never
// passes a failure on; returns when the user has closed the box.
void ReportError(qint32 number, const QString &description, const QString &module,
                 const QString &method, const QString &argumentNames, const QString &argumentValues,
                 const QString &task);

// Creates or replaces the file and writes the body into it unchanged.
void CreateGUILogFile(const QString &LogName, const QString &FileBody);

// Appends the body to an existing file; a missing file is not created.
void AppendToGUILogFile(const QString &LogName, const QString &FileBody);
