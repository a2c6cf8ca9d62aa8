#include "run/SelectedFileModel.h"

void SelectedFileModel::clear()
{
    beginResetModel();
    m_all.clear();
    m_kept.clear();
    endResetModel();
}

void SelectedFileModel::append(const FileSelectionBatch &batch)
{
    const qsizetype shown = batch.kept.size() + batch.unreadable.size();
    const qsizetype added = m_showDropped ? shown + batch.dropped.size() : shown;
    const int first = rows();
    if (added > 0)
        beginInsertRows(QModelIndex(), first, first + int(added) - 1);
    // The walk hands kept and dropped files apart; within a batch the kept ones
    // come first, which keeps each view in the order found.
    for (const QString &path : batch.kept) {
        m_kept.append(int(m_all.size()));
        m_all.append(Row{path, Kind::Kept, QString()});
    }
    for (const UnreadableFolder &folder : batch.unreadable) {
        m_kept.append(int(m_all.size()));
        m_all.append(Row{folder.path, Kind::Unreadable, folder.reason});
    }
    for (const DroppedFile &file : batch.dropped) {
        const Kind kind =
            file.verdict == PathPatterns::Verdict::Excluded ? Kind::Excluded : Kind::NotContained;
        m_all.append(Row{file.path, kind, file.matched});
    }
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
    return int(m_showDropped ? m_all.size() : m_kept.size());
}

QString SelectedFileModel::rowText(int row) const
{
    // Each row says in words what it is: a colour alone would not tell everyone.
    const Row &entry = m_showDropped ? m_all.at(row) : m_all.at(m_kept.at(row));
    switch (entry.kind) {
    case Kind::Kept:
        return entry.path;
    case Kind::NotContained:
        return entry.path + QStringLiteral("   (dropped: Must Contain does not match)");
    case Kind::Excluded:
        return entry.path +
               QStringLiteral("   (dropped: Must Not Contain matches %1)").arg(entry.detail);
    case Kind::Unreadable:
        return entry.path + QStringLiteral("   (folder not read: %1)").arg(entry.detail);
    }
    return entry.path;
}
