/*
 * Waits for something outside the program while keeping the main thread's events answered, and
 * tells an installed notice what is awaited. NoticeScope swaps its notice into the shared slot and
 * puts the earlier one back when it ends. pause tells the notice once per wait, guarded by told.
 * over clears told and sends the notice an empty text. until polls done() and calls over()
 * whichever way it ends. Off the main thread, or with no application, pause only sleeps.
 */
#include "platform/Waiting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace Waiting {

namespace {
Notice current;
// Set once the notice has heard of the current wait, so that later pauses stay quiet.
bool told = false;
} // namespace

NoticeScope::NoticeScope(Notice notice)
    : m_before(std::move(current))
{
    current = std::move(notice);
}

NoticeScope::~NoticeScope()
{
    // Ends a told wait while its own notice is still in place, before the earlier notice returns.
    over();
    current = std::move(m_before);
}

void pause(int milliseconds, const QString &what)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        QThread::msleep(ulong(milliseconds));
        return;
    }
    if (!told && current) {
        told = true;
        current(what);
    }
    const QDeadlineTimer deadline(milliseconds);
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    // Once the program is quitting, event loops end at once; the time still passes.
    if (!deadline.hasExpired())
        QThread::msleep(ulong(deadline.remainingTime()));
}

bool until(const std::function<bool()> &done, int milliseconds, const QString &what)
{
    constexpr int AskEvery = 20;
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired()) {
            over();
            return false;
        }
        // Sleeps at most 20 ms, less near the deadline: with 7 ms left it pauses 7.
        pause(int(qMin<qint64>(AskEvery, deadline.remainingTime())), what);
    }
    over();
    return true;
}

void over()
{
    if (told && current)
        current(QString());
    told = false;
}

} // namespace Waiting
