#pragma once

#include <QStringList>

// The style-sheet list's first entry, which stands for no style sheet.
inline const QString NoStyleSheetEntry = QStringLiteral("------------------none------------------");

// The style-sheet entries for a folder's files, in the listing's order: one for
// each file whose name ends in ".css" (any case), the name in lower case with
// every ".css" taken out. Two files may give the same entry.
QStringList styleSheetEntries(const QStringList &fileNames);

// The entries for the style sheets of a folder, as the style-sheet list shows
// them after its "none" entry; a folder that cannot be listed is reported
// and gives none.
QStringList styleSheetEntriesOf(const QString &folder);
