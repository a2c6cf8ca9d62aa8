#pragma once

#include <QStringView>

// Where a wrapped row may end, by Unicode's line breaking rules.
namespace RowBreaks {

// What Unicode's line breaking finds in `text` (QTextBoundaryFinder::Line),
// stepping back from `position`: the last break opportunity at or before it,
// or 0. Plain ASCII is answered without the finder, which costs far more.
qsizetype previousLineBreak(QStringView text, qsizetype position);

// Spaces that a row may end in, past its width, as a text layout lets them.
bool hangs(QChar c);

// Where a row that starts at `lineStart` and does not fit before `at` breaks:
// after the last place the rules allow, else before `at`.
qsizetype breakBefore(QStringView text, qsizetype lineStart, qsizetype at);

} // namespace RowBreaks
