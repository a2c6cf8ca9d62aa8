/*
 * Draws and edits plain text without a text document. The text lives in one string with '\n' as
 * the only break, and a sorted list holds where each wrapped row starts. wrap() finds row ends by
 * summing cached character widths and asks breakBefore() where to cut. Rows are shaped into cached
 * single-line layouts only to draw them and to map x to positions. Each edit goes through insert()
 * and replace(), which record undo steps and rewrap just the changed paragraph, while a new width
 * or font rewraps all rows in timed slices.
 */
#include "common/PlainTextBox.h"

#include "common/PlainTextBoxAccessible.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Room between the frame and the text, as a plain text box leaves it.
constexpr int Margin = 4;
// Qt's plain text box puts tab stops this far apart.
constexpr qreal TabStop = 80;

// Turns CR LF, a lone CR and the paragraph separator into '\n', the only break that wrapping, row
// ends and paragraph moves look for.
QString withLineFeeds(QString text)
{
    // A long line seldom has any of them; looking is much faster than replacing.
    if (!text.contains(u'\r') && !text.contains(QChar::ParagraphSeparator))
        return text;
    // CR LF is replaced first; replacing lone CRs first would turn it into two breaks.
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
    // Keys on the keypad carry a modifier of their own, which must not make a typed digit look
    // like a chord.
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QChar first = text.at(0);
    // Format and private-use characters count as typed though they are not printable. A character
    // outside the basic plane arrives as a surrogate pair, whose first half is not printable
    // alone.
    return first.isPrint() || first.category() == QChar::Other_Format ||
           first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Spaces that a row may end in, past its width, as a text layout lets them.
bool hangs(QChar c)
{
    // The no-break space, figure space and narrow no-break space are left out: they hold a row
    // together and take room like any other character.
    return c == u' ' || c == u'\t' ||
           (c.category() == QChar::Separator_Space && c != QChar::Nbsp && c != u'\u2007' &&
            c != u'\u202F');
}

// Characters that a word move treats as words of their own, as Qt's text
// layout does.
bool isWordSeparator(QChar c)
{
    static const QString separators = QStringLiteral(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\");
    // The ASCII test spares the search for every other character.
    return c.unicode() < 128 && separators.contains(c);
}

// ASCII letters, digits and the marks that the line breaking rules glue to
// them on both sides: no row breaks within a run of these, which is most of
// a log's text, so such a run is wrapped without asking the rules.
bool gluedInWord(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    // Letters, digits and these marks make up the quick path of breakBefore(); any other character
    // in a word hands the choice to the line breaking rules.
    return u < 128 && QStringView(u".,:;\"'#&*<=>@^_`~").contains(c);
}

// Of those, the ones a row may start with after a space: the rules keep
// quotes and full stops with what comes before them.
bool startsWord(QChar c)
{
    // A word that begins with one of the excluded marks is left to the rules.
    return gluedInWord(c) && !QStringView(u".,:;\"'").contains(c);
}

QString shortcutHint(QKeySequence::StandardKey key)
{
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
        return QString();
    // The tab puts the shortcut in the menu's shortcut column. With shortcuts hidden in context
    // menus, the entry gets none.
    return u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

// Characters wrapped again in one go after a change of width or font: a few
// milliseconds' work, so a text of this size is done before the box paints.
constexpr qsizetype RewrapChars = 1024 * 1024;
// How long later slices of that work may keep the window from input.
constexpr qint64 RewrapSliceMs = 20;

// Characters around the caret an input method sees, so a megabyte line is not
// copied on every keystroke.
constexpr qsizetype SurroundingReach = 512;
// Characters around a place that decide its grapheme boundaries.
constexpr qsizetype GraphemeReach = 32;
// Shaped rows kept: a few screens' worth.
constexpr size_t KeptLayouts = 256;

} // namespace

PlainTextBox::PlainTextBox(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_pageY(std::numeric_limits<qreal>::quiet_NaN())
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Rows wrap to the view's width, so nothing lies to the right to scroll to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    // The scroll bar's value counts rows: it is the top row's index, and one step moves one row.
    verticalScrollBar()->setSingleStep(1);
    m_rewrapTimer = new QTimer(this);
    m_rewrapTimer->setInterval(0);
    // A zero interval runs a slice each time the event loop comes round, so the window keeps
    // answering between slices of a long rewrap.
    connect(m_rewrapTimer, &QTimer::timeout, this, [this] { rewrapSlice(RewrapSliceMs); });
    // The row height and tab width must be known before the first wrap or paint.
    fontChanged();
    PlainTextBoxAccessible::announceChanges(this);
}

PlainTextBox::~PlainTextBox() = default;

void PlainTextBox::setPlainText(const QString &text)
{
    const qsizetype oldCursor = m_cursor;
    const qsizetype oldAnchor = m_anchor;
    // The old text is kept for textReplaced, which reports what went and what came.
    const QString old = std::exchange(m_text, withLineFeeds(text));
    m_appendedCarriageReturn = false;
    m_cursor = m_anchor = 0;
    m_goalX = -1;
    // Undo steps hold offsets into the old text, so they cannot survive its replacement.
    m_undo.clear();
    m_redo.clear();
    m_typing = false;
    // Cached layouts are keyed by row start and would otherwise match rows of the old text.
    m_layouts.clear();
    relayout();
    verticalScrollBar()->setValue(0);
    // Nothing is reported as replaced when an empty text replaces an empty one; textChanged is
    // emitted either way.
    if (!old.isEmpty() || !m_text.isEmpty())
        Q_EMIT textReplaced(0, old, m_text);
    Q_EMIT textChanged();
    // The move signals come after textChanged and compare against the caret before the change.
    notifyMoved(oldCursor, oldAnchor);
}

QString PlainTextBox::selectedText() const
{
    return m_text.mid(selectionStart(), selectionEnd() - selectionStart());
}

void PlainTextBox::selectAll()
{
    setSelection(0, m_text.size());
    setPrimarySelection();
}

void PlainTextBox::setSelection(qsizetype anchor, qsizetype caret)
{
    const qsizetype oldCursor = m_cursor;
    const qsizetype oldAnchor = m_anchor;
    m_anchor = std::clamp(anchor, qsizetype(0), m_text.size());
    m_cursor = std::clamp(caret, qsizetype(0), m_text.size());
    // Ending the typing run here makes the next typed character start an undo step of its own.
    m_typing = false;
    // Paging remembers the caret's place in the view; any other move forgets it.
    m_pageY = NAN;
    restartBlinking();
    viewport()->update();
    // Input methods read the caret, the surrounding text and the selection again.
    QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    notifyMoved(oldCursor, oldAnchor);
}

// Example: a caret moving from 5 to 7 with no selection before or after emits only
// cursorPositionChanged. A selection from 2 to 5 growing to 6 by Shift+Right emits both signals.
void PlainTextBox::notifyMoved(qsizetype oldCursor, qsizetype oldAnchor)
{
    if (m_cursor != oldCursor)
        Q_EMIT cursorPositionChanged();
    const bool hadSelection = oldCursor != oldAnchor;
    if ((hadSelection || m_cursor != m_anchor) &&
        (std::min(oldCursor, oldAnchor) != selectionStart() ||
         std::max(oldCursor, oldAnchor) != selectionEnd()))
        Q_EMIT selectionChanged();
}

// Spans from the position to the next grapheme boundary on its row, and is one pixel wide at a
// row's end. min and abs keep the width positive where right-to-left text puts the next boundary
// to the left.
QRect PlainTextBox::characterRect(qsizetype position) const
{
    position = std::clamp(position, qsizetype(0), m_text.size());
    const int line = lineOf(position);
    const qreal left = xIn(line, position);
    qreal right = left + 1;
    if (position < lineEnd(line))
        right = xIn(line, graphemeBoundary(position, true));
    return QRectF(std::min(left, right), rowTop(line), std::max(1.0, std::abs(right - left)),
                  m_rowHeight)
        .toAlignedRect();
}

// The width of the character at a position, measured alone without shaping it with its neighbours.
// A surrogate pair is measured whole on its high half, and its low half counts 0.
qreal PlainTextBox::advance(qsizetype at) const
{
    const char16_t c = m_text.at(at).unicode();
    if (QChar::isLowSurrogate(c) && at > 0 && m_text.at(at - 1).isHighSurrogate())
        return 0;
    // Pairs are measured on every call, because the table has room only for single UTF-16 units.
    if (QChar::isHighSurrogate(c))
        return QFontMetricsF(font()).horizontalAdvance(m_text.mid(at, 2));
    // Every character's width is measured once; a line is then wrapped by sums.
    if (m_advances.empty())
        m_advances.assign(0x10000, -1);
    // This is a reference into the 65,536-entry table, so a width measured here is kept for later
    // calls, and -1 marks one not yet measured. fontChanged() empties the table.
    qreal &width = m_advances[c];
    if (width < 0)
        width = QFontMetricsF(font()).horizontalAdvance(QChar(c));
    return width;
}

// Adds text at the end without touching the caret, the selection or the undo steps, and rewraps
// only from the row before the old end.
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

// Wraps the whole text at once and drops any rewrap still waiting; setPlainText() uses it.
void PlainTextBox::relayout()
{
    m_rewrapTimer->stop();
    m_staleFrom = -1;
    m_wrappedWidth = viewport()->width();
    // The first row starts at 0, and wrap() adds the start of every row after it.
    m_lineStarts.assign(1, 0);
    wrap(0, m_text.size(), m_lineStarts);
    updateScrollRange();
}

// Marks every row for wrapping again at the current width and does the first part at once. A
// budget of 0 ms lets the loop finish exactly one part, up to 1,048,576 characters, before it
// breaks, and the timer does the rest.
void PlainTextBox::rewrap()
{
    m_wrappedWidth = viewport()->width();
    m_staleFrom = 0;
    // Row starts change with the width, so the shaped rows are dropped.
    m_layouts.clear();
    rewrapSlice(0);
    if (m_staleFrom >= 0)
        m_rewrapTimer->start();
}

// Wraps the rows from m_staleFrom on again, part by part, splicing new row starts over the old
// ones until the budget runs out. Rows past the stale point keep their old starts meanwhile, so
// row lookups and scrolling stay usable.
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
        // The last row found may run on past the part, so the next part begins at its start. Only
        // the final part reaches the text's end.
        const qsizetype done = last ? to : starts.back();
        // Old starts after the part's start are replaced. The start at from stays, because wrap()
        // reports only rows that begin after it.
        const auto first = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), from);
        // Old starts up to and including done are replaced, and done comes back as the last new
        // start.
        const auto stale =
            last ? m_lineStarts.end() : std::upper_bound(first, m_lineStarts.end(), done);
        m_lineStarts.insert(m_lineStarts.erase(first, stale), starts.cbegin(), starts.cend());
        m_staleFrom = last ? -1 : done;
        // The budget is checked after each part, so any budget does at least one part.
        if (clock.elapsed() >= budgetMs)
            break;
    }
    if (m_staleFrom < 0)
        m_rewrapTimer->stop();
    updateScrollRange();
}

