/*
 * Walks the input folders depth-first on the calling thread, judges each file's path against the
 * patterns, and hands the results to a callback in batches. walkFileSelection makes one Walker for
 * all folders, so its clock and its first-batch flag last the whole walk. walk starts a fresh
 * batch for each input folder. walkEntries sorts each listing with folderOrderLess and recurses
 * into subfolders, and judge records each file and its verdict. sendIfDue and send then ship the
 * batch by size or by age. A batch packs all names into one string that FoundFile offsets point
 * into, and path and keptPaths rebuild full paths from them.
 */
#include "run/FileSelection.h"

#include "platform/FolderEntries.h"
#include "run/ScrivletPaths.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

namespace {

// A batch goes out when it holds this many names or is this old: the receiver
// takes bites that cost it a few milliseconds and shows progress several
// times a second.
constexpr qsizetype BatchNames = 8192;
constexpr qint64 BatchMs = 100;
// The first batch goes out as soon as anything is found.
constexpr qint64 FirstBatchMs = 0;

// The fallback order for names that hold a non-ASCII unit. It sorts case-insensitively, and only a
// tie is settled by plain UTF-16 order: for "a" against "A" the insensitive compare gives 0, and
// 'A' (0x41) sorts before 'a' (0x61), so this returns false.
bool insensitiveThenExact(QStringView a, QStringView b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

class Walker
{
public:
    // The Walker keeps references to all three arguments, so they must outlive it;
    // walkFileSelection's own parameters do. The clock starts here, and with FirstBatchMs at 0 the
    // first sendIfDue call always sends.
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
        // send leaves a batch tagged with the previous folder's index, so each input folder starts
        // over with its own index.
        m_batch = FileSelectionBatch();
        m_batch.folder = index;
        // The Scrivlet refuses a run whose input folder is not a folder.
        if (QFileInfo(folder.path).isDir())
            walkEntries(folder.path, readFolderEntries(folder.path));
        else
            m_batch.missing = true;
        // A cancelled walk sends neither the batch it holds nor folderDone, so the receiver never
        // sees this folder as finished.
        if (m_cancelled)
            return;
        m_batch.folderDone = true;
        send();
    }

private:
    // One call per folder, recursing as deep as the folders go. A listing that cannot be read
    // becomes an UnreadableFolder with the failure's description, and nothing below it is walked.
    // Entries that are neither Folder nor File are skipped.
    void walkEntries(const QString &folder, Result<FolderListing> read)
    {
        if (!read.isOk()) {
            m_batch.unreadable.append(UnreadableFolder{folder, read.status.description()});
            sendIfDue();
            return;
        }
        FolderListing &listing = read.value;
        QList<FolderEntry> &entries = listing.entries;
        // The entry names live in the listing, so the comparator reads them through listing.name.
        std::sort(entries.begin(), entries.end(), [&](const FolderEntry &a, const FolderEntry &b) {
            return folderOrderLess(listing.name(a), listing.name(b));
        });
        // A separator is added only when the path lacks one: "C:/src" becomes "C:/src/", and "C:/"
        // stays as it is. Every file in this folder shares this one string.
        const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
        for (const FolderEntry &entry : std::as_const(entries)) {
            if (m_cancelled)
                return;
            if (entry.kind == FolderEntry::Kind::Folder) {
                // The subfolder path has no trailing "/"; the recursive call adds it as its own
                // prefix.
                const QString path = QString(prefix).append(listing.name(entry));
                walkEntries(path, readFolderEntries(path));
            } else if (entry.kind == FolderEntry::Kind::File) {
                judge(prefix, listing.name(entry));
            }
        }
    }

    // The check compares data pointers rather than text, which works because the batch holds a
    // shared copy of the same prefix string. Returning from a subfolder makes the parent's prefix
    // new again, so it is appended a second time. After a send the batch is empty, so the folder
    // is appended afresh.
    void judge(const QString &folder, QStringView name)
    {
        // The folder is added to the batch once for its files, until the
        // batch goes.
        if (m_batch.fileFolders.isEmpty() ||
            m_batch.fileFolders.constLast().constData() != folder.constData())
            m_batch.fileFolders.append(folder);
        // The folder index is the entry just appended or reused. nameStart is where the name will
        // start in names: if names holds "ab", the file "cd" gets nameStart 2 and nameLength 2.
        const FoundFile file{int(m_batch.fileFolders.size() - 1), int(m_batch.names.size()),
                             int(name.size())};
        m_batch.names.append(name);
        // The path to match is put together in one buffer that every file reuses.
        m_path.resize(0);
        m_path.append(folder);
        m_path.append(name);

        // files counts every file. contained counts the Kept and Excluded ones, and excluded is a
        // subset of contained, so kept works out as contained minus excluded.
        ++m_batch.files;
        const PathPatterns::Judgement judgement = m_patterns.judge(m_path);
        switch (judgement.verdict) {
        case PathPatterns::Verdict::Kept:
            ++m_batch.contained;
            m_batch.kept.append(file);
            break;
        case PathPatterns::Verdict::Excluded:
            ++m_batch.contained;
            ++m_batch.excluded;
            // Only Excluded carries a match position. NotContained drops get the DroppedFile
            // defaults.
            m_batch.dropped.append(DroppedFile{file, PathPatterns::Verdict::Excluded,
                                               int(judgement.matchStart),
                                               int(judgement.matchLength)});
            break;
        case PathPatterns::Verdict::NotContained:
            m_batch.dropped.append(DroppedFile{file, PathPatterns::Verdict::NotContained});
            break;
        }
        // The check runs after every file, so a batch never grows more than one name past
        // BatchNames.
        sendIfDue();
    }

    // Only kept and dropped entries count toward the size; unreadable folders do not. For example,
    // 500 names 40 ms after the last send are not due yet. The batch goes once 8192 names build up
    // or 100 ms pass, and before anything has been sent, at once.
    void sendIfDue()
    {
        const qsizetype names = m_batch.kept.size() + m_batch.dropped.size();
        if (names >= BatchNames || m_clock.elapsed() >= (m_sentAny ? BatchMs : FirstBatchMs))
            send();
    }

    // The input folder's index is carried into the fresh batch, so later batches for the same
    // folder keep it.
    void send()
    {
        const int folder = m_batch.folder;
        m_deliver(std::move(m_batch));
        m_batch = FileSelectionBatch();
        m_batch.folder = folder;

        m_sentAny = true;
        // The clock restarts here, so a batch's age counts from the last send, not from the start
        // of the walk.
        m_clock.restart();
    }

    const PathPatterns &m_patterns;
    const std::atomic_bool &m_cancelled;
    const std::function<void(FileSelectionBatch &&)> &m_deliver;
    FileSelectionBatch m_batch;
    QString m_path;
    QElapsedTimer m_clock;
    // This flag is never reset between input folders, so only the walk's very first batch goes out
    // at once.
    bool m_sentAny = false;
};

} // namespace

