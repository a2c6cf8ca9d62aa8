/*
 * Ends a left-button press that has gone stale: a move that claims the button while the
 * application sees it up is answered with a left release instead of a move.
 */
#include "textbox/DragSafeTextEdit.h"

#include <QGuiApplication>
#include <QMouseEvent>

void DragSafeTextEdit::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) &&
        !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->scenePosition(),
                            event->globalPosition(), Qt::LeftButton, Qt::NoButton,
                            event->modifiers());
        mouseReleaseEvent(&release);
        return;
    }
    QPlainTextEdit::mouseMoveEvent(event);
}