// Rewraps after m_text has already changed at from, where removed characters gave way to inserted
// ones, while m_lineStarts still holds the old starts. Starts before from are the same in both
// texts.
void PlainTextBox::relayout(qsizetype from, qsizetype removed, qsizetype inserted)
{
    const QStringView text(m_text);
    // Lines before the change start where they did; the line before it may
    // take back a word, lines after it move with it.
    const qsizetype paragraph = text.first(from).lastIndexOf(u'\n') + 1;
    // Wrapping begins at the row before the change's row, but not before its paragraph: an edit
    // that shortens the next word can let that word move back up.
    const qsizetype start =
        std::max(paragraph, m_lineStarts[size_t(std::max(0, lineOf(from) - 1))]);
    const qsizetype breakAfter = text.sliced(from + inserted).indexOf(u'\n');
    // The wrap ends just past the first break after the inserted text. Rows beyond that break keep
    // their shape and only shift.
    const qsizetype end = breakAfter < 0 ? text.size() : from + inserted + breakAfter + 1;
    std::vector<qsizetype> starts;
    wrap(start, end, starts);

    const qsizetype shift = inserted - removed;
    // first is the first old start after start, which itself is kept. last is the first old start
    // past the changed paragraph, measured in old offsets by taking away the shift.
    const auto first = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), start);
    const auto last = std::upper_bound(first, m_lineStarts.end(), end - shift);
    // Example: typing one character gives a shift of 1, and every start in later paragraphs moves
    // one place on.
    for (auto later = last; later != m_lineStarts.end(); ++later)
        *later += shift;
    m_lineStarts.insert(m_lineStarts.erase(first, last), starts.cbegin(), starts.cend());
    // Rows wrapped here are current; rows still waiting to be wrapped again move.
    if (m_staleFrom >= 0 && from < m_staleFrom)
        m_staleFrom = from + removed <= m_staleFrom ? std::max(end, m_staleFrom + shift) : end;
    // Nothing is left pending once the stale point reaches the text's end.
    if (m_staleFrom >= m_text.size())
        m_staleFrom = -1;
    updateScrollRange();
}

