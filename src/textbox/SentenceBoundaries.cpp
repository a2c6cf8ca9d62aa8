#include "textbox/SentenceBoundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// How far from the position the first search looks; it looks twice as far
// each time it finds nothing.
constexpr qsizetype Reach = 4096;

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Qt's finder is in a plain state after an ASCII letter, whatever came
// before, and an ASCII character after it that is no letter and ends no
// sentence or paragraph leaves it in the state it starts in. So a finder
// started at such a character finds the same boundaries after it as one
// started at the paragraph, and none at it.
bool canStartAt(QStringView text, qsizetype at)
{
    if (at <= 0 || at >= text.size() || !isAsciiLetter(text[at - 1]))
        return false;
    const char16_t c = text[at].unicode();
    return c < 0x80 && !isAsciiLetter(text[at]) && c != u'.' && c != u'!' && c != u'?' &&
           c != u'\r' && c != u'\n';
}

// Where a search that reaches back to `from` may start: the paragraph's start
// or a place before it where a finder may start.
qsizetype searchStart(QStringView text, qsizetype from, qsizetype paragraph)
{
    while (from > paragraph && !canStartAt(text, from))
        --from;
    return std::max(from, paragraph);
}

// Where a search that reaches `to` may end: the finder's look ahead past a
// full stop ends at a letter, so its boundaries are exact up to one.
qsizetype searchEnd(QStringView text, qsizetype to, qsizetype paragraphEnd)
{
    while (to < paragraphEnd && !isAsciiLetter(text[to - 1]))
        ++to;
    return std::min(to, paragraphEnd);
}

qsizetype paragraphStart(QStringView text, qsizetype position)
{
    return position > 0 ? text.first(position).lastIndexOf(u'\n') + 1 : 0;
}

// The start of the next paragraph, or the end: a line feed ends a sentence.
qsizetype paragraphEnd(QStringView text, qsizetype position)
{
    const qsizetype feed = text.indexOf(u'\n', position);
    return feed < 0 ? text.size() : feed + 1;
}

} // namespace

namespace SentenceBoundaries {

qsizetype atOrBefore(QStringView text, qsizetype position)
{
    const qsizetype paragraph = paragraphStart(text, position);
    if (position <= paragraph)
        return position;
    const qsizetype end = searchEnd(text, position + 1, paragraphEnd(text, position));
    for (qsizetype reach = Reach;; reach *= 2) {
        const qsizetype start = searchStart(text, std::max(paragraph, position - reach), paragraph);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text.sliced(start, end - start));
        finder.setPosition(position - start);
        const qsizetype found =
            finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
        if (found > 0 || start == paragraph)
            return start + std::max(found, qsizetype(0));
    }
}

qsizetype after(QStringView text, qsizetype position)
{
    if (position >= text.size())
        return text.size();
    const qsizetype paragraph = paragraphStart(text, position);
    const qsizetype paragraphStop = paragraphEnd(text, position);
    const qsizetype start = searchStart(text, position, paragraph);
    for (qsizetype reach = Reach;; reach *= 2) {
        const qsizetype end =
            searchEnd(text, std::min(paragraphStop, position + reach), paragraphStop);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text.sliced(start, end - start));
        finder.setPosition(position - start);
        const qsizetype found = finder.toNextBoundary();
        // The end of a search that stops short of the paragraph's is no boundary.
        if (end == paragraphStop || (found >= 0 && start + found < end))
            return found < 0 ? paragraphStop : start + found;
    }
}

} // namespace SentenceBoundaries
