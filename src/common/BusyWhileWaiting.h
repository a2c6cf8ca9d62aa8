#pragma once

#include <QPointer>
#include <QWidget>

// While the program waits with its window answering (a terminal that is
// slow to start a run): the control that started the wait cannot start it
// again, and the busy cursor shows that the program waits. Keyboard focus
// that left the control for the wait comes back to it.
class BusyWhileWaiting
{
public:
    explicit BusyWhileWaiting(QWidget *control);
    ~BusyWhileWaiting();
    BusyWhileWaiting(const BusyWhileWaiting &) = delete;
    BusyWhileWaiting &operator=(const BusyWhileWaiting &) = delete;

private:
    QPointer<QWidget> m_control;
    QPointer<QWidget> m_focusMovedTo;
    bool m_hadFocus = false;
};