// Appends the start of every row that begins in (from, to], taking a row to start at from; x is
// the width of the row so far.
void PlainTextBox::wrap(qsizetype from, qsizetype to, std::vector<qsizetype> &starts) const
{
    // Before the box first takes its size, as when a window fills it before
    // showing, its width is not yet its own: rows are whole paragraphs until
    // the size comes and wraps them.
    if (!m_sized) {
        const QStringView text = QStringView(m_text).sliced(from, to - from);
        for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1))
            starts.push_back(from + at + 1);
        return;
    }
    if (m_advances.empty())
        m_advances.assign(0x10000, -1);
    // Text lies between the margins. The width is at least 1, so a tiny view still wraps.
    const qreal width = std::max(1, viewport()->width() - 2 * Margin);
    qsizetype lineStart = from;
    qreal x = 0;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = m_text.at(i);
        if (c == u'\n') {
            starts.push_back(i + 1);
            lineStart = i + 1;
            x = 0;
            continue;
        }
        if (c == u'\t') {
            // A tab reaches the next stop and, as a space does, may pass the edge.
            x = (std::floor(x / m_tabWidth) + 1) * m_tabWidth;
            continue;
        }
        // Widths already measured are looked up here; advance() does the rest.
        qreal a = c.isSurrogate() ? -1 : m_advances[c.unicode()];
        if (a < 0)
            a = advance(i);
        // A row keeps at least its first character, and a hanging space may pass the edge, so no
        // row is broken before such a space.
        if (x + a > width && i > lineStart && !hangs(c)) {
            // The new row may start before i, when the overflowing word moves down with it.
            lineStart = breakBefore(lineStart, i);
            starts.push_back(lineStart);
            x = 0;
            // The characters moved to the new row are measured again, tabs included, so that x is
            // the new row's width up to i.
            for (qsizetype j = lineStart; j < i; ++j)
                x = m_text.at(j) == u'\t' ? (std::floor(x / m_tabWidth) + 1) * m_tabWidth
                                          : x + advance(j);
        }
        x += a;
    }
}

// Picks where to cut a row that overflows at `at`. The result always lies after lineStart, so each
// row keeps at least one character. It looks at most 32 characters past `at` and not past the
// paragraph's end, so the cost does not grow with the line.
qsizetype PlainTextBox::breakBefore(qsizetype lineStart, qsizetype at) const
{
    const qsizetype reach = std::min(m_text.size(), at + GraphemeReach);
    const qsizetype lineBreak = QStringView(m_text).sliced(at, reach - at).indexOf(u'\n');
    const qsizetype end = lineBreak < 0 ? reach : at + lineBreak;
    // The word that does not fit, after the spaces before it.
    qsizetype word = at;
    while (word > lineStart && !hangs(m_text.at(word - 1)))
        --word;
    if (word > lineStart) {
        // spaces walks back to the first of the spaces before the word, so that the character
        // before them can be seen.
        qsizetype spaces = word - 1;
        while (spaces > lineStart && hangs(m_text.at(spaces - 1)))
            --spaces;
        // A word of glued characters breaks after the spaces before it,
        // unless an opening bracket holds them; most of a log's rows do.
        const QChar before = spaces > lineStart ? m_text.at(spaces - 1) : QChar(u' ');
        // Example: "see foo.bar" overflowing at 'b' has a word that starts with 'f' after a space
        // and is glued throughout, so the row breaks before 'f' without asking the rules.
        bool glued =
            startsWord(m_text.at(word)) && before != u'(' && before != u'[' && before != u'{';
        for (qsizetype i = word + 1; glued && i <= at; ++i)
            glued = gluedInWord(m_text.at(i));
        if (glued)
            return word;
        // Otherwise the rules decide, in the word and the spaces before it.
        const qsizetype from = spaces > lineStart ? spaces - 1 : lineStart;
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line,
                                  QStringView(m_text).sliced(from, end - from));
        // Starting one past `at` and stepping back finds the last opportunity at or before `at`,
        // so the overflowing character may itself begin the next row.
        lines.setPosition(int(at - from) + 1);
        const qsizetype opportunity = lines.toPreviousBoundary();
        // An opportunity at the row's start would leave the row empty, so it is passed over.
        if (opportunity > 0 && from + opportunity > lineStart)
            return from + opportunity;
    }
    // Without a usable break after the spaces, the rules are asked over the whole row.
    const QStringView row = QStringView(m_text).sliced(lineStart, end - lineStart);
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, row);
    lines.setPosition(int(at - lineStart) + 1);
    const qsizetype opportunity = lines.toPreviousBoundary();
    if (opportunity > 0)
        return lineStart + opportunity;
    // A word wider than the row is cut between two characters as drawn.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, row);
    graphemes.setPosition(int(at - lineStart));
    const qsizetype cut =
        graphemes.isAtBoundary() ? at - lineStart : graphemes.toPreviousBoundary();
    // A cut inside a grapheme moves back to the grapheme's start, so a combining mark stays with
    // its base. A grapheme that begins the row is cut at `at` regardless.
    return cut > 0 ? lineStart + cut : at;
}

// The scroll value is the top row, so its maximum leaves the last page of rows in view, and a page
// step is the number of rows wholly in view.
void PlainTextBox::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, std::max(0, int(m_lineStarts.size()) - visibleLines()));
    bar->setPageStep(visibleLines());
    viewport()->update();
}

int PlainTextBox::visibleLines() const
{
    // Rows wholly in view between the margins, as Qt's box counts them.
    const qreal height = viewport()->height() - 2 * Margin - 1;
    // Example: a view 200 pixels high with rows of 16 gives (200 − 8 − 1) / 16 ≈ 11.9, so 11 rows.
    // The count is at least 1 however small the view.
    return std::max(1, int(height / m_rowHeight));
}

// Finds the row whose start is the last one not past the position. With starts {0, 10, 20},
// position 10 is in row 1, since a wrap point belongs to the row it starts.
int PlainTextBox::lineOf(qsizetype position) const
{
    const auto after = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), position);
    return int(after - m_lineStarts.cbegin()) - 1;
}

// A row ends before the '\n' that ends its paragraph. A wrapped row ends where the next one
// starts, and the last row ends at the text's end.
qsizetype PlainTextBox::lineEnd(int line) const
{
    if (size_t(line) + 1 >= m_lineStarts.size())
        return m_text.size();
    const qsizetype next = m_lineStarts[size_t(line) + 1];
    return m_text.at(next - 1) == u'\n' ? next - 1 : next;
}

