#include "textbox/RowLayout.h"

#include "textbox/RowBreaks.h"
#include "textbox/TextPositions.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Qt's plain text box puts tab stops this far apart.
constexpr qreal TabStop = 80;
// Characters wrapped again in one go after a change of width or font: a few
// milliseconds' work, so a text of this size is done before the box paints.
constexpr qsizetype RewrapChars = 1024 * 1024;
// How long later slices of that work may keep the window from input.
constexpr qint64 RewrapSliceMs = 20;
// Shaped rows kept: a few screens' worth.
constexpr size_t KeptLayouts = 256;
// Characters after a row's end that may still decide where it breaks, and
// the first guess at how many a row takes when it is shaped.
constexpr qsizetype BreakContext = 32;
constexpr qsizetype ShapedGuess = 256;
// The printable ASCII characters, which one font draws; rows of only these
// are wrapped by adding their widths.
constexpr char16_t FirstPrintable = 0x20;
constexpr char16_t LastPrintable = 0x7e;
constexpr int Printables = LastPrintable - FirstPrintable + 1;

bool printable(QChar c)
{
    return c.unicode() >= FirstPrintable && c.unicode() <= LastPrintable;
}

QTextOption rowOption(Qt::LayoutDirection direction)
{
    // As Qt's plain text box lays out its paragraphs.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(TabStop);
    option.setTextDirection(direction);
    return option;
}

// The kerning tables of fonts already measured, by the fonts' keys.
struct Kerning
{
    std::vector<qreal> pairs;
    bool adds = true;
};

} // namespace

RowLayout::RowLayout(const QString &text, const QWidget *viewport, QObject *parent)
    : QObject(parent)
    , m_text(text)
    , m_viewport(viewport)
{
    m_rewrapTimer = new QTimer(this);
    m_rewrapTimer->setInterval(0);
    connect(m_rewrapTimer, &QTimer::timeout, this, [this] { rewrapSlice(RewrapSliceMs); });
}

RowLayout::~RowLayout() = default;

void RowLayout::setFont(const QFont &font)
{
    m_font = font;
    m_advances.clear();
    m_layouts.clear();
    // The height a row has when shaped, which is what is drawn.
    QTextLayout probe(QStringLiteral("\t"), m_font);
    probe.beginLayout();
    QTextLine row = probe.createLine();
    row.setLeadingIncluded(true);
    probe.endLayout();
    m_rowHeight = std::max(1.0, row.height());
    measureKerning();
}

