#include "textbox/TextPositions.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Characters around a place that decide its grapheme boundaries.
constexpr qsizetype GraphemeReach = 32;

// Characters that a word move treats as words of their own, as Qt's text
// layout does.
bool isWordSeparator(QChar c)
{
    static const QString separators = QStringLiteral(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\");
    return c.unicode() < 128 && separators.contains(c);
}

bool atParagraphStart(QStringView text, qsizetype position)
{
    return position == 0 || text.at(position - 1) == u'\n';
}

bool atParagraphEnd(QStringView text, qsizetype position)
{
    return position >= text.size() || text.at(position) == u'\n';
}

} // namespace

namespace TextPositions {

qsizetype nextCharacter(QStringView text, qsizetype position)
{
    if (position >= text.size())
        return text.size();
    // A character outside the basic plane is one step, not two.
    if (text.at(position).isHighSurrogate() && position + 1 < text.size() &&
        text.at(position + 1).isLowSurrogate())
        return position + 2;
    return position + 1;
}

qsizetype previousCharacter(QStringView text, qsizetype position)
{
    if (position <= 0)
        return 0;
    if (text.at(position - 1).isLowSurrogate() && position >= 2 &&
        text.at(position - 2).isHighSurrogate())
        return position - 2;
    return position - 1;
}

qsizetype graphemeBoundary(QStringView text, qsizetype position, bool forward)
{
    if (forward ? position >= text.size() : position <= 0)
        return forward ? text.size() : 0;
    // The characters near a place are enough to find its grapheme's ends.
    const qsizetype from = std::max(qsizetype(0), position - GraphemeReach);
    const qsizetype to = std::min(text.size(), position + GraphemeReach);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.sliced(from, to - from));
    graphemes.setPosition(int(position - from));
    const qsizetype found = forward ? graphemes.toNextBoundary() : graphemes.toPreviousBoundary();
    return found < 0 ? (forward ? to : from) : from + found;
}

qsizetype paragraphStart(QStringView text, qsizetype position)
{
    return text.first(position).lastIndexOf(u'\n') + 1;
}

qsizetype paragraphEnd(QStringView text, qsizetype position)
{
    const qsizetype end = text.indexOf(u'\n', position);
    return end < 0 ? text.size() : end;
}

// Word moves follow Qt's text layout: a run of separators is a word, and the
// spaces after a word go with it.
qsizetype nextWord(QStringView text, qsizetype position)
{
    if (position >= text.size())
        return text.size();
    if (text.at(position) == u'\n')
        return position + 1;
    position = wordEnd(text, position);
    while (!atParagraphEnd(text, position) && text.at(position).isSpace())
        ++position;
    return position;
}

qsizetype previousWord(QStringView text, qsizetype position)
{
    if (position <= 0)
        return 0;
    if (atParagraphStart(text, position))
        return position - 1;
    const auto space = [text](qsizetype at) { return text.at(at).isSpace(); };
    const auto separator = [text](qsizetype at) { return isWordSeparator(text.at(at)); };
    while (!atParagraphStart(text, position) && space(position - 1))
        --position;
    if (!atParagraphStart(text, position) && separator(position - 1)) {
        while (--position > 0 && !atParagraphStart(text, position) && separator(position - 1)) {
        }
    } else {
        while (!atParagraphStart(text, position) && !space(position - 1) &&
               !separator(position - 1))
            --position;
    }
    return position;
}

qsizetype wordStart(QStringView text, qsizetype position)
{
    if (atParagraphStart(text, position))
        return position;
    // At the end of a paragraph after a space or separator, the word is empty.
    const QChar before = text.at(position - 1);
    const bool atEnd = atParagraphEnd(text, position);
    if (atEnd && (before.isSpace() || isWordSeparator(before)))
        return position;
    return previousWord(text, atEnd ? position : position + 1);
}

qsizetype wordEnd(QStringView text, qsizetype position)
{
    if (atParagraphEnd(text, position))
        return position;
    const auto separator = [text](qsizetype at) { return isWordSeparator(text.at(at)); };
    if (separator(position)) {
        while (!atParagraphEnd(text, ++position) && separator(position)) {
        }
    } else {
        while (!atParagraphEnd(text, position) && !text.at(position).isSpace() &&
               !separator(position))
            ++position;
    }
    return position;
}

} // namespace TextPositions
