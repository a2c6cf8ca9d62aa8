#pragma once

#include "run/FileSelection.h"

#include <QList>
#include <QString>

// The counts of one input folder so far.
struct FolderTally
{
    SelectedFolder folder;
    bool missing = false;
    bool done = false;
    qint64 files = 0;
    qint64 contained = 0;
    qint64 excluded = 0;
    QList<UnreadableFolder> unreadable;

    qint64 kept() const { return contained - excluded; }
    // "12 of 40 files kept (15 contain Must Contain, 3 of them Must Not
    // Contain)", and what could not be read.
    QString summary() const;
};

// Adds up a walk's batches, per input folder and in all.
class FileSelectionTally
{
public:
    void reset(const QList<SelectedFolder> &folders);
    void add(const FileSelectionBatch &batch);
    void finish() { m_finished = true; }

    const QList<FolderTally> &folders() const { return m_folders; }
    bool isFinished() const { return m_finished; }
    qint64 files() const;
    qint64 contained() const;
    qint64 excluded() const;
    qint64 kept() const { return contained() - excluded(); }
    qint64 unreadable() const;
    qint64 missing() const;

    // Everything in one sentence, as a screen reader reads it.
    QString totalLine() const;

private:
    QList<FolderTally> m_folders;
    bool m_finished = false;
};

// "1 file", "2 files".
QString countOf(qint64 count, const QString &singular, const QString &plural);
