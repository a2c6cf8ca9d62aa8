/*
 * Keeps each walk batch as a chunk that records where its rows start in two numberings: all rows,
 * and only the kept files and unreadable folders. A row is mapped to its chunk by binary search
 * over those starts. Appending inserts rows only at the end. Toggling the dropped files resets the
 * model, because every later row index shifts.
 */
#include "run/SelectedFileModel.h"

#include <algorithm>

void SelectedFileModel::clear()
{
    beginResetModel();
    m_chunks.clear();
    m_allRows = 0;
    m_keptRows = 0;
    endResetModel();
}

void SelectedFileModel::append(const FileSelectionBatch &batch)
{
    // For example, 3 kept, 1 unreadable and 2 dropped give shown 4 and all 6; with 10 rows shown
    // and dropped files hidden, rows 10 to 13 are inserted.
    const int shown = int(batch.kept.size() + batch.unreadable.size());
    const int all = shown + int(batch.dropped.size());
    // An empty batch adds no chunk.
    if (all == 0)
        return;
    const int added = m_showDropped ? all : shown;
    const int first = rows();
    // A batch of only dropped files, while they are hidden, still adds a chunk so both running
    // starts stay right, but it announces no rows.
    if (added > 0)
        beginInsertRows(QModelIndex(), first, first + added - 1);
    m_chunks.append(Chunk{batch, m_allRows, m_keptRows});
    m_allRows += all;
    m_keptRows += shown;
    if (added > 0)
        endInsertRows();
}

void SelectedFileModel::setShowDropped(bool show)
{
    if (show == m_showDropped)
        return;
    beginResetModel();
    m_showDropped = show;
    endResetModel();
}

int SelectedFileModel::rows() const
{
    return m_showDropped ? m_allRows : m_keptRows;
}

QString SelectedFileModel::rowText(int row) const
{
    // The last chunk that starts at or before the row holds it.
    const auto after =
        m_showDropped ? std::upper_bound(m_chunks.begin(), m_chunks.end(), row,
                                         [](int r, const Chunk &c) { return r < c.allStart; })
                      : std::upper_bound(m_chunks.begin(), m_chunks.end(), row,
                                         [](int r, const Chunk &c) { return r < c.keptStart; });
    // The first chunk starts at row 0, so for any row below rows() there is a chunk before the one
    // found. Of chunks sharing a start, the last one wins, which passes over those with no rows in
    // this numbering.
    const Chunk &chunk = *(after - 1);
    return text(chunk, row - (m_showDropped ? chunk.allStart : chunk.keptStart));
}

QString SelectedFileModel::text(const Chunk &chunk, int offset) const
{
    // Within a chunk: the kept files, the folders not read, the dropped files.
    // Each row says in words what it is: a colour alone would not tell everyone.
    const FileSelectionBatch &batch = chunk.batch;
    if (offset < batch.kept.size())
        return batch.path(batch.kept.at(offset));
    offset -= int(batch.kept.size());
    if (offset < batch.unreadable.size()) {
        const UnreadableFolder &folder = batch.unreadable.at(offset);
        return folder.path + QStringLiteral("   (folder not read: %1)").arg(folder.reason);
    }
    offset -= int(batch.unreadable.size());
    const DroppedFile &file = batch.dropped.at(offset);
    const QString path = batch.path(file.file);
    // Any verdict other than NotContained is shown as a Must Not Contain match, quoting the
    // matched span of the path.
    if (file.verdict == PathPatterns::Verdict::NotContained)
        return path + QStringLiteral("   (dropped: Must Contain does not match)");
    return path + QStringLiteral("   (dropped: Must Not Contain matches %1)")
                      .arg(QStringView(path).mid(file.matchStart, file.matchLength));
}
