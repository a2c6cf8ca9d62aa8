#pragma once

#include "run/FileSelection.h"

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

// Walks the input folders for the files a run would document on a thread of
// its own, and hands the batches to the thread that started it, as found.
// Starting again, or cancelling, ends the walk under way: none of its batches
// arrive after that.
class FileSelectionWalk : public QObject
{
    Q_OBJECT

public:
    explicit FileSelectionWalk(QObject *parent = nullptr);
    // Cancels a walk under way and waits for its thread.
    ~FileSelectionWalk() override;

    // Starts walking for these settings. With a pattern that cannot be a
    // regular expression nothing is walked: the Scrivlet would stop at once,
    // and finished() comes without a batch.
    void start(const FileSelectionSettings &settings);
    void cancel();
    bool isRunning() const { return m_running; }

    // The settings and input folders of the walk started last.
    const FileSelectionSettings &settings() const { return m_settings; }
    const QList<SelectedFolder> &folders() const { return m_folders; }

Q_SIGNALS:
    void found(const FileSelectionBatch &batch);
    // The walk started last has ended, after its last batch.
    void finished();

private:
    void receive(quint64 generation, const FileSelectionBatch &batch);
    void end(quint64 generation);

    FileSelectionSettings m_settings;
    QList<SelectedFolder> m_folders;
    quint64 m_generation = 0;
    bool m_running = false;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    QList<QThread *> m_threads;
};
