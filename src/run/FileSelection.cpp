#include "run/FileSelection.h"

#include "platform/FolderEntries.h"
#include "run/ScrivletPaths.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

namespace {

// A batch goes out when it holds this many names or is this old, so that the
// receiver takes small bites and sees progress often.
constexpr qsizetype BatchNames = 2048;
constexpr qint64 BatchMs = 40;
// The first batch goes out as soon as anything is found.
constexpr qint64 FirstBatchMs = 0;

class Walker
{
public:
    Walker(const PathPatterns &patterns, const std::atomic_bool &cancelled,
           const std::function<void(FileSelectionBatch &&)> &deliver)
        : m_patterns(patterns)
        , m_cancelled(cancelled)
        , m_deliver(deliver)
    {
        m_clock.start();
    }

    void walk(int index, const SelectedFolder &folder)
    {
        m_batch = FileSelectionBatch();
        m_batch.folder = index;
        // The Scrivlet refuses a run whose input folder is not a folder.
        if (QFileInfo(folder.path).isDir())
            walkEntries(folder.path, readFolderEntries(folder.path));
        else
            m_batch.missing = true;
        if (m_cancelled)
            return;
        m_batch.folderDone = true;
        send();
    }

private:
    void walkEntries(const QString &folder, Result<QList<FolderEntry>> listing)
    {
        if (!listing.isOk()) {
            m_batch.unreadable.append(UnreadableFolder{folder, listing.status.description()});
            sendIfDue();
            return;
        }
        QList<FolderEntry> &entries = listing.value;
        std::sort(entries.begin(), entries.end(), [](const FolderEntry &a, const FolderEntry &b) {
            const int order = a.name.compare(b.name, Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a.name < b.name;
        });
        const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
        for (const FolderEntry &entry : entries) {
            if (m_cancelled)
                return;
            if (entry.kind == FolderEntry::Kind::Folder) {
                const QString path = prefix + entry.name;
                walkEntries(path, readFolderEntries(path));
            } else if (entry.kind == FolderEntry::Kind::File) {
                judge(prefix + entry.name);
            }
        }
    }

    void judge(const QString &path)
    {
        ++m_batch.files;
        switch (m_patterns.verdict(path)) {
        case PathPatterns::Verdict::Kept:
            ++m_batch.contained;
            m_batch.kept.append(path);
            break;
        case PathPatterns::Verdict::Excluded:
            ++m_batch.contained;
            ++m_batch.excluded;
            m_batch.dropped.append(DroppedFile{path, PathPatterns::Verdict::Excluded,
                                               m_patterns.excludingMatch(path)});
            break;
        case PathPatterns::Verdict::NotContained:
            m_batch.dropped.append(DroppedFile{path, PathPatterns::Verdict::NotContained, {}});
            break;
        }
        sendIfDue();
    }

    void sendIfDue()
    {
        const qsizetype names = m_batch.kept.size() + m_batch.dropped.size();
        if (names >= BatchNames || m_clock.elapsed() >= (m_sentAny ? BatchMs : FirstBatchMs))
            send();
    }

    void send()
    {
        const int folder = m_batch.folder;
        m_deliver(std::move(m_batch));
        m_batch = FileSelectionBatch();
        m_batch.folder = folder;
        m_sentAny = true;
        m_clock.restart();
    }

    const PathPatterns &m_patterns;
    const std::atomic_bool &m_cancelled;
    const std::function<void(FileSelectionBatch &&)> &m_deliver;
    FileSelectionBatch m_batch;
    QElapsedTimer m_clock;
    bool m_sentAny = false;
};

} // namespace

QList<SelectedFolder> scrivletInputFolders(const QStringList &listed)
{
    QStringList given;
    for (QString folder : listed) {
        if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
            folder.chop(1);
        given << splitInputFolders(folder);
    }
    QList<SelectedFolder> folders;
    for (const QString &folder : given)
        folders.append(SelectedFolder{folder, toLocalPath(folder)});
    return folders;
}

void walkFileSelection(const QList<SelectedFolder> &folders, const PathPatterns &patterns,
                       const std::atomic_bool &cancelled,
                       const std::function<void(FileSelectionBatch &&)> &deliver)
{
    Walker walker(patterns, cancelled, deliver);
    for (int index = 0; index < folders.size() && !cancelled; ++index)
        walker.walk(index, folders.at(index));
}
