#pragma once

#include <QPlainTextEdit>

// Qt's own box keeps the press that started a drag of its text after the drag
// has ended, since the release went to the drag. Left outside its view, the
// box then scrolls on a timer with the button taken as held, and each tick
// starts the drag again: the window answers nothing any more. Here a move
// that claims the button while it is up ends the press instead, whatever the
// drop did to the box's text meanwhile.
class DragSafeTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};
