/*
 * Holds the command line as one string and draws it itself in a scroll area, wrapping it by summed
 * character widths rather than through a text document. relayout turns the text into a sorted list
 * of line starts, which lineOf searches, lineEnd and xOf measure against, and paintEvent,
 * positionAt and the key handlers all read; it must run after every change to the text, the width
 * or the font. m_cursor and m_anchor are string positions whose span is the selection. Typed,
 * pasted and deleted text all goes through insert, which replaces the selection, wraps again and
 * emits textChanged.
 */
#include "ui/main/CommandLineBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Room between the frame and the text, as a plain text box leaves it.
constexpr int Margin = 4;

// Turns every line-break form into a single line feed, because relayout and lineEnd only break at
// '\n'. The pair "\r\n" is replaced first, so it becomes one break rather than two.
QString withLineFeeds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace

// Only vertical scrolling is offered, since relayout wraps every line to the viewport width; the
// scroll bar's value counts lines, not pixels, so a single step of one moves one line.
CommandLineBox::CommandLineBox(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
}

// Puts cursor and anchor at the start, so nothing is selected, and scrolls back to the first line.
void CommandLineBox::setPlainText(const QString &text)
{
    m_text = withLineFeeds(text);
    m_cursor = m_anchor = 0;
    relayout();
    verticalScrollBar()->setValue(0);
    Q_EMIT textChanged();
}

// The selection runs from the lesser of cursor and anchor to the greater, whichever way it was
// made; equal values give an empty string.
QString CommandLineBox::selectedText() const
{
    const qsizetype from = std::min(m_cursor, m_anchor);
    return m_text.mid(from, std::max(m_cursor, m_anchor) - from);
}

// The text does not change, so no relayout is needed, only a repaint of the highlight.
void CommandLineBox::selectAll()
{
    m_anchor = 0;
    m_cursor = m_text.size();
    viewport()->update();
}

// Width in pixels of the character at a position in the current font. A character outside the
// basic plane is measured as its whole surrogate pair on the high half and counts zero on the low
// half, so a sum over a range counts it once.
qreal CommandLineBox::advance(qsizetype at) const
{
    const char16_t c = m_text.at(at).unicode();
    if (QChar::isLowSurrogate(c) && at > 0 && m_text.at(at - 1).isHighSurrogate())
        return 0;
    if (QChar::isHighSurrogate(c))
        return QFontMetricsF(font()).horizontalAdvance(m_text.mid(at, 2));
    // Every character's width is measured once; a line is then wrapped by sums.
    if (m_advances.empty())
        m_advances.assign(0x10000, -1);
    // The cache has one entry per UTF-16 unit, 65536 in all, where -1 means not yet measured;
    // changeEvent empties it when the font changes, and it is made again on the next call.
    qreal &width = m_advances[c];
    if (width < 0)
        width = QFontMetricsF(font()).horizontalAdvance(QChar(c));
    return width;
}

// Rebuilds m_lineStarts: the first line starts at 0, a line feed starts a new line after it, and a
// line that would run past the viewport width less the margins is broken. With room for 5
// one-pixel characters, "ab cdef" overflows at e (i 5); the last space gives afterSpace 3, so the
// second line starts at 3 and x is remeasured over "cd" to 2, giving "ab " and "cdef".
void CommandLineBox::relayout()
{
    m_lineStarts.assign(1, 0);
    // Kept at least one pixel so a viewport narrower than its margins still has a positive width.
    const qreal width = std::max(1, viewport()->width() - 2 * Margin);
    qsizetype lineStart = 0;
    qsizetype afterSpace = -1;
    qreal x = 0;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        if (c == u'\n') {
            m_lineStarts.push_back(i + 1);
            lineStart = i + 1;
            afterSpace = -1;
            x = 0;
            continue;
        }
        const qreal a = advance(i);
        // A break never falls between the halves of a surrogate pair, nor before a line's first
        // character, so a character wider than the line still gets a line of its own.
        if (x + a > width && i > lineStart && !c.isLowSurrogate()) {
            // Lines break after a space where there is one, anywhere else.
            lineStart = afterSpace > lineStart ? afterSpace : i;
            // afterSpace must lie past the line's start; breaking at the start itself would give
            // an empty line.
            m_lineStarts.push_back(lineStart);
            afterSpace = -1;
            x = 0;
            for (qsizetype j = lineStart; j < i; ++j)
                x += advance(j);
        }
        x += a;
        // afterSpace is one past the space, so the space stays at the end of the line it closes.
        if (c == u' ')
            afterSpace = i + 1;
    }
    QScrollBar *bar = verticalScrollBar();
    // The range covers first visible lines, so the last line can reach the bottom but not rise
    // above it; with fewer lines than fit, the range is 0 to 0.
    bar->setRange(0, std::max(0, int(m_lineStarts.size()) - visibleLines()));
    bar->setPageStep(visibleLines());
    viewport()->update();
}

