#include "common/PlainTextBox.h"

#include "common/PlainTextBoxAccessible.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

// Room between the frame and the text, as a plain text box leaves it.
constexpr int Margin = 4;

QString withLineFeeds(QString text)
{
    // A long line seldom has any of them; looking is much faster than replacing.
    if (!text.contains(u'\r') && !text.contains(QChar::ParagraphSeparator))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

// Ctrl and Ctrl+Shift are commands; every other chord with text, Ctrl+Alt
// included, is how a layout types its third-level characters.
bool typesText(const QKeyEvent *key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QChar first = text.at(0);
    return first.isPrint() || first.category() == QChar::Other_Format ||
           first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Characters wrapped again in one go after a change of width or font: a few
// milliseconds' work, so a text of this size is done before the box paints.
constexpr qsizetype RewrapChars = 1024 * 1024;
// How long later slices of that work may keep the window from input.
constexpr qint64 RewrapSliceMs = 20;

// Characters around the caret an input method sees, so a megabyte line is not
// copied on every keystroke.
constexpr qsizetype SurroundingReach = 512;

} // namespace

PlainTextBox::PlainTextBox(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
    m_rewrapTimer = new QTimer(this);
    m_rewrapTimer->setInterval(0);
    connect(m_rewrapTimer, &QTimer::timeout, this, [this] { rewrapSlice(RewrapSliceMs); });
    PlainTextBoxAccessible::announceChanges(this);
}

void PlainTextBox::setPlainText(const QString &text)
{
    const QString old = std::exchange(m_text, withLineFeeds(text));
    const qsizetype oldCursor = std::exchange(m_cursor, 0);
    const qsizetype oldAnchor = std::exchange(m_anchor, 0);
    m_appendedCarriageReturn = false;
    m_undo.clear();
    m_redo.clear();
    m_typing = false;
    relayout();
    verticalScrollBar()->setValue(0);
    if (!old.isEmpty() || !m_text.isEmpty())
        Q_EMIT textReplaced(0, old, m_text);
    Q_EMIT textChanged();
    caretMoved(oldCursor, oldAnchor);
}

QString PlainTextBox::selectedText() const
{
    const qsizetype from = std::min(m_cursor, m_anchor);
    return m_text.mid(from, std::max(m_cursor, m_anchor) - from);
}

void PlainTextBox::selectAll()
{
    const qsizetype oldCursor = std::exchange(m_cursor, m_text.size());
    const qsizetype oldAnchor = std::exchange(m_anchor, 0);
    m_typing = false;
    viewport()->update();
    QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    caretMoved(oldCursor, oldAnchor);
}

void PlainTextBox::setSelection(qsizetype anchor, qsizetype position)
{
    m_anchor = std::clamp(anchor, qsizetype(0), m_text.size());
    moveCursor(std::clamp(position, qsizetype(0), m_text.size()), true);
}

void PlainTextBox::insertPlainText(const QString &text)
{
    insert(withLineFeeds(text));
}

QRect PlainTextBox::characterRect(qsizetype position) const
{
    position = std::clamp(position, qsizetype(0), m_text.size());
    const QFontMetricsF metrics(font());
    const int row = lineOf(position) - verticalScrollBar()->value();
    const bool drawn = position < m_text.size() && m_text.at(position) != u'\n';
    return QRectF(xOf(position), Margin + row * metrics.lineSpacing(),
                  drawn ? advance(position) : metrics.averageCharWidth(), metrics.lineSpacing())
        .toAlignedRect();
}

void PlainTextBox::caretMoved(qsizetype oldCursor, qsizetype oldAnchor)
{
    if (m_cursor != oldCursor)
        Q_EMIT cursorPositionChanged();
    const bool hadSelection = oldCursor != oldAnchor;
    if ((hadSelection || m_cursor != m_anchor) &&
        (std::min(oldCursor, oldAnchor) != selectionStart() ||
         std::max(oldCursor, oldAnchor) != selectionEnd()))
        Q_EMIT selectionChanged();
}

qreal PlainTextBox::advance(qsizetype at) const
{
    const char16_t c = m_text.at(at).unicode();
    if (QChar::isLowSurrogate(c) && at > 0 && m_text.at(at - 1).isHighSurrogate())
        return 0;
    if (QChar::isHighSurrogate(c))
        return QFontMetricsF(font()).horizontalAdvance(m_text.mid(at, 2));
    // Every character's width is measured once; a line is then wrapped by sums.
    if (m_advances.empty())
        m_advances.assign(0x10000, -1);
    qreal &width = m_advances[c];
    if (width < 0)
        width = QFontMetricsF(font()).horizontalAdvance(QChar(c));
    return width;
}

void PlainTextBox::appendText(const QString &text)
{
    if (text.isEmpty())
        return;
    const qsizetype at = m_text.size();
    // A CR LF split between two pieces is one break, as it is in one piece.
    const bool joined = m_appendedCarriageReturn && text.startsWith(u'\n');
    m_appendedCarriageReturn = text.endsWith(u'\r');
    const QString piece = withLineFeeds(joined ? text.sliced(1) : text);
    m_text.append(piece);
    relayout(at, 0, piece.size());
    Q_EMIT textReplaced(at, QString(), piece);
    Q_EMIT textChanged();
}

void PlainTextBox::relayout()
{
    m_rewrapTimer->stop();
    m_staleFrom = -1;
    m_wrappedWidth = viewport()->width();
    m_lineStarts.assign(1, 0);
    wrap(0, m_text.size(), m_lineStarts);
    updateScrollRange();
}

void PlainTextBox::rewrap()
{
    m_wrappedWidth = viewport()->width();
    m_staleFrom = 0;
    rewrapSlice(0);
    if (m_staleFrom >= 0)
        m_rewrapTimer->start();
}

void PlainTextBox::rewrapSlice(qint64 budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    while (m_staleFrom >= 0) {
        const qsizetype from = m_staleFrom;
        std::vector<qsizetype> starts;
        qsizetype to = std::min(m_text.size(), from + RewrapChars);
        wrap(from, to, starts);
        // A row that runs past the part is settled by the next part; a part
        // in which no row ends at all is a row too wide to cut, done at once.
        if (to < m_text.size() && starts.empty()) {
            to = m_text.size();
            wrap(from, to, starts);
        }
        const bool last = to == m_text.size();
        const qsizetype done = last ? to : starts.back();
        const auto first = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), from);
        const auto stale =
            last ? m_lineStarts.end() : std::upper_bound(first, m_lineStarts.end(), done);
        m_lineStarts.insert(m_lineStarts.erase(first, stale), starts.cbegin(), starts.cend());
        m_staleFrom = last ? -1 : done;
        if (clock.elapsed() >= budgetMs)
            break;
    }
    if (m_staleFrom < 0)
        m_rewrapTimer->stop();
    updateScrollRange();
}

