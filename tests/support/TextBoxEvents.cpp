/*
 * Builds mouse and drag-and-drop events and delivers them straight to a widget with sendEvent, so
 * each one is handled before the call returns. click is built on sendMouse. drop sends enter, move
 * and drop in turn, all sharing one mime-data object.
 */
#include "support/TextBoxEvents.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace TextBoxEvents {

void sendMouse(QWidget *view, QEvent::Type type, Qt::MouseButton button, QPoint at,
               Qt::KeyboardModifiers modifiers)
{
    // The buttons still held after the event: none once the button is released, otherwise the
    // button itself.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    // A move names no triggering button. Press, double click and release name the button.
    QMouseEvent event(type, at, view->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QCoreApplication::sendEvent(view, &event);
}

void click(QWidget *view, QPoint at, int times, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers)
{
    for (int i = 0; i < times; ++i) {
        sendMouse(view, QEvent::MouseButtonPress, button, at, modifiers);
        if (i == 1)
            sendMouse(view, QEvent::MouseButtonDblClick, button, at, modifiers);
        sendMouse(view, QEvent::MouseButtonRelease, button, at, modifiers);
    }
}

void drop(QWidget *view, QPoint at, const QString &text)
{
    // The mime data lives in this stack frame. It outlasts all three events because each one is
    // delivered synchronously.
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &dropped);
}

} // namespace TextBoxEvents
