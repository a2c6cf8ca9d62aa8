#include "textbox/RowBreaks.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Characters after a place that decide whether a row may break there.
constexpr qsizetype BreakReach = 32;

// ASCII letters, digits and the marks that the line breaking rules glue to
// them on both sides: no row breaks within a run of these, which is most of
// a log's text, so such a run is wrapped without asking the rules.
bool gluedInWord(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    return u < 128 && QStringView(u".,:;\"'#&*<=>@^_`~").contains(c);
}

// Of those, the ones a row may start with after a space: the rules keep
// quotes and full stops with what comes before them.
bool startsWord(QChar c)
{
    return gluedInWord(c) && !QStringView(u".,:;\"'").contains(c);
}

} // namespace

namespace RowBreaks {

bool hangs(QChar c)
{
    return c == u' ' || c == u'\t' ||
           (c.category() == QChar::Separator_Space && c != QChar::Nbsp && c != u'\u2007' &&
            c != u'\u202F');
}

qsizetype breakBefore(QStringView text, qsizetype lineStart, qsizetype at)
{
    const qsizetype reach = std::min(text.size(), at + BreakReach);
    const qsizetype lineBreak = text.sliced(at, reach - at).indexOf(u'\n');
    const qsizetype end = lineBreak < 0 ? reach : at + lineBreak;
    // The word that does not fit, after the spaces before it.
    qsizetype word = at;
    while (word > lineStart && !hangs(text.at(word - 1)))
        --word;
    if (word > lineStart) {
        qsizetype spaces = word - 1;
        while (spaces > lineStart && hangs(text.at(spaces - 1)))
            --spaces;
        // A word of glued characters breaks after the spaces before it,
        // unless an opening bracket holds them; most of a log's rows do.
        const QChar before = spaces > lineStart ? text.at(spaces - 1) : QChar(u' ');
        bool glued =
            startsWord(text.at(word)) && before != u'(' && before != u'[' && before != u'{';
        for (qsizetype i = word + 1; glued && i <= at; ++i)
            glued = gluedInWord(text.at(i));
        if (glued)
            return word;
        // Otherwise the rules decide, in the word and the spaces before it.
        const qsizetype from = spaces > lineStart ? spaces - 1 : lineStart;
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text.sliced(from, end - from));
        lines.setPosition(int(at - from) + 1);
        const qsizetype opportunity = lines.toPreviousBoundary();
        if (opportunity > 0 && from + opportunity > lineStart)
            return from + opportunity;
    }
    const QStringView row = text.sliced(lineStart, end - lineStart);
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
    return cut > 0 ? lineStart + cut : at;
}

} // namespace RowBreaks