void RowLayout::measureKerning()
{
    static QHash<QString, Kerning> measured;
    const QString key = m_font.key();
    auto known = measured.constFind(key);
    if (known == measured.cend()) {
        // Every pair of printable characters, shaped as a row shapes them:
        // a glyph's place after the one before it gives that pair's kerning.
        QString pairs;
        pairs.reserve(2 * Printables * Printables);
        for (char16_t a = FirstPrintable; a <= LastPrintable; ++a) {
            for (char16_t b = FirstPrintable; b <= LastPrintable; ++b)
                pairs.append(QChar(a)).append(QChar(b));
        }
        QTextLayout probe(pairs, m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        probe.setTextOption(option);
        probe.beginLayout();
        probe.createLine();
        probe.endLayout();
        QList<QPointF> places;
        for (const QGlyphRun &run : probe.glyphRuns())
            places.append(run.positions());
        Kerning kerning;
        kerning.adds = places.size() == pairs.size();
        bool kerns = false;
        std::vector<qreal> table(size_t(Printables * Printables), 0);
        const QFontMetricsF metrics(m_font);
        for (qsizetype i = 0; kerning.adds && i + 1 < pairs.size(); ++i) {
            const qreal extra =
                places[i + 1].x() - places[i].x() - metrics.horizontalAdvance(pairs.at(i));
            table[size_t((pairs.at(i).unicode() - FirstPrintable) * Printables +
                         pairs.at(i + 1).unicode() - FirstPrintable)] = extra;
            kerns = kerns || std::abs(extra) > 1e-3;
        }
        if (kerns)
            kerning.pairs = std::move(table);
        known = measured.insert(key, kerning);
    }
    m_kerning = known->pairs;
    m_asciiAdds = known->adds;
}

qreal RowLayout::lineWidth() const
{
    return std::max(1, m_viewport->width() - 2 * Margin);
}

Qt::LayoutDirection RowLayout::direction(qsizetype position) const
{
    // Rows of one paragraph ask in turn; a megabyte paragraph is looked
    // through once, not for each of its rows.
    if (position >= m_directionFrom && position <= m_directionTo)
        return m_direction;
    const QStringView text(m_text);
    m_directionFrom = TextPositions::paragraphStart(text, position);
    m_directionTo = TextPositions::paragraphEnd(text, position);
    m_direction = Qt::LeftToRight;
    for (qsizetype at = m_directionFrom; at < m_directionTo;
         at = TextPositions::nextCharacter(text, at)) {
        char32_t c = text.at(at).unicode();
        if (text.at(at).isHighSurrogate() && at + 1 < text.size())
            c = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
        const QChar::Direction kind = QChar::direction(c);
        if (kind == QChar::DirL)
            break;
        if (kind == QChar::DirR || kind == QChar::DirAL) {
            m_direction = Qt::RightToLeft;
            break;
        }
    }
    return m_direction;
}

qreal RowLayout::advance(qsizetype at) const
{
    const char16_t c = m_text.at(at).unicode();
    if (QChar::isLowSurrogate(c) && at > 0 && m_text.at(at - 1).isHighSurrogate())
        return 0;
    if (QChar::isHighSurrogate(c))
        return QFontMetricsF(m_font).horizontalAdvance(m_text.mid(at, 2));
    // Every character's width is measured once; a line is then wrapped by sums.
    if (m_advances.empty())
        m_advances.assign(0x10000, -1);
    qreal &width = m_advances[c];
    if (width < 0)
        width = QFontMetricsF(m_font).horizontalAdvance(QChar(c));
    return width;
}

void RowLayout::relayout()
{
    m_directionFrom = m_directionTo = -1;
    m_rewrapTimer->stop();
    m_staleFrom = -1;
    m_wrappedWidth = m_viewport->width();
    m_lineStarts.assign(1, 0);
    wrap(0, m_text.size(), m_lineStarts);
    Q_EMIT rowsChanged();
}

void RowLayout::fitWidth()
{
    // The box and its viewport both report a resize; only a new width rewraps.
    if (!std::exchange(m_sized, true) || m_viewport->width() != m_wrappedWidth)
        rewrap();
    else
        Q_EMIT rowsChanged();
}

void RowLayout::rewrap()
{
    m_wrappedWidth = m_viewport->width();
    m_staleFrom = 0;
    m_layouts.clear();
    rewrapSlice(0);
    if (m_staleFrom >= 0)
        m_rewrapTimer->start();
}

void RowLayout::rewrapSlice(qint64 budgetMs)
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
    Q_EMIT rowsChanged();
}

