#include "textbox/TextBoundaries.h"

#include "textbox/SentenceBoundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

using TextBoundaries::Span;
using TextBoundaries::Which;

// How far from the offset characters and words are looked for.
constexpr qsizetype Reach = 8192;

Span paragraphAt(QStringView text, qsizetype offset)
{
    const qsizetype start = offset > 0 ? text.first(offset).lastIndexOf(u'\n') + 1 : 0;
    const qsizetype feed = text.indexOf(u'\n', std::min(offset, text.size() - 1));
    return {start, feed < 0 ? text.size() : feed + 1};
}

Span paragraph(QStringView text, qsizetype offset, Which which)
{
    if (which == Which::Before) {
        // Nothing comes before the start, even where the text starts with a break.
        if (offset == 0)
            return Span();
        const qsizetype feed = text.first(std::max(offset, qsizetype(1))).lastIndexOf(u'\n');
        return feed < 0 ? Span() : paragraphAt(text, feed);
    }
    if (which == Which::After) {
        const qsizetype feed = text.indexOf(u'\n', std::min(offset, text.size() - 1));
        return feed < 0 || feed + 1 >= text.size() ? Span() : paragraphAt(text, feed + 1);
    }
    return paragraphAt(text, offset);
}

bool atItemEdge(const QTextBoundaryFinder &finder)
{
    return finder.boundaryReasons() &
           (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
}

// The nearest start or end of an item at or before `position`.
qsizetype edgeAtOrBefore(QTextBoundaryFinder &finder, qsizetype position)
{
    finder.setPosition(position);
    while (finder.position() > 0 && !atItemEdge(finder))
        finder.toPreviousBoundary();
    return std::max(qsizetype(0), finder.position());
}

// The nearest start or end of an item after `position`, or the end.
qsizetype edgeAfter(QTextBoundaryFinder &finder, qsizetype position, qsizetype length)
{
    finder.setPosition(position);
    do {
        if (finder.toNextBoundary() < 0)
            return length;
    } while (!atItemEdge(finder));
    return finder.position();
}

// The part of the text that is searched: up to the reach on either side,
// ending at a line feed where one lies in the outer half, since a line feed
// ends every word and sentence.
Span searchWindow(QStringView text, qsizetype offset)
{
    qsizetype from = std::max(qsizetype(0), offset - Reach);
    if (from > 0) {
        const qsizetype feed = text.sliced(from, Reach / 2).indexOf(u'\n');
        if (feed >= 0)
            from += feed + 1;
    }
    qsizetype to = std::min(text.size(), offset + Reach);
    if (to < text.size()) {
        const qsizetype feed = text.sliced(to - Reach / 2, Reach / 2).lastIndexOf(u'\n');
        if (feed >= 0)
            to = to - Reach / 2 + feed + 1;
    }
    return {from, to};
}

Span item(QStringView text, qsizetype offset, QTextBoundaryFinder::BoundaryType type, Which which)
{
    const Span window = searchWindow(text, offset);
    const QString part = text.sliced(window.start, window.end - window.start).toString();
    const qsizetype length = part.size();
    const qsizetype at = offset - window.start;
    QTextBoundaryFinder finder(type, part);
    Span found;
    switch (which) {
    case Which::Before:
        found.end = edgeAtOrBefore(finder, at);
        if (found.end == 0)
            return {};
        found.start = edgeAtOrBefore(finder, found.end - 1);
        break;
    case Which::At:
        if (at >= length)
            return {};
        found.start = edgeAtOrBefore(finder, at);
        found.end = edgeAfter(finder, found.start, length);
        break;
    case Which::After:
        found.start = edgeAfter(finder, at, length);
        if (found.start >= length)
            return {};
        found.end = edgeAfter(finder, found.start, length);
        break;
    }
    return {found.start + window.start, found.end + window.start};
}

Span sentence(QStringView text, qsizetype offset, Which which)
{
    Span found;
    switch (which) {
    case Which::Before:
        found.end = SentenceBoundaries::atOrBefore(text, offset);
        if (found.end == 0)
            return {};
        found.start = SentenceBoundaries::atOrBefore(text, found.end - 1);
        break;
    case Which::At:
        if (offset >= text.size())
            return {};
        found.start = SentenceBoundaries::atOrBefore(text, offset);
        found.end = SentenceBoundaries::after(text, found.start);
        break;
    case Which::After:
        found.start = SentenceBoundaries::after(text, offset);
        if (found.start >= text.size())
            return {};
        found.end = SentenceBoundaries::after(text, found.start);
        break;
    }
    return found;
}

// As Qt's box finds rows: from the row at the offset, the one holding the
// character before it, or the first row itself; and the one holding the
// caret's place at its end, which is the next row only where a row ends
// inside a word.
Span row(qsizetype offset, Which which, const TextBoundaries::RowAt &rowAt)
{
    const Span at = rowAt(offset);
    switch (which) {
    case Which::Before:
        return at.start > 0 ? rowAt(at.start - 1) : at;
    case Which::At:
        return at;
    case Which::After:
        return rowAt(at.end);
    }
    return at;
}

} // namespace

namespace TextBoundaries {

Span find(QStringView text, qsizetype offset, QAccessible::TextBoundaryType boundary, Which which,
          const RowAt &rowAt)
{
    // -1 stands for the end of the text.
    if (offset == -1)
        offset = text.size();
    if (text.isEmpty() || offset < 0 || offset > text.size())
        return {};
    switch (boundary) {
    case QAccessible::CharBoundary:
        return item(text, offset, QTextBoundaryFinder::Grapheme, which);
    case QAccessible::WordBoundary:
        return item(text, offset, QTextBoundaryFinder::Word, which);
    case QAccessible::SentenceBoundary:
        return sentence(text, offset, which);
    case QAccessible::LineBoundary:
        if (rowAt)
            return row(offset, which, rowAt);
        return row(offset, which, [text](qsizetype position) {
            const Span paragraph = paragraphAt(text, position);
            const bool fed = paragraph.end > paragraph.start && text[paragraph.end - 1] == u'\n';
            return Span{paragraph.start, paragraph.end - (fed ? 1 : 0)};
        });
    case QAccessible::ParagraphBoundary:
        return paragraph(text, offset, which);
    case QAccessible::NoBoundary:
        return which == Which::At ? Span{0, text.size()} : Span();
    }
    return {};
}

} // namespace TextBoundaries