// Folder entries already end in "/", so the path is a plain concatenation. With fileFolders[0] as
// "C:/a/" and a name at offset 0, length 6, "xy.cpp", the result is "C:/a/xy.cpp".
QString FileSelectionBatch::path(const FoundFile &file) const
{
    const QString &folder = fileFolders.at(file.folder);
    QString path;
    path.reserve(folder.size() + file.nameLength);
    return path.append(folder).append(QStringView(names).mid(file.nameStart, file.nameLength));
}

// Only the kept files are listed, in the order the walk found them.
QStringList FileSelectionBatch::keptPaths() const
{
    QStringList list;
    list.reserve(kept.size());
    for (const FoundFile &file : kept)
        list.append(path(file));
    return list;
}

// The comparison goes unit by unit. The first non-ASCII unit on either side hands the whole
// comparison to insensitiveThenExact, even if earlier units already matched. ASCII capitals fold
// by adding 32. Only the first difference in case is kept, as a tie-breaker.
bool folderOrderLess(QStringView a, QStringView b)
{
    // Names are mostly ASCII, where folding the case is a table look-up; a
    // letter beyond ASCII leaves the order to Qt's own comparison.
    int tie = 0;
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return insensitiveThenExact(a, b);
        if (x == y)
            continue;
        const char16_t foldedX = x >= u'A' && x <= u'Z' ? char16_t(x + 32) : x;
        const char16_t foldedY = y >= u'A' && y <= u'Z' ? char16_t(y + 32) : y;
        if (foldedX != foldedY)
            return foldedX < foldedY;
        // For "b" against "B" the folded units are equal, and 'b' (0x62) is above 'B' (0x42), so
        // tie becomes 1 and the result is false: "B" sorts first.
        if (tie == 0)
            tie = x < y ? -1 : 1;
    }
    // A length difference wins over any case tie, so "AB" comes before "abc" whatever the case.
    if (a.size() != b.size())
        return a.size() < b.size();
    return tie < 0;
}

QList<SelectedFolder> scrivletInputFolders(const QStringList &listed)
{
    QStringList given;
    // Only one trailing separator is chopped, and from the listed string as a whole before it is
    // split, so "C:/a//" keeps one "/".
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
    // Cancellation is checked before each input folder as well as inside it, so no folder after a
    // cancel gets even its first batch.
    for (int index = 0; index < folders.size() && !cancelled; ++index)
        walker.walk(index, folders.at(index));
}
