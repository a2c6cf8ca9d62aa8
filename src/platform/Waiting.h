#pragma once

#include <QString>

#include <functional>

// A wait of the platform layer for something outside the program, such as a
// lock that another program holds. On the main thread the program goes on
// painting and answering meanwhile, and whoever started the step shows what
// it waits for.
namespace Waiting {

// Told what is awaited when a wait begins, and an empty text when it ends.
using Notice = std::function<void(const QString &what)>;

// Sets the notice for its own lifetime; the one before comes back after.
class NoticeScope
{
public:
    explicit NoticeScope(Notice notice);
    ~NoticeScope();
    NoticeScope(const NoticeScope &) = delete;
    NoticeScope &operator=(const NoticeScope &) = delete;

private:
    Notice m_before;
};

// Lets the time pass, answering events where an event loop serves this thread.
void pause(int milliseconds, const QString &what);
// Pauses until done() holds or the time runs out, asking it every few
// milliseconds; true when done() held. The caller keeps its own controls from
// starting the same work twice.
bool until(const std::function<bool()> &done, int milliseconds, const QString &what);
// The wait is over, however it ended.
void over();

} // namespace Waiting
