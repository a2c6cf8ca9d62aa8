#pragma once

#include <QAccessible>
#include <QStringView>

#include <functional>

// The piece of a text that a screen reader asks for: the character, word,
// sentence, row or paragraph at an offset, or the one before or after it, as
// Qt's plain text box answers. Paragraphs end at line feeds, which belong to
// the paragraph they end. Characters and words are looked for only within
// some thousands of characters of the offset, sentences only as far as the
// sentence reaches, so a megabyte line costs no more than a short one.
namespace TextBoundaries {

enum class Which { Before, At, After };

// Offsets of the piece, or -1 and -1 where there is none.
struct Span
{
    qsizetype start = -1;
    qsizetype end = -1;
};

// The row as drawn that holds a position: where it starts, and where the
// caret stands at its end.
using RowAt = std::function<Span(qsizetype position)>;

// Without `rowAt`, each paragraph is one row.
Span find(QStringView text, qsizetype offset, QAccessible::TextBoundaryType boundary, Which which,
          const RowAt &rowAt = {});

} // namespace TextBoundaries