void RowLayout::relayout(qsizetype from, qsizetype removed, qsizetype inserted)
{
    m_directionFrom = m_directionTo = -1;
    const QStringView text(m_text);
    // Lines before the change start where they did; the line before it may
    // take back a word, lines after it move with it.
    const qsizetype paragraph = text.first(from).lastIndexOf(u'\n') + 1;
    const qsizetype start =
        std::max(paragraph, m_lineStarts[size_t(std::max(0, lineOf(from) - 1))]);
    const qsizetype breakAfter = text.sliced(from + inserted).indexOf(u'\n');
    const qsizetype end = breakAfter < 0 ? text.size() : from + inserted + breakAfter + 1;
    const qsizetype shift = inserted - removed;
    // Past the change, a row that starts where one started before is followed
    // by the rows that followed that one, as they were wrapped for this width:
    // so typing into a long paragraph rewraps a row or two, not all of it.
    const auto settled = [this, from, inserted, shift](qsizetype rowStart) {
        const qsizetype before = rowStart - shift;
        return rowStart >= from + inserted && (m_staleFrom < 0 || before < m_staleFrom) &&
               std::binary_search(m_lineStarts.cbegin(), m_lineStarts.cend(), before);
    };
    std::vector<qsizetype> starts;
    const qsizetype done = wrap(start, end, starts, settled);

    const auto first = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), start);
    const auto last = std::upper_bound(first, m_lineStarts.end(), done - shift);
    for (auto later = last; later != m_lineStarts.end(); ++later)
        *later += shift;
    m_lineStarts.insert(m_lineStarts.erase(first, last), starts.cbegin(), starts.cend());
    // Rows wrapped here are current; rows still waiting to be wrapped again move.
    if (m_staleFrom >= 0 && from < m_staleFrom)
        m_staleFrom = from + removed <= m_staleFrom ? std::max(done, m_staleFrom + shift) : done;
    if (m_staleFrom >= m_text.size())
        m_staleFrom = -1;
    Q_EMIT rowsChanged();
}

qsizetype RowLayout::wrap(qsizetype from, qsizetype to, std::vector<qsizetype> &starts,
                          const std::function<bool(qsizetype)> &settled) const
{
    // Before the box first takes its size, as when a window fills it before
    // showing, its width is not yet its own: rows are whole paragraphs until
    // the size comes and wraps them.
    if (!m_sized) {
        const QStringView text = QStringView(m_text).sliced(from, to - from);
        for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1)) {
            starts.push_back(from + at + 1);
            if (settled && settled(starts.back()))
                return starts.back();
        }
        return to;
    }
    const qreal width = lineWidth();
    const QStringView text(m_text);
    qsizetype lineStart = from;
    qsizetype lineFeed = -1;
    while (lineStart < to) {
        if (lineFeed < lineStart)
            lineFeed = text.indexOf(u'\n', lineStart);
        if (lineFeed < 0)
            lineFeed = text.size();
        const qsizetype paragraphEnd = lineFeed;
        const qsizetype next = rowEnd(lineStart, paragraphEnd, width);
        // A line separator ends its row, even the paragraph's last.
        const bool separated = next > lineStart && text.at(next - 1) == QChar::LineSeparator;
        if (next < paragraphEnd || (next == paragraphEnd && separated)) {
            starts.push_back(next);
        } else if (lineFeed < text.size() && lineFeed < to) {
            starts.push_back(lineFeed + 1);
        } else {
            return to;
        }
        lineStart = starts.back();
        if (settled && settled(lineStart))
            return lineStart;
    }
    return to;
}

qsizetype RowLayout::rowEnd(qsizetype lineStart, qsizetype paragraphEnd, qreal width) const
{
    if (!m_asciiAdds)
        return shapedRowEnd(lineStart, paragraphEnd, width);
    if (m_advances.empty())
        m_advances.assign(0x10000, -1);
    const QChar *text = m_text.constData();
    qreal x = 0;
    for (qsizetype i = lineStart; i < paragraphEnd; ++i) {
        const QChar c = text[i];
        if (!printable(c))
            return shapedRowEnd(lineStart, paragraphEnd, width);
        // Widths already measured are looked up here; advance() does the rest.
        qreal a = m_advances[c.unicode()];
        if (a < 0)
            a = advance(i);
        if (!m_kerning.empty() && i + 1 < paragraphEnd && printable(text[i + 1]))
            a += m_kerning[size_t((c.unicode() - FirstPrintable) * Printables +
                                  text[i + 1].unicode() - FirstPrintable)];
        if (x + a > width && i > lineStart && c != u' ') {
            // What follows may still change where the row breaks.
            const qsizetype reach = std::min(paragraphEnd, i + BreakContext);
            for (qsizetype j = i; j < reach; ++j) {
                if (!printable(text[j]))
                    return shapedRowEnd(lineStart, paragraphEnd, width);
            }
            return RowBreaks::breakBefore(m_text, lineStart, i);
        }
        x += a;
    }
    return paragraphEnd;
}

