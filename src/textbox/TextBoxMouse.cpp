#include "textbox/TextBoxMouse.h"

#include "textbox/LineFeeds.h"
#include "textbox/PlainTextBox.h"
#include "textbox/RowLayout.h"
#include "textbox/TextBoxClipboard.h"
#include "textbox/TextBoxDragDrop.h"
#include "textbox/TextPositions.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>

#include <cmath>

TextBoxMouse::TextBoxMouse(PlainTextBox &box)
    : m_box(box)
{}

void TextBoxMouse::press(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // Other buttons leave the caret, and the column it keeps, alone.
    if (event->button() != Qt::LeftButton)
        return;
    m_box.m_pageY = NAN;
    m_box.m_goalX = -1;
    // A third click soon after a double click selects the whole line.
    if (m_sinceDoubleClick.isValid() &&
        m_sinceDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
        (point - m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
        m_sinceDoubleClick.invalidate();
        const QString &text = m_box.m_text;
        const qsizetype start = TextPositions::paragraphStart(text, m_box.m_cursor);
        const qsizetype end = TextPositions::paragraphEnd(text, m_box.m_cursor);
        m_paragraphStart = start;
        m_paragraphEnd = end < text.size() ? end + 1 : end;
        m_box.setSelection(m_paragraphStart, m_paragraphEnd);
        m_box.m_clipboard->setPrimarySelection();
        m_selecting = true;
        m_box.ensureCursorVisible();
        return;
    }
    const qsizetype at = m_box.positionAt(point);
    m_selecting = true;
    // A click brings the caret into view, as in Qt's box: below the last
    // row it goes to the end, which may lie beyond the view.
    if (event->modifiers() & Qt::ShiftModifier) {
        extendTo(at, point.x());
        m_box.ensureCursorVisible();
        return;
    }
    if (m_box.selectionStart() != m_box.selectionEnd() && at >= m_box.selectionStart() &&
        at <= m_box.selectionEnd()) {
        m_selecting = false;
        m_mightDrag = true;
        m_pressPoint = point;
        return;
    }
    m_wordStart = m_wordEnd = m_paragraphStart = m_paragraphEnd = 0;
    m_box.setSelection(at, at);
    m_box.ensureCursorVisible();
}

void TextBoxMouse::extendTo(qsizetype at, qreal x)
{
    if (m_paragraphStart != m_paragraphEnd)
        extendByParagraphs(at);
    else if (m_wordStart != m_wordEnd)
        extendByWords(at, x);
    else
        m_box.setSelection(m_box.m_anchor, at);
}

void TextBoxMouse::extendByWords(qsizetype at, qreal x)
{
    if (at >= m_wordStart && at <= m_wordEnd) {
        m_box.setSelection(m_wordStart, m_wordEnd);
        return;
    }
    // The word under the mouse joins only when the mouse is over it, and
    // then up to its nearer end.
    const QString &text = m_box.m_text;
    const RowLayout &rows = *m_box.m_rows;
    const qsizetype start = TextPositions::wordStart(text, at);
    const qsizetype end = TextPositions::wordEnd(text, start);
    const int line = rows.lineOf(start);
    if (end == start || rows.lineOf(end) != line)
        return;
    const qreal startX = rows.xIn(line, start);
    const qreal endX = rows.xIn(line, end);
    if (x < startX || x > endX)
        return;
    m_box.setSelection(at < m_wordStart ? m_wordEnd : m_wordStart,
                       x - startX < endX - x ? start : end);
    m_box.m_clipboard->setPrimarySelection();
}

void TextBoxMouse::extendByParagraphs(qsizetype at)
{
    if (at >= m_paragraphStart && at <= m_paragraphEnd) {
        m_box.setSelection(m_paragraphStart, m_paragraphEnd);
        return;
    }
    const QString &text = m_box.m_text;
    if (at < m_paragraphStart) {
        m_box.setSelection(m_paragraphEnd, TextPositions::paragraphStart(text, at));
    } else {
        const qsizetype end = TextPositions::paragraphEnd(text, at);
        m_box.setSelection(m_paragraphStart, end < text.size() ? end + 1 : end);
    }
    m_box.m_clipboard->setPrimarySelection();
}

void TextBoxMouse::doubleClick(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        press(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const qsizetype at = m_box.positionAt(point);
    m_mightDrag = false;
    // A drag from here goes on by whole words.
    m_selecting = true;
    m_sinceDoubleClick.start();
    m_doubleClickPoint = point;
    const RowLayout &rows = *m_box.m_rows;
    const int line = rows.lineOf(at);
    // A line that a triple click took stays for a drag, as in Qt's box,
    // when the press before was a Shift+click that kept it.
    if (rows.lineEnd(line) > rows.rowStart(line)) {
        const qsizetype start = TextPositions::wordStart(m_box.m_text, at);
        m_wordStart = start;
        m_wordEnd = std::max(start, TextPositions::wordEnd(m_box.m_text, start));
        m_box.setSelection(m_wordStart, m_wordEnd);
        m_box.m_clipboard->setPrimarySelection();
    } else {
        m_wordStart = m_wordEnd = 0;
        m_box.setSelection(at, at);
    }
}

void TextBoxMouse::move(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // As in Qt's box, a drag that ends leaves the press to the release,
    // where no drag took the release away.
    if (!(event->buttons() & Qt::LeftButton) || !(m_mightDrag || m_selecting))
        return;
    m_dragPoint = point;
    if (!m_mightDrag) {
        extendTo(m_box.positionAt(point), point.x());
    } else if ((point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        m_box.m_dragDrop->startDrag();
    }
    // Held outside the view, the mouse scrolls it on a timer, as it would
    // not move again.
    if (m_box.viewport()->rect().contains(point))
        m_autoScrollTimer.stop();
    else if (!m_autoScrollTimer.isActive())
        m_autoScrollTimer.start(100, &m_box);
}

bool TextBoxMouse::timerFired(int timerId)
{
    if (timerId != m_autoScrollTimer.timerId())
        return false;
    autoScroll();
    return true;
}

void TextBoxMouse::autoScroll()
{
    const QRect visible = m_box.viewport()->rect();
    const QPoint point = m_dragPoint;
    const int deltaY =
        std::max(point.y() - visible.top(), visible.bottom() - point.y()) - visible.height();
    if (deltaY < 0) {
        m_autoScrollTimer.stop();
        return;
    }
    // The further out, the faster.
    const int delta = std::max(7, deltaY);
    m_autoScrollTimer.start(4900 / (delta * delta), &m_box);
    if (deltaY > 0)
        m_box.verticalScrollBar()->triggerAction(point.y() < visible.center().y()
                                                     ? QAbstractSlider::SliderSingleStepSub
                                                     : QAbstractSlider::SliderSingleStepAdd);
    if (!m_mightDrag)
        extendTo(m_box.positionAt(point), point.x());
}

void TextBoxMouse::release(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // The word or line a double or triple click took stays for a
        // Shift+click, as in Qt's box.
        if (m_mightDrag)
            m_box.setSelection(m_box.positionAt(point), m_box.positionAt(point));
        m_mightDrag = false;
        if (m_selecting && m_box.selectionStart() != m_box.selectionEnd())
            m_box.m_clipboard->setPrimarySelection();
        m_selecting = false;
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        // Without a primary selection the click leaves all alone; with an
        // empty one it moves the caret only.
        const QMimeData *primary = QGuiApplication::clipboard()->mimeData(QClipboard::Selection);
        if (primary) {
            const QString text = primary->text();
            m_box.m_goalX = -1;
            m_box.setSelection(m_box.positionAt(point), m_box.positionAt(point));
            if (!text.isEmpty())
                m_box.insert(withLineFeeds(text));
            m_box.ensureCursorVisible();
        }
    }
    // Let go outside the view, the caret comes into view, as in Qt's box.
    if (m_autoScrollTimer.isActive()) {
        m_autoScrollTimer.stop();
        m_box.ensureCursorVisible();
    }
}

void TextBoxMouse::textReplaced(qsizetype from, qsizetype removed, qsizetype inserted)
{
    // The remembered word and paragraph follow the text as a cursor would:
    // taken out, they shrink to nothing, and what a selection did no longer
    // counts.
    const auto follow = [=](qsizetype &at) {
        if (at > from + removed)
            at -= removed;
        else if (at > from)
            at = from;
        if (at >= from)
            at += inserted;
    };
    for (qsizetype *at : {&m_wordStart, &m_wordEnd, &m_paragraphStart, &m_paragraphEnd})
        follow(*at);
}