int CommandLineBox::visibleLines() const
{
    const int height = viewport()->height() - 2 * Margin;
    // Whole lines that fit between the margins, never fewer than one, so paging and scrolling
    // always move.
    return std::max(1, int(height / QFontMetricsF(font()).lineSpacing()));
}

int CommandLineBox::lineOf(qsizetype position) const
{
    const auto after = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), position);
    return int(after - m_lineStarts.cbegin()) - 1;
}

// The last line ends with the text; a line followed by a line feed ends just before it, and a
// wrapped line ends at the next start, so a space it broke after stays on it.
qsizetype CommandLineBox::lineEnd(int line) const
{
    if (size_t(line) + 1 >= m_lineStarts.size())
        return m_text.size();
    const qsizetype next = m_lineStarts[size_t(line) + 1];
    return m_text.at(next - 1) == u'\n' ? next - 1 : next;
}

// Pixel x of a position, margin included, summed from the start of the line lineOf gives; the cost
// grows with the line's length.
qreal CommandLineBox::xOf(qsizetype position) const
{
    qreal x = Margin;
    for (qsizetype i = m_lineStarts[size_t(lineOf(position))]; i < position; ++i)
        x += advance(i);
    return x;
}

// The row is the scroll value plus the whole line spacings below the top margin, clamped to the
// lines that exist. Within it, the position lies before the first character whose middle is right
// of the point: with 8-pixel characters from x 4, x 11 passes the first middle at 8 and lands
// before the second, at 16.
qsizetype CommandLineBox::positionAt(const QPoint &point) const
{
    const qreal spacing = QFontMetricsF(font()).lineSpacing();
    const int line = std::clamp(verticalScrollBar()->value() +
                                    int(std::max(0.0, (point.y() - Margin) / spacing)),
                                0, int(m_lineStarts.size()) - 1);
    const qsizetype end = lineEnd(line);
    qreal x = Margin;
    for (qsizetype i = m_lineStarts[size_t(line)]; i < end; ++i) {
        const qreal a = advance(i);
        if (x + a / 2 > point.x())
            return i;
        x += a;
    }
    return end;
}

// Paints from the line at the scroll value down to the viewport's bottom; the cursor is a
// one-pixel bar drawn only while the box has the focus, which is why the focus events repaint.
void CommandLineBox::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QFontMetricsF metrics(font());
    const qsizetype selectionStart = std::min(m_cursor, m_anchor);
    const qsizetype selectionEnd = std::max(m_cursor, m_anchor);
    const int cursorLine = lineOf(m_cursor);
    qreal top = Margin;
    for (int line = verticalScrollBar()->value();
         size_t(line) < m_lineStarts.size() && top < viewport()->height(); ++line) {
        const qsizetype start = m_lineStarts[size_t(line)];
        const qsizetype end = lineEnd(line);
        const QString text = m_text.mid(start, end - start);
        const QPointF baseline(Margin, top + metrics.ascent());
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(baseline, text);
        // Each line is drawn once in the text colour and, where the selection covers it, again in
        // the highlight colours clipped to the band, so the letters change colour exactly at its
        // edges. A selection going on past the line's end widens the band by an average character
        // width to show the break as selected.
        if (selectionStart < selectionEnd && selectionStart <= end && selectionEnd > start) {
            const qreal left = xOf(std::max(start, selectionStart));
            const qreal right =
                selectionEnd > end ? xOf(end) + metrics.averageCharWidth() : xOf(selectionEnd);
            const QRectF band(left, top, right - left, metrics.lineSpacing());
            painter.save();
            painter.setClipRect(band);
            painter.fillRect(band, palette().color(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(baseline, text);
            painter.restore();
        }
        if (line == cursorLine && hasFocus()) {
            const qreal x = xOf(m_cursor);
            painter.fillRect(QRectF(x, top, 1, metrics.lineSpacing()),
                             palette().color(QPalette::Text));
        }
        top += metrics.lineSpacing();
    }
}

void CommandLineBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width changes the wrapping, a new height the visible line count and with it the scroll
    // range.
    relayout();
}

void CommandLineBox::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The cached widths belong to the old font.
        m_advances.clear();
        relayout();
    }
}

void CommandLineBox::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Repaints so the cursor bar, drawn only with focus, appears or goes.
    viewport()->update();
}

void CommandLineBox::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

