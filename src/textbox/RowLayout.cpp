#include "textbox/RowLayout.h"

#include "textbox/RowBreaks.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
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
    // The height and tab stops a row has when shaped, which are what is drawn.
    QTextLayout probe(QStringLiteral("\t"), m_font);
    QTextOption option;
    option.setTabStopDistance(TabStop);
    probe.setTextOption(option);
    probe.beginLayout();
    QTextLine row = probe.createLine();
    row.setLeadingIncluded(true);
    probe.endLayout();
    m_rowHeight = std::max(1.0, row.height());
    m_tabWidth = std::max(1.0, row.cursorToX(1));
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
    Q_EMIT rowsChanged();
}

void RowLayout::wrap(qsizetype from, qsizetype to, std::vector<qsizetype> &starts) const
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
    const qreal width = std::max(1, m_viewport->width() - 2 * Margin);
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
        if (x + a > width && i > lineStart && !RowBreaks::hangs(c)) {
            lineStart = RowBreaks::breakBefore(m_text, lineStart, i);
            starts.push_back(lineStart);
            x = 0;
            for (qsizetype j = lineStart; j < i; ++j)
                x = m_text.at(j) == u'\t' ? (std::floor(x / m_tabWidth) + 1) * m_tabWidth
                                          : x + advance(j);
        }
        x += a;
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
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(TabStop);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine row = layout->createLine();
    row.setLeadingIncluded(true);
    row.setPosition(QPointF(0, 0));
    layout->endLayout();
    Shaped &shaped = m_layouts[start];
    shaped = {end, std::move(layout)};
    return *shaped.layout;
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
