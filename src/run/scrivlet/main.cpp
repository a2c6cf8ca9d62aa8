// The reference Scrivlet: documents the VBScript and JScript procedures of an ASP
// site, taking the configurator's command line and writing the run log it reads.

#include "ReportWriter.h"
#include "RunLog.h"
#include "ScrivletOptions.h"
#include "SourceScanner.h"
#include "run/PathPatterns.h"
#include "run/ScrivletPaths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {

// BadCommandLine covers a missing --o and an invalid pattern; RunFailed covers an output folder,
// log, input folder or report that cannot be made or found.
enum ExitCode { Success = 0, RunFailed = 1, BadCommandLine = 2 };

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// counted(1, "file") gives "1 file", while 0 and 3 give "0 files" and "3 files", since only a
// count of exactly one drops the s.
QString counted(qint64 count, const QString &noun)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(noun,
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

// Names a path as the command line gave it, and as mapped when that differs.
QString described(const QString &given, const QString &local)
{
    // With given "site" and local "/home/u/site" this gives "site (/home/u/site)"; equal paths
    // appear once.
    return given == local ? given : QStringLiteral("%1 (%2)").arg(given, local);
}

void noteUnsupported(const ScrivletOptions &options, RunLog &log)
{
    // Each note only informs: these options are parsed but drive nothing in this run, which goes
    // on.
    for (const QString &argument : options.ignored)
        log.note(QStringLiteral("Ignoring unknown argument %1").arg(argument));
    if (options.htmlHelp)
        log.note(QStringLiteral("HTML Help output is not supported here; no .chm is compiled."));
    if (!options.databases.isEmpty())
        log.note(QStringLiteral("Databases are not documented here: %1").arg(options.databases));
    if (!options.objectFolder.isEmpty())
        log.note(
            QStringLiteral("COM objects are not documented here: %1").arg(options.objectFolder));
}

bool checkPattern(const QString &option, const QString &pattern, RunLog &log)
{
    const PatternError error = patternError(pattern);
    if (!error.failed)
        return true;
    log.error(QStringLiteral("The --%1 pattern %2 is not a valid regular expression: %3")
                  .arg(option, pattern, error.message));
    return false;
}

// Copies the chosen style sheet from the Scrivlet's own folder, where the
// configurator offers them from, so that the page finds it beside itself.
void copyStyleSheet(const QString &name, const QString &outputFolder, RunLog &log)
{
    // The source is looked up by file name in the executable's folder, not where --css pointed.
    const QString source = QCoreApplication::applicationDirPath() + u'/' + name;
    const QString target = outputFolder + u'/' + name;
    if (!QFileInfo::exists(source)) {
        log.note(QStringLiteral("Style sheet %1 not found beside the Scrivlet; linked as it is.")
                     .arg(name));
        return;
    }
    // When the output folder is the Scrivlet's own folder both paths name one file, and the
    // removal below would delete the only copy.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return;
    // QFile::copy will not overwrite an existing file, so an older copy is removed first; a failed
    // copy is only a warning.
    QFile::remove(target);
    if (QFile::copy(source, target))
        log.note(QStringLiteral("Copied style sheet %1").arg(name));
    else
        log.note(QStringLiteral("Warning: could not copy style sheet %1 to %2").arg(name, target));
}

int run(const ScrivletOptions &options, RunLog &log, const QElapsedTimer &timer)
{
    if (!options.hasOutputFolder || options.outputFolder.trimmed().isEmpty()) {
        // The log is not open yet, so this and the next error reach stderr alone.
        log.error(QStringLiteral("No output folder given: use --o=<folder>."));
        return BadCommandLine;
    }
    const QString output = toLocalPath(options.outputFolder);
    // The log file goes in the output folder, so the folder must exist before the log opens.
    if (!QDir().mkpath(output) || !QFileInfo(output).isDir()) {
        log.error(QStringLiteral("Cannot create the output folder %1.")
                      .arg(described(options.outputFolder, output)));
        return RunFailed;
    }
    // The log, page and text report share one base: project Site in /out gives /out/Site.log,
    // /out/Site.html and /out/Site.txt.
    const QString base = output + u'/' + options.projectName;
    QString error;
    if (!log.open(base + QStringLiteral(".log"), &error)) {
        log.error(error);
        return RunFailed;
    }

    log.note(
        QStringLiteral("Scrivlet %1 (reference version)").arg(QStringLiteral(SCRIVLET_VERSION)));
    log.note(QStringLiteral("Project %1, started at %2").arg(options.projectName, now()));
    log.note(QStringLiteral("Output folder %1").arg(output));
    noteUnsupported(options, log);

    // Patterns are checked after the log opens so the failure is recorded there; the first invalid
    // one stops the run before any folder is walked.
    if (!checkPattern(QStringLiteral("musthave"), options.mustHave, log) ||
        !checkPattern(QStringLiteral("mustnothave"), options.mustNotHave, log))
        return BadCommandLine;

    ScriptLanguage language = DeclarationParser::languageFromName(options.defaultLanguage);
    if (language == ScriptLanguage::None) {
        log.note(QStringLiteral("Unknown default language %1; using VBScript.")
                     .arg(options.defaultLanguage));
        language = ScriptLanguage::VBScript;
    }

    // Every folder is checked before any is read, so a typing error costs no time.
    QList<ScannedFolder> folders;
    for (const QString &given : options.inputFolders) {
        ScannedFolder folder{given, toLocalPath(given), {}};
        // One missing folder ends the run before any scanning, even when the others exist.
        if (!QFileInfo(folder.localPath).isDir()) {
            log.error(QStringLiteral("The input folder %1 cannot be found.")
                          .arg(described(given, folder.localPath)));
            return RunFailed;
        }
        folders << folder;
    }
    // No folders is not an error: an empty page is still written.
    if (folders.isEmpty())
        log.note(QStringLiteral("No input folders given; the documentation lists no files."));

    const SourceScanner scanner(PathPatterns(options.mustHave, options.mustNotHave),
                                DeclarationParser(language));
    qint64 fileCount = 0;
    qint64 skippedCount = 0;
    for (ScannedFolder &folder : folders) {
        log.note(QStringLiteral("Scanning %1").arg(folder.localPath));
        QStringList skipped;
        const QStringList paths = scanner.findFiles(folder.localPath, &skipped);
        for (const QString &path : skipped)
            log.note(QStringLiteral("Skipped %1: the folder cannot be read.").arg(path));
        skippedCount += skipped.size();
        for (const QString &path : paths) {
            QString readError;
            ScannedFile file = scanner.scanFile(folder.localPath, path, &readError);
            // An unreadable file is left out of both the report and the file count, and the run
            // goes on.
            if (!readError.isEmpty()) {
                log.note(QStringLiteral("Warning: %1").arg(readError));
                continue;
            }
            log.note(QStringLiteral("  %1: %2")
                         .arg(file.relativePath, counted(file.source.declarations.size(),
                                                         QStringLiteral("declaration"))));
            folder.files << file;
            ++fileCount;
        }
    }
    // For example "3 files read, 1 folder skipped as unreadable."
    log.note(QStringLiteral("%1 read, %2 skipped as unreadable.")
                 .arg(counted(fileCount, QStringLiteral("file")),
                      counted(skippedCount, QStringLiteral("folder"))));

    QString styleSheet;
    if (!options.styleSheet.isEmpty())
        styleSheet = QFileInfo(toLocalPath(options.styleSheet)).fileName();
    const ReportWriter writer(ReportSettings{options.projectName, styleSheet,
                                             options.displayDescriptions, options.lineNumbers,
                                             options.useIncludes});

    // The page is always written; a failure here ends the run before the text report or style
    // sheet.
    if (!ReportWriter::writeFile(base + QStringLiteral(".html"), writer.html(folders), &error)) {
        log.error(error);
        return RunFailed;
    }
    log.note(QStringLiteral("Wrote %1.html").arg(base));
    if (options.textOutput) {
        if (!ReportWriter::writeFile(base + QStringLiteral(".txt"), writer.text(folders), &error)) {
            log.error(error);
            return RunFailed;
        }
        log.note(QStringLiteral("Wrote %1.txt").arg(base));
    }
    // The style sheet is copied last, and a failed copy still lets the run succeed.
    if (!styleSheet.isEmpty())
        copyStyleSheet(styleSheet, output, log);

    // Whole seconds, rounded down: 1999 ms is reported as "took 1 second." and 400 ms as "took 0
    // seconds."
    const qint64 seconds = timer.elapsed() / 1000;
    log.note(QStringLiteral("DOCUMENTATION GENERATION COMPLETE"));
    // The configurator reads the duration between "took " and the full stop.
    log.note(QStringLiteral("Documentation generation took %1.")
                 .arg(counted(seconds, QStringLiteral("second"))));
    log.note(QStringLiteral("Finished at %1").arg(now()));
    return Success;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QElapsedTimer timer;
    // Started before parsing, so the reported duration covers the whole run.
    timer.start();

    // mid(1) drops the program's own path, which would otherwise land in ignored.
    const ScrivletOptions options = ScrivletOptions::parse(QCoreApplication::arguments().mid(1));
    // Verbose echoing is known from the start, but the log file itself opens only inside run.
    RunLog log(options.verbose);
    return run(options, log, timer);
}
