#include "textbox/TextBoxMouse.h"

#include "textbox/LineFeeds.h"
#include "textbox/PlainTextBox.h"
#include "textbox/RowLayout.h"
#include "textbox/TextBoxClipboard.h"
#include "textbox/TextBoxDragDrop.h"
#include "textbox/TextPositions.h"

#include <QApplication>
#include <QClipboard>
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
    m_box.m_pageY = NAN;
    m_box.m_goalX = -1;
    if (event->button() != Qt::LeftButton)
        return;
    // A third click soon after a double click selects the whole line.
    if (m_sinceDoubleClick.isValid() &&
        m_sinceDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
        (point - m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
        m_sinceDoubleClick.invalidate();
        const QString &text = m_box.m_text;
        const qsizetype start = TextPositions::paragraphStart(text, m_box.m_cursor);
        const qsizetype end = TextPositions::paragraphEnd(text, m_box.m_cursor);
        m_box.setSelection(start, end < text.size() ? end + 1 : end);
        m_box.m_clipboard->setPrimarySelection();
        return;
    }
    const qsizetype at = m_box.positionAt(point);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (!shift && m_box.selectionStart() != m_box.selectionEnd() && at >= m_box.selectionStart() &&
        at <= m_box.selectionEnd()) {
        m_mightDrag = true;
        m_pressPoint = point;
        return;
    }
    m_selecting = true;
    m_box.setSelection(shift ? m_box.m_anchor : at, at);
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
    m_selecting = false;
    m_sinceDoubleClick.start();
    m_doubleClickPoint = point;
    const RowLayout &rows = *m_box.m_rows;
    const int line = rows.lineOf(at);
    if (rows.lineEnd(line) > rows.rowStart(line)) {
        const qsizetype start = TextPositions::wordStart(m_box.m_text, at);
        m_box.setSelection(start, std::max(start, TextPositions::wordEnd(m_box.m_text, start)));
        m_box.m_clipboard->setPrimarySelection();
    } else {
        m_box.setSelection(at, at);
    }
}

void TextBoxMouse::move(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (m_mightDrag && (event->buttons() & Qt::LeftButton)) {
        if ((point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            m_mightDrag = false;
            m_box.m_dragDrop->startDrag();
        }
        return;
    }
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return;
    m_dragPoint = point;
    m_box.setSelection(m_box.m_anchor, m_box.positionAt(point));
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
    m_box.setSelection(m_box.m_anchor, m_box.positionAt(point));
}

void TextBoxMouse::release(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    m_autoScrollTimer.stop();
    if (event->button() == Qt::LeftButton) {
        if (m_mightDrag)
            m_box.setSelection(m_box.positionAt(point), m_box.positionAt(point));
        m_mightDrag = false;
        if (m_selecting && m_box.selectionStart() != m_box.selectionEnd())
            m_box.m_clipboard->setPrimarySelection();
        m_selecting = false;
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        m_box.setSelection(m_box.positionAt(point), m_box.positionAt(point));
        if (!text.isEmpty())
            m_box.insert(withLineFeeds(text));
    }
}
