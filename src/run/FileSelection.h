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

// A file a walk found: its folder and its name, as its batch holds them. A
// batch holds thousands, kept small; an int reaches any place in a batch.
struct FoundFile
{
    int folder = 0;
    int nameStart = 0;
    int nameLength = 0;
};

struct DroppedFile
{
    FoundFile file;
    // NotContained or Excluded.
    PathPatterns::Verdict verdict = PathPatterns::Verdict::NotContained;
    // For Excluded, where in the file's path "Must Not Contain" matched.
    int matchStart = 0;
    int matchLength = 0;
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
    // The folders of the files, each with its "/", and their names one after
    // another: a batch of thousands of files takes a few allocations, not
    // one per file, and a folder's path is held once for all its files.
    QStringList fileFolders;
    QString names;
    QList<FoundFile> kept;
    QList<DroppedFile> dropped;
    QList<UnreadableFolder> unreadable;

    QString path(const FoundFile &file) const;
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