// Example: a row "foo " wrapped before a next row at 4 has lineEnd 4 but caretEnd 3, so End and
// clicks past the text stay on this row.
qsizetype PlainTextBox::caretEnd(int line) const
{
    const qsizetype end = lineEnd(line);
    // A row broken after a space ends before it, as in Qt's box; the position
    // after the space is the start of the next row.
    if (size_t(line) + 1 < m_lineStarts.size() && end == m_lineStarts[size_t(line) + 1] &&
        end > m_lineStarts[size_t(line)] && m_text.at(end - 1).isSpace())
        return end - 1;
    return end;
}

// Shapes a row as one unwrapped line with the box's tab stops and keeps it keyed by its start. A
// row whose end has moved since is shaped again.
const QTextLayout &PlainTextBox::rowLayout(int line) const
{
    const qsizetype start = m_lineStarts[size_t(line)];
    const qsizetype end = lineEnd(line);
    const auto kept = m_layouts.find(start);
    if (kept != m_layouts.end() && kept->second.end == end)
        return *kept->second.layout;
    // Once 256 rows are kept, all of them are dropped at once. A reference returned earlier is
    // usable only until then, or until an edit, a new width or a new font clears the cache.
    if (m_layouts.size() >= KeptLayouts)
        m_layouts.clear();
    auto layout = std::make_unique<QTextLayout>(m_text.mid(start, end - start), font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(TabStop);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine row = layout->createLine();
    // Leading is included as in fontChanged(), so a shaped row is m_rowHeight high.
    row.setLeadingIncluded(true);
    row.setPosition(QPointF(0, 0));
    layout->endLayout();
    Shaped &shaped = m_layouts[start];
    shaped = {end, std::move(layout)};
    return *shaped.layout;
}

// The position must lie in the row. The result is in viewport coordinates, with the margin
// included.
qreal PlainTextBox::xIn(int line, qsizetype position) const
{
    const qsizetype start = m_lineStarts[size_t(line)];
    return Margin + rowLayout(line).lineAt(0).cursorToX(int(position - start));
}

// The row is clamped into range. The position is held between the row's start and its caret end,
// so a click past a row wrapped after a space lands before that space.
qsizetype PlainTextBox::positionIn(int line, qreal x) const
{
    line = std::clamp(line, 0, int(m_lineStarts.size()) - 1);
    const qsizetype start = m_lineStarts[size_t(line)];
    const qsizetype at = start + rowLayout(line).lineAt(0).xToCursor(x - Margin);
    return std::clamp(at, start, caretEnd(line));
}

// How far row 0 lies above the view's top; the top margin shows only when the view is scrolled to
// the top. With rows of 16, row 0 gives −4, which draws it at y 4, and row 3 gives 48, which draws
// row 3 at y 0.
qreal PlainTextBox::viewOffset(int topLine) const
{
    return topLine * m_rowHeight - (topLine == 0 ? Margin : 0);
}

qreal PlainTextBox::rowTop(int line) const
{
    return line * m_rowHeight - viewOffset(verticalScrollBar()->value());
}

// The result is clamped, so a point above or below the rows maps to the first or last row.
int PlainTextBox::rowAt(qreal y) const
{
    const int line = int(std::floor((y + viewOffset(verticalScrollBar()->value())) / m_rowHeight));
    return std::clamp(line, 0, int(m_lineStarts.size()) - 1);
}

qsizetype PlainTextBox::positionAt(const QPoint &point) const
{
    return positionIn(rowAt(point.y()), point.x());
}

// Steps one code point forward, keeping a surrogate pair together. At or past the end it stays at
// the end.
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

// Backspace steps back by this, so it removes one code point of a grapheme, while Delete and the
// arrow keys move by whole graphemes.
qsizetype PlainTextBox::previousPosition(qsizetype position) const
{
    if (position <= 0)
        return 0;
    if (m_text.at(position - 1).isLowSurrogate() && position >= 2 &&
        m_text.at(position - 2).isHighSurrogate())
        return position - 2;
    return position - 1;
}

// Looks within 32 characters each way, so a megabyte line costs no more than a short one. When the
// finder reports no boundary there (-1), the window's edge is used.
qsizetype PlainTextBox::graphemeBoundary(qsizetype position, bool forward) const
{
    if (forward ? position >= m_text.size() : position <= 0)
        return forward ? m_text.size() : 0;
    // The characters near a place are enough to find its grapheme's ends.
    const qsizetype from = std::max(qsizetype(0), position - GraphemeReach);
    const qsizetype to = std::min(m_text.size(), position + GraphemeReach);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme,
                                  QStringView(m_text).sliced(from, to - from));
    graphemes.setPosition(int(position - from));
    const qsizetype found = forward ? graphemes.toNextBoundary() : graphemes.toPreviousBoundary();
    return found < 0 ? (forward ? to : from) : from + found;
}

qsizetype PlainTextBox::paragraphStart(qsizetype position) const
{
    // lastIndexOf gives -1 when no break comes before the position, so the first paragraph starts
    // at 0.
    return QStringView(m_text).first(position).lastIndexOf(u'\n') + 1;
}

qsizetype PlainTextBox::paragraphEnd(qsizetype position) const
{
    const qsizetype end = m_text.indexOf(u'\n', position);
    // The end is the paragraph's own '\n', or the text's end for the last paragraph.
    return end < 0 ? m_text.size() : end;
}

bool PlainTextBox::atParagraphStart(qsizetype position) const
{
    return position == 0 || m_text.at(position - 1) == u'\n';
}

bool PlainTextBox::atParagraphEnd(qsizetype position) const
{
    return position >= m_text.size() || m_text.at(position) == u'\n';
}

// Word moves follow Qt's text layout: a run of separators is a word, and the
// spaces after a word go with it. They look no further than the word, so
// that a megabyte line costs no more than a short one.
qsizetype PlainTextBox::nextWord(qsizetype position) const
{
    if (position >= m_text.size())
        return m_text.size();
    // At a break, the move steps past it to the next paragraph's start.
    if (m_text.at(position) == u'\n')
        return position + 1;
    // Example: in "foo  bar", moving from 0 ends the word at 3, and the two spaces carry the move
    // on to 5.
    position = wordEnd(position);
    while (!atParagraphEnd(position) && m_text.at(position).isSpace())
        ++position;
    return position;
}

qsizetype PlainTextBox::previousWord(qsizetype position) const
{
    if (position <= 0)
        return 0;
    // At a paragraph's start, the move steps back over the break to the end of the paragraph
    // before.
    if (atParagraphStart(position))
        return position - 1;
    const auto space = [this](qsizetype at) { return m_text.at(at).isSpace(); };
    const auto separator = [this](qsizetype at) { return isWordSeparator(m_text.at(at)); };
    while (!atParagraphStart(position) && space(position - 1))
        --position;
    // A run of separators before the caret is one word; otherwise the move goes back over
    // characters to the nearest space or separator.
    if (!atParagraphStart(position) && separator(position - 1)) {
        while (--position > 0 && !atParagraphStart(position) && separator(position - 1)) {
        }
    } else {
        while (!atParagraphStart(position) && !space(position - 1) && !separator(position - 1))
            --position;
    }
    return position;
}

