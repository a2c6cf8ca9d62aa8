#pragma once

#include "run/PathPatterns.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <functional>

// What decides which files a run documents: the input folders as the window
// or a configuration file lists them, and the two path patterns.
struct FileSelectionSettings
{
    QStringList inputFolders;
    QString mustHave;
    QString mustNotHave;

    friend bool operator==(const FileSelectionSettings &, const FileSelectionSettings &) = default;
};

// One input folder as the Scrivlet receives it and the local folder it walks.
struct SelectedFolder
{
    QString given;
    QString path;
};

// The Scrivlet's input folders for the listed ones: each without its trailing
// separator, parts between bars apart, empty ones left out, as the command
// line hands them over.
QList<SelectedFolder> scrivletInputFolders(const QStringList &listed);

// Where a path, or a part of it, lies in its batch's paths.
struct PathSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
};

struct DroppedFile
{
    PathSpan path;
    // NotContained or Excluded.
    PathPatterns::Verdict verdict = PathPatterns::Verdict::NotContained;
    // For Excluded, the text that "Must Not Contain" matched.
    PathSpan matched;
};

struct UnreadableFolder
{
    QString path;
    QString reason;
};

// What a walk found since its last batch, all in one input folder. Counts are
// additions to the folder's counts so far.
struct FileSelectionBatch
{
    int folder = 0;
    // The input folder is not a folder; nothing else comes for it.
    bool missing = false;
    // The folder's walk has ended; nothing more comes for it.
    bool folderDone = false;
    qint64 files = 0;
    // Of those files, kept by "Must Contain".
    qint64 contained = 0;
    // Of the contained ones, dropped by "Must Not Contain".
    qint64 excluded = 0;
    // The paths of the files, one after another: a batch of thousands of
    // files takes a few allocations, not one per path.
    QString paths;
    QList<PathSpan> kept;
    QList<DroppedFile> dropped;
    QList<UnreadableFolder> unreadable;

    QStringView path(PathSpan span) const
    {
        return QStringView(paths).mid(span.start, span.length);
    }
    QStringList keptPaths() const;
};

// The order of names within a folder: without regard to case as
// QString::compare sees it, and names equal but for case by their UTF-16 units.
bool folderOrderLess(QStringView a, QStringView b);

// Walks the folders one after another on the calling thread and hands what it
// finds to `deliver` in batches, as the walk goes: the first at once, then up
// to ten a second, and one at each folder's end. Folders are walked below the
// input folder only: a link to a folder is not followed, a link to a file
// counts as the file, as the Scrivlet reads them. Within a folder, names come
// in the order of their case-insensitive sort. Returns early, between two
// names, once `cancelled` is set. The patterns must be valid.
void walkFileSelection(const QList<SelectedFolder> &folders, const PathPatterns &patterns,
                       const std::atomic_bool &cancelled,
                       const std::function<void(FileSelectionBatch &&)> &deliver);