void PlainTextBox::relayout(qsizetype from, qsizetype removed, qsizetype inserted)
{
    const QStringView text(m_text);
    // Lines before the change start where they did; the line before it may
    // take back a word, lines after it move with it.
    const qsizetype paragraph = text.first(from).lastIndexOf(u'\n') + 1;
    const qsizetype start =
        std::max(paragraph, m_lineStarts[size_t(std::max(0, lineOf(from) - 1))]);
    const qsizetype breakAfter = text.sliced(from + inserted).indexOf(u'\n');
    const qsizetype end = breakAfter < 0 ? text.size() : from + inserted + breakAfter + 1;
    std::vector<qsizetype> starts;
    wrap(start, end, starts);

    const qsizetype shift = inserted - removed;
    const auto first = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), start);
    const auto last = std::upper_bound(first, m_lineStarts.end(), end - shift);
    for (auto later = last; later != m_lineStarts.end(); ++later)
        *later += shift;
    m_lineStarts.insert(m_lineStarts.erase(first, last), starts.cbegin(), starts.cend());
    // Rows wrapped here are current; rows still waiting to be wrapped again move.
    if (m_staleFrom >= 0 && from < m_staleFrom)
        m_staleFrom = from + removed <= m_staleFrom ? std::max(end, m_staleFrom + shift) : end;
    if (m_staleFrom >= m_text.size())
        m_staleFrom = -1;
    updateScrollRange();
}