// Finds the start of the word a position lies in, for a double click, by calling previousWord from
// one past the position. Example: in "foo bar", position 5 calls previousWord(6), which gives 4.
qsizetype PlainTextBox::wordStart(qsizetype position) const
{
    if (atParagraphStart(position))
        return position;
    // At the end of a paragraph after a space or separator, the word is empty.
    const QChar before = m_text.at(position - 1);
    const bool atEnd = atParagraphEnd(position);
    if (atEnd && (before.isSpace() || isWordSeparator(before)))
        return position;
    return previousWord(atEnd ? position : position + 1);
}

// Runs forward over a run of separators or a run of other characters that are not spaces, stopping
// at the paragraph's end. From a space it stays where it is.
qsizetype PlainTextBox::wordEnd(qsizetype position) const
{
    if (atParagraphEnd(position))
        return position;
    const auto separator = [this](qsizetype at) { return isWordSeparator(m_text.at(at)); };
    if (separator(position)) {
        while (!atParagraphEnd(++position) && separator(position)) {
        }
    } else {
        while (!atParagraphEnd(position) && !m_text.at(position).isSpace() && !separator(position))
            ++position;
    }
    return position;
}

// The caret's row and x, one pixel wide, in the box's coordinates rather than the viewport's, as
// input methods take them.
QRect PlainTextBox::cursorRect() const
{
    const int line = lineOf(m_cursor);
    return QRectF(xIn(line, m_cursor), rowTop(line), 1, m_rowHeight)
        .toAlignedRect()
        .translated(viewport()->pos());
}

// Draws from the first row in view until a row starts below the bottom, each row from its cached
// layout, with the selection given as a format range over it.
void PlainTextBox::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const qsizetype selectionStart = this->selectionStart();
    const qsizetype selectionEnd = this->selectionEnd();
    const int cursorLine = lineOf(m_cursor);
    // With a selection, the caret shows only if the style blinks it over selected text.
    // m_caretShown holds the blink phase.
    const bool caretShown =
        hasFocus() && m_caretShown &&
        (selectionStart == selectionEnd ||
         style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, nullptr, this));
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    painter.setPen(palette().color(QPalette::Text));
    const int height = viewport()->height();
    for (int line = rowAt(0); size_t(line) < m_lineStarts.size(); ++line) {
        const qreal top = rowTop(line);
        if (top >= height)
            break;
        const qsizetype start = m_lineStarts[size_t(line)];
        const qsizetype end = lineEnd(line);
        const QTextLayout &layout = rowLayout(line);
        QList<QTextLayout::FormatRange> selections;
        // The test selectionStart <= end lets a selection that begins at a row's end still show
        // the break after it.
        if (selectionStart < selectionEnd && selectionStart <= end && selectionEnd > start) {
            const qsizetype from = std::max(start, selectionStart);
            selections.append(
                {int(from - start), int(std::min(end, selectionEnd) - from), selected});
            // A selection that goes on past a line break shows the break as a space.
            if (selectionEnd > end && end < m_text.size() && m_text.at(end) == u'\n') {
                const qreal right = xIn(line, end);
                painter.fillRect(
                    QRectF(right, top, QFontMetricsF(font()).horizontalAdvance(u' '), m_rowHeight),
                    palette().brush(QPalette::Highlight));
            }
        }
        layout.draw(&painter, QPointF(Margin, top), selections);
        if (line == cursorLine && caretShown)
            painter.fillRect(QRectF(xIn(line, m_cursor), top, 1, m_rowHeight),
                             palette().color(QPalette::Text));
        // A drop place at a wrap point is both one row's end and the next row's start. The lineOf
        // test draws it once, on the next row.
        if (m_dropCaret >= start && m_dropCaret <= end && lineOf(m_dropCaret) == line)
            painter.fillRect(QRectF(xIn(line, m_dropCaret), top, 1, m_rowHeight),
                             palette().color(QPalette::Text));
    }
}

void PlainTextBox::resizeEvent(QResizeEvent *event)
{
    // The first resize sets m_sized, so the whole-paragraph rows made before the box had a size
    // are wrapped to its width.
    QAbstractScrollArea::resizeEvent(event);
    // The box and its viewport both report a resize; only a new width rewraps.
    if (!std::exchange(m_sized, true) || viewport()->width() != m_wrappedWidth)
        rewrap();
    else
        updateScrollRange();
}

// Drops the font-dependent caches and measures the row height and tab width from one shaped tab,
// so that wrap() and drawing agree.
void PlainTextBox::fontChanged()
{
    m_advances.clear();
    m_layouts.clear();
    // The height and tab stops a row has when shaped, which are what is drawn.
    QTextLayout probe(QStringLiteral("\t"), font());
    QTextOption option;
    option.setTabStopDistance(TabStop);
    probe.setTextOption(option);
    probe.beginLayout();
    QTextLine row = probe.createLine();
    row.setLeadingIncluded(true);
    probe.endLayout();
    m_rowHeight = std::max(1.0, row.height());
    // cursorToX(1) is the x after the tab, which is the first stop and so the tab's width as
    // shaped. Both values are at least 1, because wrap() divides by them.
    m_tabWidth = std::max(1.0, row.cursorToX(1));
}

void PlainTextBox::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // A new font changes every width, so all rows are wrapped again.
        fontChanged();
        rewrap();
    }
}

void PlainTextBox::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // A focused box shows its caret at once rather than at the next blink.
    restartBlinking();
    viewport()->update();
}

void PlainTextBox::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blinkTimer.stop();
    viewport()->update();
}

void PlainTextBox::restartBlinking()
{
    m_caretShown = true;
    // One blink phase lasts half the flash time. A flash time of 0 or less gives a steady caret.
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blinkTimer.start(flash / 2, this);
    else
        m_blinkTimer.stop();
}

