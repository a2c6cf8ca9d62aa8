#pragma once

#include <QString>

// Where a run of the Scrivlet leaves its log: always joined with a forward
// slash, whatever form the output folder has.
QString RunLogPath(const QString &outputFolder, const QString &projectName);
