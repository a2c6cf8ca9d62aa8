/*
 * Adds up the batches of a walk into one tally per input folder and builds the text shown for
 * them. reset must come first: it lays out one empty tally for each folder index, and add drops
 * any batch whose index falls outside that layout. Totals are not stored; each one is summed over
 * the folders when asked. finish changes the total line's opening from "Looking, so far" to
 * "Done".
 */
#include "run/FileSelectionTally.h"

#include <numeric>

namespace {

template <typename Count>
qint64 sum(const QList<FolderTally> &folders, Count count)
{
    // The sum starts from a qint64 zero, so the running total is a 64-bit value whatever the
    // field's type.
    return std::accumulate(folders.begin(), folders.end(), qint64(0),
                           [&](qint64 total, const FolderTally &f) { return total + count(f); });
}

// Only the file count gets a plural: kept 12, files 40, contained 15, excluded 3 give "12 of 40
// files kept (15 contain Must Contain, 3 of them Must Not Contain)".
QString countsSentence(qint64 kept, qint64 files, qint64 contained, qint64 excluded)
{
    return QStringLiteral("%1 of %2 kept (%3 contain Must Contain, %4 of them Must Not Contain)")
        .arg(kept)
        .arg(countOf(files, QStringLiteral("file"), QStringLiteral("files")))
        .arg(contained)
        .arg(excluded);
}

} // namespace

QString countOf(qint64 count, const QString &singular, const QString &plural)
{
    // The singular is used only for exactly 1, so 0 gives "0 files".
    return QString::number(count) + u' ' + (count == 1 ? singular : plural);
}

QString FolderTally::summary() const
{
    // A missing folder shows only this text, whatever its counts hold.
    if (missing)
        return QStringLiteral("cannot be found, so the Scrivlet will not be run");
    QString text = countsSentence(kept(), files, contained, excluded);
    if (!unreadable.isEmpty())
        text += QStringLiteral("; ") +
                countOf(unreadable.size(), QStringLiteral("folder"), QStringLiteral("folders")) +
                QStringLiteral(" cannot be read");
    return text;
}

void FileSelectionTally::reset(const QList<SelectedFolder> &folders)
{
    // The tallies follow the folders' order, so a batch's folder index addresses its tally
    // directly.
    m_folders.clear();
    for (const SelectedFolder &folder : folders) {
        FolderTally tally;
        tally.folder = folder;
        m_folders.append(tally);
    }
    m_finished = false;
}

void FileSelectionTally::add(const FileSelectionBatch &batch)
{
    // A batch outside the current layout is ignored, for instance one that arrives after a reset
    // to fewer folders.
    if (batch.folder < 0 || batch.folder >= m_folders.size())
        return;
    FolderTally &folder = m_folders[batch.folder];
    // The flags are OR-ed, so a later batch without them cannot clear them. The counts are
    // increments and are added.
    folder.missing = folder.missing || batch.missing;
    folder.done = folder.done || batch.folderDone;
    folder.files += batch.files;
    folder.contained += batch.contained;
    folder.excluded += batch.excluded;
    folder.unreadable += batch.unreadable;
}

qint64 FileSelectionTally::files() const
{
    return sum(m_folders, [](const FolderTally &f) { return f.files; });
}

qint64 FileSelectionTally::contained() const
{
    return sum(m_folders, [](const FolderTally &f) { return f.contained; });
}

qint64 FileSelectionTally::excluded() const
{
    return sum(m_folders, [](const FolderTally &f) { return f.excluded; });
}

qint64 FileSelectionTally::unreadable() const
{
    return sum(m_folders, [](const FolderTally &f) { return qint64(f.unreadable.size()); });
}

qint64 FileSelectionTally::missing() const
{
    // This counts input folders that are missing, not files.
    return sum(m_folders, [](const FolderTally &f) { return qint64(f.missing ? 1 : 0); });
}

QString FileSelectionTally::totalLine() const
{
    // With no folders the line says so, with no counts.
    if (m_folders.isEmpty())
        return QStringLiteral("No input folders: a run documents no files.");
    QString line = m_finished ? QStringLiteral("Done: ") : QStringLiteral("Looking, so far: ");
    line += countsSentence(kept(), files(), contained(), excluded());
    line += QStringLiteral(" in ") + countOf(m_folders.size(), QStringLiteral("input folder"),
                                             QStringLiteral("input folders"));
    // Each clause appears only when its count is non-zero, for example "...in 2 input folders; 1
    // folder cannot be read."
    if (const qint64 count = unreadable())
        line += QStringLiteral("; ") +
                countOf(count, QStringLiteral("folder"), QStringLiteral("folders")) +
                QStringLiteral(" cannot be read");
    if (const qint64 count = missing())
        line += QStringLiteral("; ") +
                countOf(count, QStringLiteral("input folder"), QStringLiteral("input folders")) +
                QStringLiteral(" cannot be found");
    return line + u'.';
}
