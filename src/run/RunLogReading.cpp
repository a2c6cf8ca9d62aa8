/*
 * Reads a run log in pieces through RunLogSource and feeds each piece to a status scanner,
 * reporting a failed open or read in the log-reading context.
 */
#include "run/RunLogReading.h"

#include "run/RunLogSource.h"

namespace {

// Asks for 1,048,576 file bytes per piece.
const qsizetype PieceBytes = 1 << 20;

} // namespace

ErrorContext runLogReadingContext(const QString &path)
{
    return ErrorContext(QStringLiteral("Module1"), QStringLiteral("GetFileContents"),
                        QStringLiteral("Getting Contents of File"),
                        QStringLiteral("FileName As String"), path + QLatin1String(", N/A"));
}

RunLogStatus::Scanner readRunLogStatus(const QString &path)
{
    ErrorContext context = runLogReadingContext(path);
    RunLogSource source(path);
    RunLogStatus::Scanner status;
    if (!context.check(source.openStatus()))
        return status;
    while (!source.atEnd()) {
        const QString piece = source.next(PieceBytes);
        // The pieces already scanned were decoded as UTF-8 and are void, so the scan starts over
        // on the Windows-1252 text.
        if (source.takeRestart())
            status = RunLogStatus::Scanner();
        // A failed read gives an empty scanner, whose status line says unknown.
        if (!context.check(source.readStatus()))
            return RunLogStatus::Scanner();
        status.add(piece);
    }
    return status;
}
