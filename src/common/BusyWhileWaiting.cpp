/*
 * Keeps a busy cursor and a disabled control for the lifetime of one object. The constructor
 * pushes the override cursor and disables the control, and the destructor undoes both.
 */
#include "common/BusyWhileWaiting.h"

#include <QApplication>

BusyWhileWaiting::BusyWhileWaiting(QWidget *control)
    : m_control(control)
    , m_hadFocus(control->hasFocus())
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    control->setEnabled(false);
    // Disabling the control moves the focus off it. Where the focus went is recorded, so the
    // destructor can tell whether the user has moved it since.
    if (m_hadFocus)
        m_focusMovedTo = QApplication::focusWidget();
}

BusyWhileWaiting::~BusyWhileWaiting()
{
    QApplication::restoreOverrideCursor();
    if (!m_control)
        return;
    m_control->setEnabled(true);
    // Unless the user has moved on meanwhile.
    if (m_hadFocus && QApplication::focusWidget() == m_focusMovedTo)
        m_control->setFocus(Qt::OtherFocusReason);
}
