/*
 * Polls a condition every 20 ms until it holds or a deadline passes, inside a local event loop
 * when an application exists, else by sleeping.
 */
#include "platform/ResponsiveWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {

constexpr int AskEvery = 20;

} // namespace

bool waitResponsively(const std::function<bool()> &done, int milliseconds)
{
    // Starting the deadline first counts the first done() call against the wait.
    const QDeadlineTimer deadline(milliseconds);
    if (done())
        return true;
    if (QCoreApplication::instance()) {
        QEventLoop loop;
        QTimer ask;
        ask.setInterval(AskEvery);
        bool held = false;
        QObject::connect(&ask, &QTimer::timeout, &loop, [&] {
            held = done();
            if (held || deadline.hasExpired())
                loop.quit();
        });
        ask.start();
        loop.exec();
        if (held)
            return true;
    }
    // Quitting ends every event loop; the wait still gives its true answer.
    while (!deadline.hasExpired()) {
        QThread::msleep(AskEvery);
        if (done())
            return true;
    }
    return false;
}
