/*
 * Turns scanned folders and their parsed files into a documentation report, as an HTML page or as
 * plain text, and writes a report to disk. Both forms walk folders, then files, then declarations,
 * in the order given. The settings copied at construction decide whether includes, line numbers
 * and descriptions appear. html escapes every text that comes from the settings or the scanned
 * files, while text writes it unchanged.
 */
#include "ReportWriter.h"

#include <QDateTime>
#include <QSaveFile>

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

int declarationCount(const QList<ScannedFolder> &folders)
{
    int count = 0;
    for (const ScannedFolder &folder : folders) {
        for (const ScannedFile &file : folder.files)
            count += int(file.source.declarations.size());
    }
    return count;
}

int fileCount(const QList<ScannedFolder> &folders)
{
    int count = 0;
    for (const ScannedFolder &folder : folders)
        count += int(folder.files.size());
    return count;
}

// Reads the clock on each call, so html and text made one after the other can show different
// times; the time is local, as yyyy-MM-dd hh:mm:ss.
QString summary(const QList<ScannedFolder> &folders)
{
    return QStringLiteral("%1 files, %2 declarations, generated %3.")
        .arg(fileCount(folders))
        .arg(declarationCount(folders))
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

} // namespace

ReportWriter::ReportWriter(const ReportSettings &settings)
    : m_settings(settings)
{}

QString ReportWriter::html(const QList<ScannedFolder> &folders) const
{
    QString out;
    // Escaped once and used both in the title and in the h1 heading.
    const QString title = escaped(m_settings.projectName);
    out +=
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
    out += QStringLiteral("<title>%1 - Scrivlet documentation</title>\n").arg(title);
    // The style sheet link is added only when a path is set, and the path goes into href as given,
    // only escaped.
    if (!m_settings.styleSheet.isEmpty()) {
        out += QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">\n")
                   .arg(escaped(m_settings.styleSheet));
    }
    out += QStringLiteral("</head>\n<body>\n<h1>%1</h1>\n<p>%2</p>\n")
               .arg(title, escaped(summary(folders)));

    // Counts files across all folders, so the ids run file1, file2, ... through the whole page and
    // stay unique even when two folders hold files with the same relative path.
    int anchor = 0;
    for (const ScannedFolder &folder : folders) {
        out += QStringLiteral("<h2>%1</h2>\n").arg(escaped(folder.givenPath));
        if (folder.files.isEmpty())
            out += QStringLiteral("<p>No files selected.</p>\n");
        for (const ScannedFile &file : folder.files) {
            out += QStringLiteral("<h3 id=\"file%1\">%2</h3>\n")
                       .arg(++anchor)
                       .arg(escaped(file.relativePath));
            if (m_settings.listIncludes && !file.source.includes.isEmpty()) {
                out += QStringLiteral("<p>Includes: %1</p>\n")
                           .arg(escaped(file.source.includes.join(QStringLiteral(", "))));
            }
            // A file without declarations gets a line saying so instead of an empty list.
            if (file.source.declarations.isEmpty()) {
                out += QStringLiteral("<p>No declarations.</p>\n");
                continue;
            }
            out += QStringLiteral("<dl>\n");
            for (const Declaration &declaration : file.source.declarations) {
                out += QStringLiteral("<dt><code>%1</code> <small>%2 %3%4</small></dt>\n")
                           .arg(escaped(declaration.signature),
                                DeclarationParser::languageName(declaration.language),
                                escaped(declaration.kind),
                                m_settings.lineNumbers
                                    ? QStringLiteral(", line %1").arg(declaration.line)
                                    : QString());
                // Description lines are escaped one by one and joined with <br>, so each comment
                // line stays its own line in a browser.
                if (m_settings.displayDescriptions && !declaration.description.isEmpty()) {
                    QStringList lines;
                    for (const QString &line : declaration.description)
                        lines << escaped(line);
                    out +=
                        QStringLiteral("<dd>%1</dd>\n").arg(lines.join(QStringLiteral("<br>\n")));
                }
            }
            out += QStringLiteral("</dl>\n");
        }
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

QString ReportWriter::text(const QList<ScannedFolder> &folders) const
{
    QStringList lines;
    lines << m_settings.projectName << summary(folders);
    for (const ScannedFolder &folder : folders) {
        // Each empty string becomes a blank line before a folder or file; files indent two spaces,
        // declarations four and description lines eight.
        lines << QString() << QStringLiteral("Folder %1").arg(folder.givenPath);
        for (const ScannedFile &file : folder.files) {
            lines << QString() << QStringLiteral("  %1").arg(file.relativePath);
            if (m_settings.listIncludes && !file.source.includes.isEmpty())
                lines << QStringLiteral("    Includes: %1")
                             .arg(file.source.includes.join(QStringLiteral(", ")));
            // Unlike html, a file without declarations gets no line saying so.
            for (const Declaration &declaration : file.source.declarations) {
                QString line = QStringLiteral("    %1").arg(declaration.signature);
                if (m_settings.lineNumbers)
                    line += QStringLiteral("  (line %1)").arg(declaration.line);
                lines << line;
                if (m_settings.displayDescriptions) {
                    for (const QString &description : declaration.description)
                        lines << QStringLiteral("        %1").arg(description);
                }
            }
        }
    }
    // Lines are joined with CRLF, and one more CRLF ends the last line.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool ReportWriter::writeFile(const QString &path, const QString &content, QString *error)
{
    // QSaveFile writes a temporary file and replaces path only on commit, so a failed write leaves
    // an existing report in place; on failure error must point to a string, which gets the path
    // and Qt's reason.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.toUtf8()) < 0 || !file.commit()) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