void PlainTextBox::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blinkTimer.timerId()) {
        m_caretShown = !m_caretShown;
        // Only the caret's rectangle, widened by a pixel on each side, is repainted. cursorRect()
        // is in box coordinates, so it is moved into the viewport's.
        viewport()->update(cursorRect().translated(-viewport()->pos()).adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == m_autoScrollTimer.timerId()) {
        autoScroll();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

bool PlainTextBox::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Editing keys belong to the box, not to a menu that shares them; Alt
        // alone stays with the menus' mnemonics.
        auto *key = static_cast<QKeyEvent *>(event);
        const auto chord = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        // Text typed bare, with Shift, or with Ctrl+Alt as third-level layouts type it also stays
        // with the box.
        const bool typed = typesText(key) && (chord == Qt::NoModifier ||
                                              chord == (Qt::ControlModifier | Qt::AltModifier));
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll) ||
            key->matches(QKeySequence::Undo) || isRedo(key) ||
            key->matches(QKeySequence::DeleteStartOfWord) ||
            key->matches(QKeySequence::DeleteEndOfWord) || typed) {
            // Accepting the override makes the key reach the box as a KeyPress instead of
            // triggering a shortcut.
            event->accept();
            return true;
        }
    }
    // Tab is taken here, before the widget's own event handling would move the focus with it,
    // unless m_tabChangesFocus keeps Tab for moving the focus.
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
    // Without a selection, the anchor is stretched to the target and that span is removed. With a
    // selection, the selection goes, whichever direction the key points.
    const auto deleteTo = [this](qsizetype to) {
        if (m_cursor == m_anchor)
            m_anchor = to;
        removeSelection();
    };
    // Only vertical moves keep the remembered column; every other key forgets it.
    bool keepsColumn = false;
    // Standard chords are tested before bare keys, so Ctrl+Left reaches the word move and not the
    // grapheme move.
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
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        deleteTo(previousWord(m_cursor));
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        deleteTo(nextWord(m_cursor));
    } else if (event->matches(QKeySequence::MoveToNextWord) ||
               event->matches(QKeySequence::SelectNextWord)) {
        moveCursor(nextWord(m_cursor), select);
    } else if (event->matches(QKeySequence::MoveToPreviousWord) ||
               event->matches(QKeySequence::SelectPreviousWord)) {
        moveCursor(previousWord(m_cursor), select);
    } else if (event->key() == Qt::Key_Left) {
        moveCursor(graphemeBoundary(m_cursor, false), select);
    } else if (event->key() == Qt::Key_Right) {
        moveCursor(graphemeBoundary(m_cursor, true), select);
    } else if (event->key() == Qt::Key_Up) {
        // Past the first or last row the caret stays, as in Qt's box.
        if (line > 0)
            moveCursor(rowMove(line, line - 1), select);
        keepsColumn = true;
    } else if (event->key() == Qt::Key_Down) {
        if (size_t(line) + 1 < m_lineStarts.size())
            moveCursor(rowMove(line, line + 1), select);
        keepsColumn = true;
    } else if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        pageUpDown(event->key() == Qt::Key_PageDown, select);
        keepsColumn = true;
    } else if (event->key() == Qt::Key_Home) {
        // Home goes to the row's start and Ctrl+Home to the text's start. End goes to caretEnd,
        // which lies before the space a row was wrapped after.
        moveCursor(event->modifiers() & Qt::ControlModifier ? 0 : m_lineStarts[size_t(line)],
                   select);
    } else if (event->key() == Qt::Key_End) {
        moveCursor(event->modifiers() & Qt::ControlModifier ? m_text.size() : caretEnd(line),
                   select);
    } else if (event->key() == Qt::Key_Backspace) {
        deleteTo(previousPosition(m_cursor));
    } else if (event->key() == Qt::Key_Delete) {
        deleteTo(graphemeBoundary(m_cursor, true));
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter counts as typing, so it joins a run of typed characters in one undo step.
        insert(QStringLiteral("\n"), true);
    } else if (typesText(event)) {
        insert(event->text(), true);
    } else {
        // Keys the box does not handle go on to the scroll area.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (!keepsColumn)
        m_goalX = -1;
    // A selection made with Shift also goes to the primary selection where the system has one.
    if (select && selectionStart() != selectionEnd())
        setPrimarySelection();
    event->accept();
}

// The first vertical move remembers the caret's x, and later moves aim for it. Example: from x
// 200, across a row 50 pixels wide and on to a long row, the caret comes back to x 200.
qsizetype PlainTextBox::rowMove(int fromLine, int toLine)
{
    if (m_goalX < 0)
        m_goalX = xIn(fromLine, m_cursor);
    const qreal goal = m_goalX;
    const qsizetype to = positionIn(toLine, goal);
    return to;
}

// Scrolls one page and moves the caret to the row at the same height in the view, which m_pageY
// keeps from one Page key to the next.
void PlainTextBox::pageUpDown(bool down, bool select)
{
    // As Qt's box pages: the view moves by the rows wholly in it, and the
    // caret keeps its place in the view.
    ensureCursorVisible();
    QScrollBar *bar = verticalScrollBar();
    const int top = bar->value();
    const qreal height = viewport()->height();
    const int lines = int(m_lineStarts.size());
    const int caretLine = lineOf(m_cursor);
    // The caret's y in the view, remembered until some move other than paging clears it.
    if (std::isnan(m_pageY))
        m_pageY = caretLine * m_rowHeight - viewOffset(top);
    const qreal pageY = m_pageY;
    const qreal goal = m_goalX < 0 ? xIn(caretLine, m_cursor) : m_goalX;
    int target = caretLine;
    if (down) {
        const qreal visibleBottom = viewOffset(top) + height;
        // When the last row already ends above the view's bottom, Page Down goes straight to the
        // last row.
        if (lines * m_rowHeight + Margin <= visibleBottom) {
            target = lines - 1;
        } else {
            // The row at the old bottom becomes the top, and the caret goes to the first row at
            // least its old height below the new top. Example: with rows of 16 and a view 200 high
            // at top 12 (offset 192), the view pages to top 24, and a caret on row 14 at y 32 goes
            // to row 26, again at y 32.
            bar->setValue(std::min(bar->maximum(), int(std::floor(visibleBottom / m_rowHeight))));
            do {
                if (target + 1 >= lines)
                    break;
                ++target;
            } while (target * m_rowHeight < pageY + viewOffset(bar->value()));
        }
    } else {
        const bool atTop = top == 0;
        // Page Up scrolls back by a view's height, rounded to a whole row. From the top it goes to
        // row 0.
        bar->setValue(std::max(0, int(std::ceil((viewOffset(top) - height) / m_rowHeight))));
        const qreal lastY = atTop ? 0 : pageY;
        do {
            if (target == 0)
                break;
            --target;
        } while (target * m_rowHeight > lastY + viewOffset(bar->value()));
    }
    const qreal kept = m_pageY;
    // The column is set so that arrow keys pressed after paging aim for the same x.
    m_goalX = goal;
    // At the first or last row, the caret stays where it is.
    moveCursor(target == caretLine ? m_cursor : positionIn(target, goal), select);
    // moveCursor() clears m_pageY through setSelection(), so it is put back for the next Page key.
    m_pageY = kept;
}

void PlainTextBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // A click forgets both the paging place and the column.
    m_pageY = NAN;
    m_goalX = -1;
    // Only the left button acts on a press; the middle button pastes on release.
    if (event->button() != Qt::LeftButton)
        return;
    // A third click soon after a double click selects the whole line.
    if (m_sinceDoubleClick.isValid() &&
        m_sinceDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
        (point - m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
        m_sinceDoubleClick.invalidate();
        // The paragraph around the caret that the double click left, together with its break if it
        // has one.
        const qsizetype start = paragraphStart(m_cursor);
        const qsizetype end = paragraphEnd(m_cursor);
        setSelection(start, end < m_text.size() ? end + 1 : end);
        setPrimarySelection();
        return;
    }
    const qsizetype at = positionAt(point);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // A press inside the selection may start a drag. The caret moves only at release, and only if
    // no drag began.
    if (!shift && selectionStart() != selectionEnd() && at >= selectionStart() &&
        at <= selectionEnd()) {
        m_mightDrag = true;
        m_pressPoint = point;
        return;
    }
    m_selecting = true;
    // Shift keeps the anchor and extends the selection to the click.
    setSelection(shift ? m_anchor : at, at);
}

// A double click with another button is taken as a single press.
void PlainTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const qsizetype at = positionAt(point);
    m_mightDrag = false;
    m_selecting = false;
    m_sinceDoubleClick.start();
    m_doubleClickPoint = point;
    const int line = lineOf(at);
    // An empty row has no word to select, so the caret simply goes there.
    if (lineEnd(line) > m_lineStarts[size_t(line)]) {
        const qsizetype start = wordStart(at);
        setSelection(start, std::max(start, wordEnd(start)));
        setPrimarySelection();
    } else {
        setSelection(at, at);
    }
}

void PlainTextBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (m_mightDrag && (event->buttons() & Qt::LeftButton)) {
        // Moving the start-drag distance away from the press turns the press into a drag.
        if ((point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            m_mightDrag = false;
            startDrag();
        }
        return;
    }
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return;
    // The point is kept for autoScroll(), which repeats the selection while the mouse stays still.
    m_dragPoint = point;
    setSelection(m_anchor, positionAt(point));
    // Held outside the view, the mouse scrolls it on a timer, as it would
    // not move again.
    if (viewport()->rect().contains(point))
        m_autoScrollTimer.stop();
    else if (!m_autoScrollTimer.isActive())
        m_autoScrollTimer.start(100, this);
}

// Scrolls one row toward the mouse and extends the selection to it; deltaY is how far the mouse
// lies beyond the view's top or bottom. Example: in a view 200 high, y 230 gives 30 and a 5 ms
// interval (4900 / 900), while y 205 gives 5, which is taken as 7 and gives 100 ms.
void PlainTextBox::autoScroll()
{
    const QRect visible = viewport()->rect();
    const QPoint point = m_dragPoint;
    const int deltaY =
        std::max(point.y() - visible.top(), visible.bottom() - point.y()) - visible.height();
    // A mouse beside the view but within its height gives a negative distance, which ends the
    // scrolling.
    if (deltaY < 0) {
        m_autoScrollTimer.stop();
        return;
    }
    // The further out, the faster.
    const int delta = std::max(7, deltaY);
    m_autoScrollTimer.start(4900 / (delta * delta), this);
    // At a distance of exactly 0 the timer keeps running, but no row is scrolled.
    if (deltaY > 0)
        verticalScrollBar()->triggerAction(point.y() < visible.center().y()
                                               ? QAbstractSlider::SliderSingleStepSub
                                               : QAbstractSlider::SliderSingleStepAdd);
    setSelection(m_anchor, positionAt(point));
}

void PlainTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    m_autoScrollTimer.stop();
    if (event->button() == Qt::LeftButton) {
        // A press in the selection that never became a drag places the caret at the release point.
        if (m_mightDrag)
            setSelection(positionAt(point), positionAt(point));
        m_mightDrag = false;
        if (m_selecting && selectionStart() != selectionEnd())
            setPrimarySelection();
        m_selecting = false;
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        setSelection(positionAt(point), positionAt(point));
        if (!text.isEmpty())
            insert(withLineFeeds(text));
    }
}

// exec() waits for the drop, so a move that lands in this box has already been carried out by
// dropEvent() when it returns.
void PlainTextBox::startDrag()
{
    auto *data = new QMimeData;
    data->setText(selectedText());
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // A move within the box is done by its drop; one elsewhere takes the text away.
    if (action == Qt::MoveAction && drag->target() != viewport() && drag->target() != this)
        removeSelection();
}

void PlainTextBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void PlainTextBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    // paintEvent() draws the drop place as a caret.
    m_dropCaret = positionAt(event->position().toPoint());
    viewport()->update();
    event->acceptProposedAction();
}

void PlainTextBox::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropCaret = -1;
    viewport()->update();
}

void PlainTextBox::dropEvent(QDropEvent *event)
{
    m_dropCaret = -1;
    viewport()->update();
    if (!event->mimeData()->hasText())
        return;
    qsizetype at = positionAt(event->position().toPoint());
    const bool moved = event->source() == this && event->dropAction() == Qt::MoveAction;
    if (moved) {
        // Dropping the selection inside itself changes nothing.
        if (at >= selectionStart() && at <= selectionEnd()) {
            event->ignore();
            return;
        }
        const qsizetype length = selectionEnd() - selectionStart();
        // Example: with 2 to 5 selected, a drop at 10 inserts at 7 once the three characters are
        // gone.
        if (at > selectionEnd())
            at -= length;
        // The removal and the insertion become two undo steps.
        removeSelection();
    }
    setSelection(at, at);
    insert(withLineFeeds(event->mimeData()->text()));
    event->acceptProposedAction();
}

// Moves the caret, keeping the anchor when a selection is being extended, and scrolls the caret
// into view.
void PlainTextBox::moveCursor(qsizetype position, bool select)
{
    setSelection(select ? m_anchor : position, position);
    ensureCursorVisible();
}

