/*
 * Reads a whole text file through the platform's file system. Open and read failures are reported
 * through an error context named after the procedure.
 */
#include "common/FileContents.h"

#include "diagnostics/ErrorContext.h"
#include "platform/Platform.h"

QString GetFileContents(const QString &FileName)
{
    ErrorContext context(QStringLiteral("Module1"), QStringLiteral("GetFileContents"),
                         QStringLiteral("Getting Contents of File"),
                         QStringLiteral("FileName As String"), FileName + QLatin1String(", N/A"));
    const auto file = Platform::fileSystem().openText(FileName);
    // The read is attempted whatever the open reported. The file is closed only when check
    // accepted the open, and text is returned only when it accepted the read.
    const bool opened = context.check(file->openStatus());
    const Result<QString> contents = file->readAll();
    const bool read = context.check(contents.status);
    if (opened)
        file->close();
    return read ? contents.value : QString();
}