qsizetype RowLayout::shapedRowEnd(qsizetype lineStart, qsizetype paragraphEnd, qreal width) const
{
    const QTextOption option = rowOption(direction(lineStart));
    for (qsizetype guess = ShapedGuess;; guess *= 2) {
        const qsizetype end = std::min(paragraphEnd, lineStart + guess);
        QTextLayout layout(m_text.mid(lineStart, end - lineStart), m_font);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine row = layout.createLine();
        row.setLeadingIncluded(true);
        row.setLineWidth(width);
        layout.endLayout();
        const qsizetype next = lineStart + std::max(1, row.textLength());
        // A break far enough before the end of the shaped part is where the
        // whole paragraph breaks too.
        if (end == paragraphEnd || next + BreakContext <= end)
            return std::min(next, paragraphEnd);
    }
}

int RowLayout::lineOf(qsizetype position) const
{
    const auto after = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), position);
    return int(after - m_lineStarts.cbegin()) - 1;
}

qsizetype RowLayout::lineEnd(int line) const
{
    if (size_t(line) + 1 >= m_lineStarts.size())
        return m_text.size();
    const qsizetype next = m_lineStarts[size_t(line) + 1];
    return m_text.at(next - 1) == u'\n' ? next - 1 : next;
}

qsizetype RowLayout::caretEnd(int line) const
{
    const qsizetype end = lineEnd(line);
    // A row broken after a space ends before it, as in Qt's box; the position
    // after the space is the start of the next row.
    if (size_t(line) + 1 < m_lineStarts.size() && end == m_lineStarts[size_t(line) + 1] &&
        end > m_lineStarts[size_t(line)] && m_text.at(end - 1).isSpace())
        return end - 1;
    return end;
}

const QTextLayout &RowLayout::rowLayout(int line) const
{
    const qsizetype start = m_lineStarts[size_t(line)];
    const qsizetype end = lineEnd(line);
    const auto kept = m_layouts.find(start);
    if (kept != m_layouts.end() && kept->second.end == end)
        return *kept->second.layout;
    if (m_layouts.size() >= KeptLayouts)
        m_layouts.clear();
    auto layout = std::make_unique<QTextLayout>(m_text.mid(start, end - start), m_font);
    // A right-to-left row stands at the right, as its paragraph's rows do.
    QTextOption option = rowOption(direction(start));
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine row = layout->createLine();
    row.setLeadingIncluded(true);
    row.setLineWidth(lineWidth());
    row.setPosition(QPointF(0, 0));
    layout->endLayout();
    Shaped &shaped = m_layouts[start];
    shaped = {end, std::move(layout)};
    return *shaped.layout;
}

qreal RowLayout::rowHeight(int line) const
{
    // A row of ASCII is drawn in the box's font alone.
    const QStringView row =
        QStringView(m_text).sliced(rowStart(line), lineEnd(line) - rowStart(line));
    const bool ascii =
        std::all_of(row.cbegin(), row.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? m_rowHeight : rowLayout(line).lineAt(0).height();
}

qreal RowLayout::xIn(int line, qsizetype position) const
{
    const qsizetype start = m_lineStarts[size_t(line)];
    return Margin + rowLayout(line).lineAt(0).cursorToX(int(position - start));
}

qsizetype RowLayout::positionIn(int line, qreal x) const
{
    line = std::clamp(line, 0, int(m_lineStarts.size()) - 1);
    const qsizetype start = m_lineStarts[size_t(line)];
    const qsizetype at = start + rowLayout(line).lineAt(0).xToCursor(x - Margin);
    return std::clamp(at, start, caretEnd(line));
}
