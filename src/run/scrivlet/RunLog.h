#pragma once

#include <QFile>
#include <QString>

// The run log that the configurator reads back: written line by
// line as the run goes, so that a log read mid-run shows how far it got.
class RunLog
{
public:
    explicit RunLog(bool verbose);

    bool open(const QString &path, QString *error);

    void note(const QString &line);  // the log, and stdout in verbose mode
    void error(const QString &line); // the log and stderr

private:
    void write(const QString &line);

    QFile m_file;
    bool m_verbose;
};
