/*
 * Drags the box's selection out and drops text into the box. startDrag offers copy or move; move
 * and leave keep m_dropCaret, the position the viewport paints as a drop caret, and drop clears it
 * before inserting. A move within the box removes the old text in drop, so startDrag removes it
 * only when the target lies outside the box.
 */
#include "textbox/TextBoxDragDrop.h"

#include "textbox/LineFeeds.h"
#include "textbox/PlainTextBox.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

TextBoxDragDrop::TextBoxDragDrop(PlainTextBox &box)
    : m_box(box)
{}

void TextBoxDragDrop::startDrag()
{
    auto *data = new QMimeData;
    data->setText(m_box.selectedText());
    auto *drag = new QDrag(&m_box);
    drag->setMimeData(data);
    // Blocks until the drag ends; a move is the default action.
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // A move within the box is done by its drop; one elsewhere takes the text away.
    if (action == Qt::MoveAction && drag->target() != m_box.viewport() && drag->target() != &m_box)
        m_box.removeSelection();
}

void TextBoxDragDrop::enter(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TextBoxDragDrop::move(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    m_dropCaret = m_box.positionAt(event->position().toPoint());
    m_box.viewport()->update();
    event->acceptProposedAction();
}

void TextBoxDragDrop::leave()
{
    m_dropCaret = -1;
    m_box.viewport()->update();
}

void TextBoxDragDrop::drop(QDropEvent *event)
{
    m_dropCaret = -1;
    m_box.viewport()->update();
    if (!event->mimeData()->hasText())
        return;
    qsizetype at = m_box.positionAt(event->position().toPoint());
    const bool moved = event->source() == &m_box && event->dropAction() == Qt::MoveAction;
    if (moved) {
        // A drop inside the dragged selection, its ends included, is refused and leaves the text
        // as it was.
        if (at >= m_box.selectionStart() && at <= m_box.selectionEnd()) {
            event->ignore();
            return;
        }
        const qsizetype length = m_box.selectionEnd() - m_box.selectionStart();
        // Removing the selection shifts later positions back; with a selection of 2 to 5 and a
        // drop at 9, the text goes in at 6.
        if (at > m_box.selectionEnd())
            at -= length;
        m_box.removeSelection();
    }
    // Collapses the selection at the drop point so insert puts the text there rather than
    // replacing anything.
    m_box.setSelection(at, at);
    m_box.insert(withLineFeeds(event->mimeData()->text()));
    event->acceptProposedAction();
}
