/*
 * Paints the rows of a box that lie in its viewport and blinks the caret. Each row's layout is
 * drawn with the selection as a format range; the caret and the drop place are one-pixel bars.
 * paint reads the box's rows, text, cursor, selection and drop caret, and hides the caret while
 * m_caretShown is false; restartBlinking and timerFired set that flag. The blink timer is started
 * on the box, so the box has to pass its timer events on to timerFired.
 */
#include "textbox/TextBoxRenderer.h"

#include "textbox/PlainTextBox.h"
#include "textbox/RowLayout.h"
#include "textbox/TextBoxDragDrop.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QTextLayout>

TextBoxRenderer::TextBoxRenderer(PlainTextBox &box)
    : m_box(box)
{}

void TextBoxRenderer::paint(QPainter &painter)
{
    const RowLayout &rows = *m_box.m_rows;
    const QPalette &palette = m_box.palette();
    const qsizetype selectionStart = m_box.selectionStart();
    const qsizetype selectionEnd = m_box.selectionEnd();
    const int cursorLine = rows.lineOf(m_box.m_cursor);
    // With a selection, the caret shows only where the style says it blinks then too.
    const bool caretShown =
        m_box.hasFocus() && m_caretShown &&
        (selectionStart == selectionEnd ||
         m_box.style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, nullptr, &m_box));
    QTextCharFormat selected;
    selected.setBackground(palette.brush(QPalette::Highlight));
    selected.setForeground(palette.brush(QPalette::HighlightedText));
    painter.setPen(palette.color(QPalette::Text));
    const qsizetype dropCaret = m_box.m_dragDrop->dropCaret();
    const int height = m_box.viewport()->height();
    // Drawing starts at the row under the viewport's top edge, with top advancing by each row's
    // height, and stops past the viewport's height or after the last row.
    const int first = m_box.rowAt(0);
    qreal top = m_box.rowTop(first);
    for (int line = first; line < rows.rowCount() && top < height; top += rows.rowHeight(line++)) {
        const qreal rowHeight = rows.rowHeight(line);
        const qsizetype start = rows.rowStart(line);
        const qsizetype end = rows.lineEnd(line);
        const QTextLayout &layout = rows.rowLayout(line);
        QList<QTextLayout::FormatRange> selections;
        // For example, a row from 10 to 20 and a selection from 15 to 30 give a range at 5 of
        // length 5; since 30 is past 20, a '\n' at 20 also gets a space-wide highlight.
        if (selectionStart < selectionEnd && selectionStart <= end && selectionEnd > start) {
            const qsizetype from = std::max(start, selectionStart);
            selections.append(
                {int(from - start), int(std::min(end, selectionEnd) - from), selected});
            // A selection that goes on past a line break shows the break as a space.
            if (selectionEnd > end && end < m_box.m_text.size() && m_box.m_text.at(end) == u'\n') {
                const qreal right = rows.xIn(line, end);
                painter.fillRect(QRectF(right, top,
                                        QFontMetricsF(m_box.font()).horizontalAdvance(u' '),
                                        rowHeight),
                                 palette.brush(QPalette::Highlight));
            }
        }
        // Rows are drawn inset by the layout's margin, which xIn's positions are measured with.
        layout.draw(&painter, QPointF(RowLayout::Margin, top), selections);
        if (line == cursorLine && caretShown)
            painter.fillRect(QRectF(rows.xIn(line, m_box.m_cursor), top, 1, rowHeight),
                             palette.color(QPalette::Text));
        // The lineOf check keeps a place that falls within two rows' ranges to the one row lineOf
        // gives it.
        if (dropCaret >= start && dropCaret <= end && rows.lineOf(dropCaret) == line)
            painter.fillRect(QRectF(rows.xIn(line, dropCaret), top, 1, rowHeight),
                             palette.color(QPalette::Text));
    }
}

void TextBoxRenderer::restartBlinking()
{
    m_caretShown = true;
    // Each phase lasts half the flash time, so a flash time of 1000 ms toggles every 500 ms; no
    // focus or a flash time of zero stops the timer and leaves the caret shown.
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (m_box.hasFocus() && flash > 0)
        m_blinkTimer.start(flash / 2, &m_box);
    else
        m_blinkTimer.stop();
}

bool TextBoxRenderer::timerFired(int timerId)
{
    if (timerId != m_blinkTimer.timerId())
        return false;
    m_caretShown = !m_caretShown;
    QWidget *viewport = m_box.viewport();
    // Only the caret's rectangle is repainted, moved into the viewport's coordinates and widened a
    // pixel on each side.
    viewport->update(m_box.cursorRect().translated(-viewport->pos()).adjusted(-1, 0, 1, 0));
    return true;
}
