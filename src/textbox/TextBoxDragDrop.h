#pragma once

#include <QtGlobal>

class PlainTextBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

// Dragging a box's selection out, and text dropped into it: a drop within
// the box moves the text, one from elsewhere copies it.
class TextBoxDragDrop
{
public:
    explicit TextBoxDragDrop(PlainTextBox &box);

    // Drags the selection until it is dropped.
    void startDrag();
    void enter(QDragEnterEvent *event);
    void move(QDragMoveEvent *event);
    void leave();
    void drop(QDropEvent *event);
    // Where dragged text would go, shown as a caret; -1 while none is dragged over.
    qsizetype dropCaret() const { return m_dropCaret; }

private:
    PlainTextBox &m_box;
    qsizetype m_dropCaret = -1;
};