// Replaces the selection with text as one undo step, or adds typed text to the last step.
void PlainTextBox::insert(const QString &text, bool typing)
{
    const qsizetype from = selectionStart();
    const qsizetype to = selectionEnd();
    // With nothing to remove and nothing to add there is no edit and no undo step.
    if (from == to && text.isEmpty())
        return;
    // Characters typed one after another are undone as one word would be.
    if (typing && m_typing && from == to && !m_undo.empty() &&
        m_undo.back().at + m_undo.back().inserted.size() == from)
        m_undo.back().inserted += text;
    else
        m_undo.push_back({from, m_text.mid(from, to - from), text});
    // Example: typing "a" and then "b" at 10 gives the one step {10, "", "ab"}, because 11 is
    // where "a" ended. Any new edit empties the redo list.
    m_redo.clear();
    replace(from, to - from, text);
    // This is set after replace(), which clears it, so only a typed edit lets the next keystroke
    // join its step.
    m_typing = typing;
}

// The one place where edits change the text. The caret and anchor go after the new text, the
// changed paragraph is rewrapped and the caret is scrolled into view. textReplaced, textChanged
// and the move signals then follow in that order.
void PlainTextBox::replace(qsizetype from, qsizetype length, const QString &text)
{
    const qsizetype oldCursor = m_cursor;
    const qsizetype oldAnchor = m_anchor;
    const QString removed = m_text.mid(from, length);
    m_text.replace(from, length, text);
    m_cursor = m_anchor = from + text.size();
    m_typing = false;
    m_goalX = -1;
    m_pageY = NAN;
    // The shaped rows hold the old text, so they are dropped.
    m_layouts.clear();
    relayout(from, length, text.size());
    ensureCursorVisible();
    restartBlinking();
    QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    Q_EMIT textReplaced(from, removed, text);
    Q_EMIT textChanged();
    notifyMoved(oldCursor, oldAnchor);
}

void PlainTextBox::insertPlainText(const QString &text)
{
    insert(withLineFeeds(text));
}

void PlainTextBox::removeSelection()
{
    // Removal goes through insert(), so it is an undo step like any other edit.
    if (m_cursor != m_anchor)
        insert(QString());
}

void PlainTextBox::ensureCursorVisible()
{
    // As Qt's box does: a caret row not wholly in view is brought to the
    // nearer edge.
    QScrollBar *bar = verticalScrollBar();
    const int line = lineOf(m_cursor);
    const qreal offset = viewOffset(bar->value());
    const qreal height = viewport()->height();
    // Example: with rows of 16, a view 200 high at top 0 and the caret on row 20, the view scrolls
    // to ceil(21 − 12.5) = 9, so row 20 ends inside the view.
    if ((line + 1) * m_rowHeight >= offset + height)
        bar->setValue(int(std::ceil(line + 1 - height / m_rowHeight)));
    else if (line * m_rowHeight < offset)
        bar->setValue(line);
}

void PlainTextBox::copy() const
{
    if (m_cursor != m_anchor)
        QApplication::clipboard()->setText(selectedText());
}

// On systems that have a primary selection, the selected text goes there too.
void PlainTextBox::setPrimarySelection() const
{
    QClipboard *clipboard = QApplication::clipboard();
    if (clipboard->supportsSelection() && m_cursor != m_anchor)
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void PlainTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text is kept; a composition in progress shows in the
    // input method's own window.
    qsizetype from = selectionStart();
    qsizetype to = selectionEnd();
    // The replacement range is counted from the caret and clamped into the text. Without a range,
    // the commit replaces the selection.
    if (event->replacementStart() != 0 || event->replacementLength() != 0) {
        from = std::clamp(m_cursor + event->replacementStart(), qsizetype(0), m_text.size());
        to = std::clamp(from + event->replacementLength(), from, m_text.size());
    }
    if (!event->commitString().isEmpty() || from != to) {
        // The range becomes the selection, and insert() replaces it as typing, so committed
        // characters join the typed undo step.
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
        const qsizetype start = selectionStart();
        const qsizetype end = selectionEnd();
        const qsizetype low = std::max(qsizetype(0), start - SurroundingReach);
        const qsizetype high = std::min(m_text.size(), end + SurroundingReach);
        const QStringView text(m_text);
        const qsizetype breakBefore = text.sliced(low, start - low).lastIndexOf(u'\n');
        const qsizetype breakAfter = text.sliced(end, high - end).indexOf(u'\n');
        // Example: with the caret 1000 characters into a long line without breaks, the text from
        // 512 before it to 512 after it is given, and the caret's position there is 512.
        return std::pair(breakBefore < 0 ? low : low + breakBefore + 1,
                         breakAfter < 0 ? high : end + breakAfter);
    };
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImHints:
        // Input methods are told the box takes several lines.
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
        // An empty value means there is no limit on length.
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

// Undo puts the removed text back in place of the inserted text. For {10, "x", "ab"}, the two
// characters at 10 become "x". Redo does the opposite and moves the step back.
void PlainTextBox::undo()
{
    if (m_undo.empty())
        return;
    Edit edit = std::move(m_undo.back());
    m_undo.pop_back();
    // replace() is called directly, so the undo and redo lists change only here.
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

void PlainTextBox::deleteSelected()
{
    removeSelection();
}

// Builds a new menu on each call, with entries enabled by the current selection, undo steps and
// clipboard. Each action is named after its theme icon.
QMenu *PlainTextBox::createStandardContextMenu()
{
    auto *menu = new QMenu(this);
    const bool selected = m_cursor != m_anchor;
    const auto add = [this, menu](const QString &text, const char *icon, auto slot) {
        QAction *action = menu->addAction(text, this, slot);
        action->setObjectName(QLatin1String(icon));
        action->setIcon(QIcon::fromTheme(QLatin1String(icon)));
        return action;
    };
    add(tr("&Undo") + shortcutHint(QKeySequence::Undo), "edit-undo", &PlainTextBox::undo)
        ->setEnabled(!m_undo.empty());
    add(tr("&Redo") + shortcutHint(QKeySequence::Redo), "edit-redo", &PlainTextBox::redo)
        ->setEnabled(!m_redo.empty());
    menu->addSeparator();
    add(tr("Cu&t") + shortcutHint(QKeySequence::Cut), "edit-cut", &PlainTextBox::cut)
        ->setEnabled(selected);
    add(tr("&Copy") + shortcutHint(QKeySequence::Copy), "edit-copy", &PlainTextBox::copy)
        ->setEnabled(selected);
    add(tr("&Paste") + shortcutHint(QKeySequence::Paste), "edit-paste", &PlainTextBox::paste)
        ->setEnabled(!QApplication::clipboard()->text().isEmpty());
    add(tr("Delete"), "edit-delete", &PlainTextBox::deleteSelected)->setEnabled(selected);
    menu->addSeparator();
    add(tr("Select All") + shortcutHint(QKeySequence::SelectAll), "select-all",
        &PlainTextBox::selectAll)
        ->setEnabled(!m_text.isEmpty());
    return menu;
}

void PlainTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The menu deletes itself once it closes, since the box keeps no pointer to it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