void PlainTextBox::wrap(qsizetype from, qsizetype to, std::vector<qsizetype> &starts) const
{
    if (m_advances.empty())
        m_advances.assign(0x10000, -1);
    const qreal width = std::max(1, viewport()->width() - 2 * Margin);
    qsizetype lineStart = from;
    qsizetype afterSpace = -1;
    qreal x = 0;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = m_text.at(i);
        if (c == u'\n') {
            starts.push_back(i + 1);
            lineStart = i + 1;
            afterSpace = -1;
            x = 0;
            continue;
        }
        // Widths already measured are looked up here; advance() does the rest.
        qreal a = c.isSurrogate() ? -1 : m_advances[c.unicode()];
        if (a < 0)
            a = advance(i);
        if (x + a > width && i > lineStart && !c.isLowSurrogate()) {
            // Lines break after a space where there is one, anywhere else.
            lineStart = afterSpace > lineStart ? afterSpace : i;
            starts.push_back(lineStart);
            afterSpace = -1;
            x = 0;
            for (qsizetype j = lineStart; j < i; ++j)
                x += advance(j);
        }
        x += a;
        if (c == u' ')
            afterSpace = i + 1;
    }
}

void PlainTextBox::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, std::max(0, int(m_lineStarts.size()) - visibleLines()));
    bar->setPageStep(visibleLines());
    viewport()->update();
}

int PlainTextBox::visibleLines() const
{
    const int height = viewport()->height() - 2 * Margin;
    return std::max(1, int(height / QFontMetricsF(font()).lineSpacing()));
}

int PlainTextBox::lineOf(qsizetype position) const
{
    const auto after = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), position);
    return int(after - m_lineStarts.cbegin()) - 1;
}

qsizetype PlainTextBox::lineEnd(int line) const
{
    if (size_t(line) + 1 >= m_lineStarts.size())
        return m_text.size();
    const qsizetype next = m_lineStarts[size_t(line) + 1];
    return m_text.at(next - 1) == u'\n' ? next - 1 : next;
}

qsizetype PlainTextBox::caretEnd(int line) const
{
    const qsizetype end = lineEnd(line);
    // The position after a soft break is the start of the next row, so the
    // caret stops before the row's last character instead.
    if (size_t(line) + 1 < m_lineStarts.size() && end == m_lineStarts[size_t(line) + 1])
        return std::max(m_lineStarts[size_t(line)], previousPosition(end));
    return end;
}

qreal PlainTextBox::xOf(qsizetype position) const
{
    return xIn(lineOf(position), position);
}

qreal PlainTextBox::xIn(int line, qsizetype position) const
{
    qreal x = Margin;
    for (qsizetype i = m_lineStarts[size_t(line)]; i < position; ++i)
        x += advance(i);
    return x;
}

qsizetype PlainTextBox::positionIn(int line, qreal x) const
{
    line = std::clamp(line, 0, int(m_lineStarts.size()) - 1);
    const qsizetype end = caretEnd(line);
    qreal left = Margin;
    for (qsizetype i = m_lineStarts[size_t(line)]; i < end; i = nextPosition(i)) {
        const qreal a = advance(i);
        if (left + a / 2 > x)
            return i;
        left += a;
    }
    return end;
}

qsizetype PlainTextBox::positionAt(const QPoint &point) const
{
    const qreal spacing = QFontMetricsF(font()).lineSpacing();
    return positionIn(verticalScrollBar()->value() +
                          int(std::max(0.0, (point.y() - Margin) / spacing)),
                      point.x());
}

qsizetype PlainTextBox::nextPosition(qsizetype position) const
{
    if (position >= m_text.size())
        return m_text.size();
    // A character outside the basic plane is one step, not two.
    if (m_text.at(position).isHighSurrogate() && position + 1 < m_text.size() &&
        m_text.at(position + 1).isLowSurrogate())
        return position + 2;
    return position + 1;
}

qsizetype PlainTextBox::previousPosition(qsizetype position) const
{
    if (position <= 0)
        return 0;
    if (m_text.at(position - 1).isLowSurrogate() && position >= 2 &&
        m_text.at(position - 2).isHighSurrogate())
        return position - 2;
    return position - 1;
}

QRect PlainTextBox::cursorRect() const
{
    const qreal spacing = QFontMetricsF(font()).lineSpacing();
    const int row = lineOf(m_cursor) - verticalScrollBar()->value();
    return QRectF(xOf(m_cursor), Margin + row * spacing, 1, spacing)
        .toAlignedRect()
        .translated(viewport()->pos());
}

void PlainTextBox::paintEvent(QPaintEvent *)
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
        if (selectionStart < selectionEnd && selectionStart <= end && selectionEnd > start) {
            const qreal left = xIn(line, std::max(start, selectionStart));
            const qreal right = selectionEnd > end ? xIn(line, end) + metrics.averageCharWidth()
                                                   : xIn(line, selectionEnd);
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

void PlainTextBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The box and its viewport both report a resize; only a new width rewraps.
    if (viewport()->width() != m_wrappedWidth)
        rewrap();
    else
        updateScrollRange();
}