bool CommandLineBox::event(QEvent *event)
{
    // Accepting the override makes the key arrive here as a key press instead of firing a
    // shortcut; the printable test is the same one keyPressEvent uses to insert text.
    if (event->type() == QEvent::ShortcutOverride) {
        // Editing keys belong to the box, not to a menu that shares them.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll) ||
            (!key->text().isEmpty() && key->text().at(0).isPrint() &&
             !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))) {
            event->accept();
            return true;
        }
    }
    // QWidget::event would take Tab for moving the focus before keyPressEvent sees it, so unless
    // m_tabChangesFocus is set a plain Tab, keypad allowed, inserts a tab character here.
    if (event->type() == QEvent::KeyPress && !m_tabChangesFocus) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & ~Qt::KeypadModifier)) {
            insert(QStringLiteral("\t"));
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void CommandLineBox::keyPressEvent(QKeyEvent *event)
{
    const bool select = event->modifiers() & Qt::ShiftModifier;
    const int line = lineOf(m_cursor);
    // Keeps the cursor's x across lines: the target is clamped to the lines that exist, made a row
    // relative to the scroll value, and the middle of that row is handed to positionAt.
    const auto toLine = [this](int target) {
        const qreal x = xOf(m_cursor);
        const qreal spacing = QFontMetricsF(font()).lineSpacing();
        target = std::clamp(target, 0, int(m_lineStarts.size()) - 1);
        const int row = target - verticalScrollBar()->value();
        return positionAt(QPoint(int(x), int(Margin + row * spacing + spacing / 2)));
    };
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        copy();
        removeSelection();
    } else if (event->matches(QKeySequence::Paste)) {
        insert(withLineFeeds(QApplication::clipboard()->text()));
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->key() == Qt::Key_Left) {
        moveCursor(std::max<qsizetype>(0, m_cursor - 1), select);
    } else if (event->key() == Qt::Key_Right) {
        moveCursor(std::min(m_text.size(), m_cursor + 1), select);
    } else if (event->key() == Qt::Key_Up) {
        // Up on the first line goes to the start of the text, Down on the last line to its end.
        moveCursor(line == 0 ? 0 : toLine(line - 1), select);
    } else if (event->key() == Qt::Key_Down) {
        moveCursor(size_t(line) + 1 == m_lineStarts.size() ? m_text.size() : toLine(line + 1),
                   select);
    } else if (event->key() == Qt::Key_PageUp) {
        moveCursor(toLine(line - visibleLines()), select);
    } else if (event->key() == Qt::Key_PageDown) {
        moveCursor(toLine(line + visibleLines()), select);
    } else if (event->key() == Qt::Key_Home) {
        // Ctrl+Home and Ctrl+End reach the ends of the whole text, the plain keys those of the
        // cursor's line.
        moveCursor(event->modifiers() & Qt::ControlModifier ? 0 : m_lineStarts[size_t(line)],
                   select);
    } else if (event->key() == Qt::Key_End) {
        moveCursor(event->modifiers() & Qt::ControlModifier ? m_text.size() : lineEnd(line),
                   select);
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // With nothing selected, the one character before or after the cursor is selected first
        // and then removed like any selection; at the text's edge there is none and the key does
        // nothing.
        if (m_cursor == m_anchor) {
            const bool back = event->key() == Qt::Key_Backspace;
            qsizetype other = back ? m_cursor - 1 : m_cursor + 1;
            if (other < 0 || other > m_text.size())
                return;
            // A character outside the basic plane goes as a whole.
            if (back && other > 0 && m_text.at(other).isLowSurrogate())
                --other;
            if (!back && other < m_text.size() && m_text.at(other).isLowSurrogate())
                ++other;
            m_anchor = other;
        }
        removeSelection();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        insert(QStringLiteral("\n"));
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        insert(event->text());
    } else {
        // Returns before the accept below, so the base class alone handles these keys.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CommandLineBox::mousePressEvent(QMouseEvent *event)
{
    // Shift keeps the anchor, extending the selection to the click.
    if (event->button() == Qt::LeftButton)
        moveCursor(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void CommandLineBox::mouseMoveEvent(QMouseEvent *event)
{
    // The anchor stays where the press left it, so dragging selects from there.
    if (event->buttons() & Qt::LeftButton)
        moveCursor(positionAt(event->position().toPoint()), true);
}

// Without select the anchor follows, collapsing the selection; with it the anchor stays where the
// selection began.
void CommandLineBox::moveCursor(qsizetype position, bool select)
{
    m_cursor = position;
    if (!select)
        m_anchor = position;
    ensureCursorVisible();
    viewport()->update();
}

// Replaces the selection, or inserts at the cursor when none, and leaves the cursor after the new
// text with nothing selected: "abcdef" with cursor 4 and anchor 1 takes "X" to "aXef", cursor 2.
void CommandLineBox::insert(const QString &text)
{
    const qsizetype from = std::min(m_cursor, m_anchor);
    m_text.replace(from, std::max(m_cursor, m_anchor) - from, text);
    m_cursor = m_anchor = from + text.size();
    relayout();
    ensureCursorVisible();
    Q_EMIT textChanged();
}

void CommandLineBox::removeSelection()
{
    // Without a selection nothing changes and no textChanged is sent.
    if (m_cursor != m_anchor)
        insert(QString());
}

// Scrolls as little as needed: a line above the view becomes the top row, one below it the bottom
// row.
void CommandLineBox::ensureCursorVisible()
{
    QScrollBar *bar = verticalScrollBar();
    const int line = lineOf(m_cursor);
    if (line < bar->value())
        bar->setValue(line);
    else if (line >= bar->value() + visibleLines())
        bar->setValue(line - visibleLines() + 1);
}

void CommandLineBox::copy() const
{
    // An empty selection leaves the clipboard as it was.
    if (m_cursor != m_anchor)
        QApplication::clipboard()->setText(selectedText());
}
