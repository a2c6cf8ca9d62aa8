/*
 * Owns the text, the caret, the anchor and the edit history, and hands each Qt event to one of its
 * parts. An edit goes through replace, which updates the text, the line separator count, the row
 * layout and the mouse part before it scrolls, restarts the blinking and then emits textReplaced,
 * textChanged and the move signals. insert records the step before it replaces; undo and redo
 * replay stored edits through replace without recording. The vertical bar's value is the top row
 * shown, and rowTop and rowAt turn rows into heights in the viewport and back.
 */
#include "textbox/PlainTextBox.h"

#include "textbox/LineFeeds.h"
#include "textbox/PlainTextBoxAccessible.h"
#include "textbox/RowLayout.h"
#include "textbox/TextBoxClipboard.h"
#include "textbox/TextBoxDragDrop.h"
#include "textbox/TextBoxInputMethod.h"
#include "textbox/TextBoxKeys.h"
#include "textbox/TextBoxMouse.h"
#include "textbox/TextBoxRenderer.h"
#include "textbox/TextPositions.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <cmath>
#include <limits>
#include <utility>

PlainTextBox::PlainTextBox(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_pageY(std::numeric_limits<qreal>::quiet_NaN())
{
    // Made here, not above: a part's child objects already send the box
    // events, which must find every part either made or null.
    m_rows = new RowLayout(m_text, viewport(), this);
    m_renderer = std::make_unique<TextBoxRenderer>(*this);
    m_keys = std::make_unique<TextBoxKeys>(*this);
    m_mouse = std::make_unique<TextBoxMouse>(*this);
    m_dragDrop = std::make_unique<TextBoxDragDrop>(*this);
    m_clipboard = std::make_unique<TextBoxClipboard>(*this);
    m_inputMethod = std::make_unique<TextBoxInputMethod>(*this);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    // The bar's value counts rows, so one step is one row.
    verticalScrollBar()->setSingleStep(1);
    connect(m_rows, &RowLayout::rowsChanged, this, &PlainTextBox::updateScrollRange);
    m_rows->setFont(font());
    // Accessibility events follow the box's signals from here on.
    PlainTextBoxAccessible::announceChanges(this);
}

PlainTextBox::~PlainTextBox() = default;

void PlainTextBox::setPlainText(const QString &text)
{
    // Kept so that notifyMoved can tell which signals the reset to 0 calls for.
    const qsizetype oldCursor = m_cursor;
    const qsizetype oldAnchor = m_anchor;
    const QString old = std::exchange(m_text, withLineFeeds(text));
    // Counted once here; appendText and replace keep the count by difference, so readable can skip
    // its search.
    m_lineSeparators = m_text.count(QChar::LineSeparator);
    // A new text leaves no CR for a later append to join.
    m_appendedCarriageReturn = false;
    m_cursor = m_anchor = 0;
    m_goalX = -1;
    m_history.clear();
    m_rows->forgetShapes();
    m_rows->relayout();
    verticalScrollBar()->setValue(0);
    m_mouse->textReplaced(0, old.size(), m_text.size());
    // Clearing an empty box tells of no replacement, but textChanged still fires.
    if (!old.isEmpty() || !m_text.isEmpty())
        Q_EMIT textReplaced(0, old, m_text);
    Q_EMIT textChanged();
    notifyMoved(oldCursor, oldAnchor);
}

QString PlainTextBox::selectedText() const
{
    return readable(m_text.mid(selectionStart(), selectionEnd() - selectionStart()));
}

QString PlainTextBox::readable(QString text) const
{
    // Most texts hold no line separator, and looking for one in a long log costs.
    if (m_lineSeparators > 0)
        text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void PlainTextBox::selectAll()
{
    // True only during the setSelection below, so the slot for cursorPositionChanged can tell
    // Select All apart; the rollback puts back the earlier value on leaving.
    const QScopedValueRollback<bool> selecting(m_selectingAll, true);
    setSelection(0, m_text.size());
    m_clipboard->setPrimarySelection();
}

void PlainTextBox::setSelection(qsizetype anchor, qsizetype caret)
{
    const qsizetype oldCursor = m_cursor;
    const qsizetype oldAnchor = m_anchor;
    // Out of range positions are clamped: setSelection(-3, 50) in a 20-character text selects 0 to
    // 20.
    m_anchor = std::clamp(anchor, qsizetype(0), m_text.size());
    m_cursor = std::clamp(caret, qsizetype(0), m_text.size());
    // Paging remembers the caret's place in the view; any other move forgets it.
    m_pageY = NAN;
    m_renderer->restartBlinking();
    viewport()->update();
    // The input method asks again for the caret and the text around it.
    QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    notifyMoved(oldCursor, oldAnchor);
}

void PlainTextBox::notifyMoved(qsizetype oldCursor, qsizetype oldAnchor)
{
    if (m_cursor != oldCursor)
        Q_EMIT cursorPositionChanged();
    // selectionChanged fires only if a selection was there or is there now and its bounds moved: a
    // bare caret going from 3 to 5 emits cursorPositionChanged alone, 3..5 extended to 3..7 emits
    // both, and turning 3..5 round to 5..3 emits only cursorPositionChanged.
    const bool hadSelection = oldCursor != oldAnchor;
    if ((hadSelection || m_cursor != m_anchor) &&
        (std::min(oldCursor, oldAnchor) != selectionStart() ||
         std::max(oldCursor, oldAnchor) != selectionEnd()))
        Q_EMIT selectionChanged();
}

QRect PlainTextBox::characterRect(qsizetype position) const
{
    // The position at the end of the text is allowed; it gets the caret's rect.
    position = std::clamp(position, qsizetype(0), m_text.size());
    const int line = m_rows->lineOf(position);
    const qreal left = m_rows->xIn(line, position);
    // At a line's end there is no character, so the rect is one pixel wide, as the caret is.
    qreal right = left + 1;
    if (position < m_rows->lineEnd(line))
        right = m_rows->xIn(line, TextPositions::graphemeBoundary(m_text, position, true));
    return QRectF(std::min(left, right), rowTop(line), std::max(1.0, std::abs(right - left)),
                  m_rows->rowHeight(line))
        .toAlignedRect();
}

void PlainTextBox::appendText(const QString &text)
{
    // An empty piece changes nothing, not even the pending CR.
    if (text.isEmpty())
        return;
    const qsizetype at = m_text.size();
    // A CR LF split between two pieces is one break, as it is in one piece.
    const bool joined = m_appendedCarriageReturn && text.startsWith(u'\n');
    // Appending "a\r" and then "\nb" gives "a\nb": the first piece becomes "a\n" and the second
    // loses its leading LF.
    m_appendedCarriageReturn = text.endsWith(u'\r');
    const QString piece = withLineFeeds(joined ? text.sliced(1) : text);
    m_text.append(piece);
    m_lineSeparators += piece.count(QChar::LineSeparator);
    // Only the appended range is laid out, and the caret and anchor keep their numbers; no history
    // is recorded.
    m_rows->relayout(at, 0, piece.size());
    Q_EMIT textReplaced(at, QString(), piece);
    Q_EMIT textChanged();
}

void PlainTextBox::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    // The bar's end is the first row of the last full page, so scrolling to the end puts the last
    // row at the bottom.
    bar->setRange(0, std::max(0, m_rows->rowCount() - lastPageRows()));
    bar->setPageStep(lastPageRows());
    viewport()->update();
}

int PlainTextBox::lastPageRows() const
{
    // The last rows that fit wholly between the margins, as Qt's box counts
    // them for the scroll bar's end.
    const qreal height = viewport()->height() - RowLayout::Margin - 1;
    qreal used = RowLayout::Margin;
    int rows = 0;
    for (int line = m_rows->rowCount() - 1; line >= 0; --line) {
        used += m_rows->rowHeight(line);
        if (used > height)
            break;
        ++rows;
    }
    // Never less than one, even when the last row alone is taller than the view.
    return std::max(1, rows);
}

qreal PlainTextBox::rowTop(int line) const
{
    // The margin above the first row shows only at the very top.
    const int top = verticalScrollBar()->value();
    qreal y = top == 0 ? RowLayout::Margin : 0;
    // Far from the view nothing is drawn or clicked: the font's height will do.
    if (std::abs(line - top) > FarRows)
        return y + (line - top) * m_rows->rowHeight();
    // Near the view the heights are summed from the top row, downward for rows below it and upward
    // for rows above, which come out negative.
    for (int row = top; row < line; ++row)
        y += m_rows->rowHeight(row);
    for (int row = line; row < top; ++row)
        y -= m_rows->rowHeight(row);
    return y;
}

int PlainTextBox::rowAt(qreal y) const
{
    // Clamped so that the walk starts on a row that exists.
    int line = std::min(verticalScrollBar()->value(), m_rows->rowCount() - 1);
    qreal top = rowTop(line);
    // Walks up while y lies above the row's top, then down; each walk stops after FarRows steps,
    // so a point far outside the view gets a row near the view, not its own.
    for (int steps = 0; y < top && line > 0 && steps < FarRows; ++steps)
        top -= m_rows->rowHeight(--line);
    for (int steps = 0; line + 1 < m_rows->rowCount() && steps < FarRows; ++steps) {
        const qreal height = m_rows->rowHeight(line);
        if (y < top + height)
            break;
        top += height;
        ++line;
    }
    // The last row answers any height below it.
    return line;
}

qsizetype PlainTextBox::positionAt(const QPoint &point) const
{
    // Below the last row is the end of the text, above the first its start.
    if (point.y() < rowTop(0))
        return 0;
    const int last = m_rows->rowCount() - 1;
    if (point.y() >= rowTop(last) + m_rows->rowHeight(last))
        return m_text.size();
    const int line = rowAt(point.y());
    // A row wrapped at 10 gives 10 for a click right of its end; that x lies right of position
    // 10's x on that row, so the caret goes before the row's last character, at 9 for a one-unit
    // character.
    const qsizetype at = m_rows->positionIn(line, point.x());
    // Right of a row that a word runs on from, the point is before the
    // row's last character, as in Qt's box.
    if (line + 1 < m_rows->rowCount() && at == m_rows->rowStart(line + 1) &&
        at > m_rows->rowStart(line) && point.x() > m_rows->xIn(line, at))
        return TextPositions::graphemeBoundary(m_text, at, false);
    return at;
}

QRect PlainTextBox::cursorRect() const
{
    const int line = m_rows->lineOf(m_cursor);
    return QRectF(m_rows->xIn(line, m_cursor), rowTop(line), 1, m_rows->rowHeight(line))
        .toAlignedRect()
        .translated(viewport()->pos());
}

void PlainTextBox::ensureCursorVisible()
{
    // As Qt's box does: a caret row not wholly in view is brought to the
    // nearer edge.
    QScrollBar *bar = verticalScrollBar();
    const int line = m_rows->lineOf(m_cursor);
    const qreal height = viewport()->height();
    qreal used = m_rows->rowHeight(line);
    // The caret row reaches the bottom edge: it becomes the lowest row shown, and rows above are
    // added while they still fit, giving the largest top row at which the caret row shows whole.
    if (rowTop(line) + used >= height) {
        // The rows of the first paragraph fit only with the margin above it.
        const qsizetype firstBreak =
            QStringView(m_text).first(m_rows->rowStart(line)).indexOf(u'\n');
        const auto fits = [&](int row) {
            const bool first = firstBreak < 0 || m_rows->rowStart(row) <= firstBreak;
            return used + m_rows->rowHeight(row) + (first ? RowLayout::Margin : 0) <= height;
        };
        int first = line;
        while (first > 0 && fits(first - 1))
            used += m_rows->rowHeight(--first);
        bar->setValue(first);
    } else if (line < bar->value()) {
        bar->setValue(line);
    }
}

void PlainTextBox::moveCursor(qsizetype position, bool select)
{
    // With select the anchor stays and the selection grows; without, both go to the position.
    setSelection(select ? m_anchor : position, position);
    ensureCursorVisible();
}

void PlainTextBox::insert(const QString &text, EditHistory::Kind kind)
{
    const qsizetype from = selectionStart();
    const qsizetype to = selectionEnd();
    // No selection and nothing to insert is no edit, so no empty step is recorded.
    if (from == to && text.isEmpty())
        return;
    // Typing over a selection or with a line feed would break Typed's rule, so it becomes one
    // block step.
    if (kind == EditHistory::Kind::Typed && (from != to || text.contains(u'\n')))
        kind = EditHistory::Kind::Block;
    // Recorded before replace, while the removed text is still in m_text; recording also forgets
    // what could be redone.
    m_history.record(from, m_text.mid(from, to - from), text, kind);
    replace(from, to - from, text);
}

void PlainTextBox::replace(qsizetype from, qsizetype length, const QString &text)
{
    // Touches no history, so that undo and redo can use it too.
    const qsizetype oldCursor = m_cursor;
    const qsizetype oldAnchor = m_anchor;
    const QString removed = m_text.mid(from, length);
    m_text.replace(from, length, text);
    m_lineSeparators += text.count(QChar::LineSeparator) - removed.count(QChar::LineSeparator);
    // The caret ends after the new text, with nothing selected.
    m_cursor = m_anchor = from + text.size();
    // Any edit ends the column Up and Down keep, and any paging.
    m_goalX = -1;
    m_pageY = NAN;
    m_rows->forgetShapes();
    m_rows->relayout(from, length, text.size());
    m_mouse->textReplaced(from, length, text.size());
    ensureCursorVisible();
    m_renderer->restartBlinking();
    QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    // Signals come last, when text, layout and caret agree, since a slot may call back into the
    // box.
    Q_EMIT textReplaced(from, removed, text);
    Q_EMIT textChanged();
    notifyMoved(oldCursor, oldAnchor);
}

void PlainTextBox::insertPlainText(const QString &text)
{
    // Pasted text has its breaks made line feeds and goes in as one block step.
    insert(withLineFeeds(text));
}

void PlainTextBox::removeSelection()
{
    // Without a selection there is nothing to remove, and no step is recorded.
    if (m_cursor != m_anchor)
        insert(QString());
}

void PlainTextBox::undo()
{
    if (!m_history.canUndo())
        return;
    // A copy: a slot of the signals below may set a new text and clear the history.
    const EditHistory::Edit edit = m_history.undone();
    // Undo puts back what was removed: an edit at 4 that turned "x" into "yz" is undone by
    // replacing 2 characters at 4 with "x", and the caret lands at 5.
    replace(edit.at, edit.inserted.size(), edit.removed);
}

void PlainTextBox::redo()
{
    if (!m_history.canRedo())
        return;
    const EditHistory::Edit edit = m_history.redone();
    // Redo takes out the removed text's length again and puts the inserted text back.
    replace(edit.at, edit.removed.size(), edit.inserted);
}

QMenu *PlainTextBox::createStandardContextMenu()
{
    // The caller owns the menu.
    return m_clipboard->createContextMenu();
}

bool PlainTextBox::event(QEvent *event)
{
    // Events arrive before m_keys is made in the constructor, so a null m_keys leaves them to the
    // base class; an event the key part takes goes no further.
    return (m_keys && m_keys->event(event)) || QAbstractScrollArea::event(event);
}

void PlainTextBox::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    m_renderer->paint(painter);
}

void PlainTextBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // After the base class has resized the viewport, the layout fits itself to the new width.
    m_rows->fitWidth();
}

void PlainTextBox::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // A new font goes to the layout, and every row is wrapped again.
    if (event->type() == QEvent::FontChange) {
        m_rows->setFont(font());
        m_rows->rewrap();
    }
}

void PlainTextBox::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    m_renderer->restartBlinking();
    viewport()->update();
}

void PlainTextBox::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_renderer->stopBlinking();
    viewport()->update();
}

void PlainTextBox::timerEvent(QTimerEvent *event)
{
    // Each part answers only for its own timer ids; an id that neither claims goes to the base
    // class.
    if (!m_renderer->timerFired(event->timerId()) && !m_mouse->timerFired(event->timerId()))
        QAbstractScrollArea::timerEvent(event);
}

void PlainTextBox::keyPressEvent(QKeyEvent *event)
{
    // Keys the key part leaves go to the base class.
    if (!m_keys->keyPress(event))
        QAbstractScrollArea::keyPressEvent(event);
}

void PlainTextBox::mousePressEvent(QMouseEvent *event)
{
    // Mouse events go wholly to the mouse part; the base class never sees them.
    m_mouse->press(event);
}

void PlainTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_mouse->doubleClick(event);
}

void PlainTextBox::mouseMoveEvent(QMouseEvent *event)
{
    m_mouse->move(event);
}

void PlainTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    m_mouse->release(event);
}

void PlainTextBox::dragEnterEvent(QDragEnterEvent *event)
{
    m_dragDrop->enter(event);
}

void PlainTextBox::dragMoveEvent(QDragMoveEvent *event)
{
    m_dragDrop->move(event);
}

void PlainTextBox::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dragDrop->leave();
}

void PlainTextBox::dropEvent(QDropEvent *event)
{
    m_dragDrop->drop(event);
}

void PlainTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    m_inputMethod->event(event);
}

QVariant PlainTextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return m_inputMethod->query(query);
}

void PlainTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The menu deletes itself once closed, since nothing else owns it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
