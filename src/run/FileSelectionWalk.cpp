/*
 * Runs walkFileSelection on a QThread of its own for each start and relays batches back to this
 * object's thread through queued calls, each tagged with a generation number. cancel and start
 * raise the generation, and receive and end drop any call carrying an older one, so a superseded
 * walk's late batches vanish. Each thread owns a share of its patterns, a copy of the folders and
 * its own cancel flag. Threads are deleted once finished, at the next start or in the destructor.
 */
#include "run/FileSelectionWalk.h"

#include <QMetaObject>
#include <QThread>

FileSelectionWalk::FileSelectionWalk(QObject *parent)
    : QObject(parent)
{}

FileSelectionWalk::~FileSelectionWalk()
{
    // Every thread is waited for, so none is still running a lambda that holds `this` once the
    // object is gone.
    cancel();
    for (QThread *thread : std::as_const(m_threads)) {
        thread->wait();
        delete thread;
    }
}

void FileSelectionWalk::start(const FileSelectionSettings &settings)
{
    // cancel raises the generation, and the increment that follows gives this walk a number no
    // earlier walk had.
    cancel();
    m_settings = settings;
    m_folders = scrivletInputFolders(settings.inputFolders);
    const quint64 generation = ++m_generation;
    m_running = true;
    auto patterns = std::make_shared<PathPatterns>(settings.mustHave, settings.mustNotHave);
    if (!patterns->isValid()) {
        // The end call is queued, so finished() arrives after start returns, never inside it.
        QMetaObject::invokeMethod(
            this, [this, generation] { end(generation); }, Qt::QueuedConnection);
        return;
    }

    // A fresh flag for each walk means cancelling an old walk never stops the new one.
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    // The thread holds its own copies: the walk outlives neither, but a new
    // start replaces this object's.
    QThread *thread = QThread::create([this, generation, patterns, folders = m_folders,
                                       cancelled = m_cancelled] {
        walkFileSelection(folders, *patterns, *cancelled, [&](FileSelectionBatch &&batch) {
            QMetaObject::invokeMethod(
                this, [this, generation, batch = std::move(batch)] { receive(generation, batch); },
                Qt::QueuedConnection);
        });
        // This end call is queued from the same thread after every batch, so finished() follows
        // the walk's last batch.
        QMetaObject::invokeMethod(
            this, [this, generation] { end(generation); }, Qt::QueuedConnection);
    });
    // Ended threads are cleared away at the next start; a few at most wait.
    for (qsizetype i = m_threads.size() - 1; i >= 0; --i) {
        // Going backwards keeps takeAt from shifting the entries not yet visited.
        if (m_threads.at(i)->isFinished())
            delete m_threads.takeAt(i);
    }
    m_threads.append(thread);
    thread->start(QThread::LowPriority);
}

void FileSelectionWalk::cancel()
{
    if (m_cancelled)
        *m_cancelled = true;
    // Dropping the pointer leaves the flag to the thread's own share, and a second cancel finds
    // nothing to set.
    m_cancelled.reset();
    // Batches of the cancelled walk still on their way are dropped.
    ++m_generation;
    m_running = false;
}

void FileSelectionWalk::receive(quint64 generation, const FileSelectionBatch &batch)
{
    if (generation == m_generation)
        Q_EMIT found(batch);
}

void FileSelectionWalk::end(quint64 generation)
{
    if (generation != m_generation)
        return;
    m_running = false;
    Q_EMIT finished();
}
