#pragma once

#include "SourceScanner.h"

#include <QList>
#include <QString>

struct ReportSettings
{
    QString projectName;
    QString styleSheet; // a file name beside the report, or empty
    bool displayDescriptions = true;
    bool lineNumbers = false;
    bool listIncludes = false;
};

// Turns the scanned folders into the HTML page and the plain-text report.
class ReportWriter
{
public:
    explicit ReportWriter(const ReportSettings &settings);

    QString html(const QList<ScannedFolder> &folders) const;
    QString text(const QList<ScannedFolder> &folders) const;

    // Writes content as UTF-8; on failure sets error and returns false.
    static bool writeFile(const QString &path, const QString &content, QString *error);

private:
    ReportSettings m_settings;
};
