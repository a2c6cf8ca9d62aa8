/*
 * Builds the style-sheet list's entries from the file names in a folder, which is listed under its
 * own error context.
 */
#include "settings/StyleSheetEntries.h"

#include "diagnostics/ErrorContext.h"
#include "platform/Platform.h"

QStringList styleSheetEntries(const QStringList &fileNames)
{
    const QString extension = QStringLiteral(".css");
    QStringList entries;
    for (const QString &fileName : fileNames) {
        QString lower = fileName.toLower();
        // A name that is just ".css" is skipped, as it would leave an empty entry; "Blue.CSS"
        // passes and becomes "blue".
        if (!lower.endsWith(extension) || lower == extension)
            continue;
        entries << lower.remove(extension);
    }
    return entries;
}

QStringList styleSheetEntriesOf(const QString &folder)
{
    ErrorContext context(QStringLiteral("Module1"), QStringLiteral("PopulateCSSDropDownList"),
                         QStringLiteral("Populating CSS Drop Down List"));
    return styleSheetEntries(context.value(Platform::fileSystem().listFiles(folder)));
}
