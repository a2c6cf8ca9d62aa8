/*
 * Each line goes to the open log file with a CRLF ending; note echoes it to stdout only in verbose
 * mode, while error always echoes it to stderr.
 */
#include "RunLog.h"

#include <cstdio>

RunLog::RunLog(bool verbose)
    : m_verbose(verbose)
{}

bool RunLog::open(const QString &path, QString *error)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("Cannot write the run log %1: %2").arg(path, m_file.errorString());
        return false;
    }
    return true;
}

void RunLog::note(const QString &line)
{
    write(line);
    if (m_verbose) {
        std::fputs(qPrintable(line + u'\n'), stdout);
        std::fflush(stdout);
    }
}

void RunLog::error(const QString &line)
{
    write(line);
    std::fputs(qPrintable(QStringLiteral("Scrivlet: ") + line + u'\n'), stderr);
}

void RunLog::write(const QString &line)
{
    // Before open succeeds, or after it fails, lines reach only the console.
    if (!m_file.isOpen())
        return;
    m_file.write((line + QStringLiteral("\r\n")).toUtf8());
    m_file.flush();
}