void PlainTextBox::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_advances.clear();
        rewrap();
    }
}

void PlainTextBox::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void PlainTextBox::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

bool PlainTextBox::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Editing keys belong to the box, not to a menu that shares them; Alt
        // alone stays with the menus' mnemonics.
        auto *key = static_cast<QKeyEvent *>(event);
        const auto chord = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const bool typed = typesText(key) && (chord == Qt::NoModifier ||
                                              chord == (Qt::ControlModifier | Qt::AltModifier));
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll) ||
            key->matches(QKeySequence::Undo) || isRedo(key) || typed) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && !m_tabChangesFocus) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & ~Qt::KeypadModifier)) {
            insert(QStringLiteral("\t"), true);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void PlainTextBox::keyPressEvent(QKeyEvent *event)
{
    const bool select = event->modifiers() & Qt::ShiftModifier;
    const int line = lineOf(m_cursor);
    const auto toLine = [this, line](int target) {
        return positionIn(target, xIn(line, m_cursor));
    };
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (isRedo(event)) {
        redo();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->key() == Qt::Key_Left) {
        moveCursor(previousPosition(m_cursor), select);
    } else if (event->key() == Qt::Key_Right) {
        moveCursor(nextPosition(m_cursor), select);
    } else if (event->key() == Qt::Key_Up) {
        moveCursor(line == 0 ? 0 : toLine(line - 1), select);
    } else if (event->key() == Qt::Key_Down) {
        moveCursor(size_t(line) + 1 == m_lineStarts.size() ? m_text.size() : toLine(line + 1),
                   select);
    } else if (event->key() == Qt::Key_PageUp) {
        moveCursor(line < visibleLines() ? 0 : toLine(line - visibleLines()), select);
    } else if (event->key() == Qt::Key_PageDown) {
        moveCursor(size_t(line + visibleLines()) >= m_lineStarts.size()
                       ? m_text.size()
                       : toLine(line + visibleLines()),
                   select);
    } else if (event->key() == Qt::Key_Home) {
        moveCursor(event->modifiers() & Qt::ControlModifier ? 0 : m_lineStarts[size_t(line)],
                   select);
    } else if (event->key() == Qt::Key_End) {
        moveCursor(event->modifiers() & Qt::ControlModifier ? m_text.size() : caretEnd(line),
                   select);
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (m_cursor == m_anchor) {
            m_anchor = event->key() == Qt::Key_Backspace ? previousPosition(m_cursor)
                                                         : nextPosition(m_cursor);
        }
        removeSelection();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        insert(QStringLiteral("\n"), true);
    } else if (typesText(event)) {
        insert(event->text(), true);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PlainTextBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        moveCursor(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void PlainTextBox::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        moveCursor(positionAt(event->position().toPoint()), true);
}

void PlainTextBox::moveCursor(qsizetype position, bool select)
{
    const qsizetype oldCursor = std::exchange(m_cursor, position);
    const qsizetype oldAnchor = m_anchor;
    if (!select)
        m_anchor = position;
    m_typing = false;
    ensureCursorVisible();
    viewport()->update();
    QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    caretMoved(oldCursor, oldAnchor);
}

void PlainTextBox::insert(const QString &text, bool typing)
{
    const qsizetype from = std::min(m_cursor, m_anchor);
    const qsizetype to = std::max(m_cursor, m_anchor);
    if (from == to && text.isEmpty())
        return;
    // Characters typed one after another are undone as one word would be.
    if (typing && m_typing && from == to && !m_undo.empty() &&
        m_undo.back().at + m_undo.back().inserted.size() == from)
        m_undo.back().inserted += text;
    else
        m_undo.push_back({from, m_text.mid(from, to - from), text});
    m_redo.clear();
    replace(from, to - from, text);
    m_typing = typing;
}

void PlainTextBox::replace(qsizetype from, qsizetype length, const QString &text)
{
    const QString removed = m_text.mid(from, length);
    m_text.replace(from, length, text);
    const qsizetype oldCursor = std::exchange(m_cursor, from + text.size());
    const qsizetype oldAnchor = std::exchange(m_anchor, m_cursor);
    m_typing = false;
    relayout(from, length, text.size());
    ensureCursorVisible();
    QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    Q_EMIT textReplaced(from, removed, text);
    Q_EMIT textChanged();
    caretMoved(oldCursor, oldAnchor);
}

void PlainTextBox::removeSelection()
{
    if (m_cursor != m_anchor)
        insert(QString());
}

void PlainTextBox::ensureCursorVisible()
{
    QScrollBar *bar = verticalScrollBar();
    const int line = lineOf(m_cursor);
    if (line < bar->value())
        bar->setValue(line);
    else if (line >= bar->value() + visibleLines())
        bar->setValue(line - visibleLines() + 1);
}

void PlainTextBox::copy() const
{
    if (m_cursor != m_anchor)
        QApplication::clipboard()->setText(selectedText());
}

void PlainTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text is kept; a composition in progress shows in the
    // input method's own window.
    qsizetype from = std::min(m_cursor, m_anchor);
    qsizetype to = std::max(m_cursor, m_anchor);
    if (event->replacementStart() != 0 || event->replacementLength() != 0) {
        from = std::clamp(m_cursor + event->replacementStart(), qsizetype(0), m_text.size());
        to = std::clamp(from + event->replacementLength(), from, m_text.size());
    }
    if (!event->commitString().isEmpty() || from != to) {
        m_anchor = from;
        m_cursor = to;
        insert(withLineFeeds(event->commitString()), true);
    }
    event->accept();
}

QVariant PlainTextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The surrounding text stays within the caret's line, as far as the reach.
    const auto surrounding = [this] {
        const qsizetype start = std::min(m_cursor, m_anchor);
        const qsizetype end = std::max(m_cursor, m_anchor);
        const qsizetype low = std::max(qsizetype(0), start - SurroundingReach);
        const qsizetype high = std::min(m_text.size(), end + SurroundingReach);
        const QStringView text(m_text);
        const qsizetype breakBefore = text.sliced(low, start - low).lastIndexOf(u'\n');
        const qsizetype breakAfter = text.sliced(end, high - end).indexOf(u'\n');
        return std::pair(breakBefore < 0 ? low : low + breakBefore + 1,
                         breakAfter < 0 ? high : end + breakAfter);
    };
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImHints:
        return int(inputMethodHints() | Qt::ImhMultiLine);
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImFont:
        return font();
    case Qt::ImSurroundingText: {
        const auto [from, to] = surrounding();
        return m_text.mid(from, to - from);
    }
    case Qt::ImCursorPosition:
        return int(m_cursor - surrounding().first);
    case Qt::ImAnchorPosition:
        return int(m_anchor - surrounding().first);
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return QVariant();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

bool PlainTextBox::isRedo(const QKeyEvent *key)
{
    // Both common chords redo, whatever the platform's own one is.
    const auto chord = key->keyCombination();
    return key->matches(QKeySequence::Redo) ||
           chord == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           chord == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

void PlainTextBox::undo()
{
    if (m_undo.empty())
        return;
    Edit edit = std::move(m_undo.back());
    m_undo.pop_back();
    replace(edit.at, edit.inserted.size(), edit.removed);
    m_redo.push_back(std::move(edit));
}

void PlainTextBox::redo()
{
    if (m_redo.empty())
        return;
    Edit edit = std::move(m_redo.back());
    m_redo.pop_back();
    replace(edit.at, edit.removed.size(), edit.inserted);
    m_undo.push_back(std::move(edit));
}

void PlainTextBox::cut()
{
    copy();
    removeSelection();
}

void PlainTextBox::paste()
{
    insert(withLineFeeds(QApplication::clipboard()->text()));
}

void PlainTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selected = m_cursor != m_anchor;
    menu->addAction(tr("&Undo"), this, &PlainTextBox::undo)->setEnabled(!m_undo.empty());
    menu->addAction(tr("&Redo"), this, &PlainTextBox::redo)->setEnabled(!m_redo.empty());
    menu->addSeparator();
    menu->addAction(tr("Cu&t"), this, &PlainTextBox::cut)->setEnabled(selected);
    menu->addAction(tr("&Copy"), this, &PlainTextBox::copy)->setEnabled(selected);
    menu->addAction(tr("&Paste"), this, &PlainTextBox::paste)
        ->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu->addSeparator();
    menu->addAction(tr("Select All"), this, &PlainTextBox::selectAll)
        ->setEnabled(!m_text.isEmpty());
    menu->popup(event->globalPos());
}
