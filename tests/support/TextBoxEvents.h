#pragma once

#include <QEvent>
#include <QPoint>
#include <QString>

class QWidget;

// The mouse and drop events a window system sends a text box, for tests that
// drive ours and Qt's alike.
namespace TextBoxEvents {

void sendMouse(QWidget *view, QEvent::Type type, Qt::MouseButton button, QPoint at,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Clicks as the window system reports them: a second click is a press and a
// double click, a third a press again.
void click(QWidget *view, QPoint at, int times, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Text dragged in from another program and dropped here.
void drop(QWidget *view, QPoint at, const QString &text);

} // namespace TextBoxEvents
