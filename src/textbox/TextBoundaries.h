#pragma once

#include <QAccessible>
#include <QStringView>

// The piece of a text that a screen reader asks for: the character, word,
// sentence or line at an offset, or the one before or after it. Lines end at
// line feeds, which belong to the line they end. Words and sentences are
// looked for only within some thousands of characters of the offset, so a
// megabyte line costs no more than a short one.
namespace TextBoundaries {

enum class Which { Before, At, After };

// Offsets of the piece, or -1 and -1 where there is none.
struct Span
{
    qsizetype start = -1;
    qsizetype end = -1;
};

Span find(QStringView text, qsizetype offset, QAccessible::TextBoundaryType boundary, Which which);

} // namespace TextBoundaries
