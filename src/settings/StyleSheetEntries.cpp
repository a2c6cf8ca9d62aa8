#include "settings/StyleSheetEntries.h"

QStringList styleSheetEntries(const QStringList &fileNames)
{
    const QString extension = QStringLiteral(".css");
    QStringList entries;
    for (const QString &fileName : fileNames) {
        QString lower = fileName.toLower();
        if (!lower.endsWith(extension) || lower == extension)
            continue;
        entries << lower.remove(extension);
    }
    return entries;
}
