#pragma once

#include <QStringView>

// Where a wrapped row may end, by Unicode's line breaking rules.
namespace RowBreaks {

// Spaces that a row may end in, past its width, as a text layout lets them.
bool hangs(QChar c);

// Where a row that starts at `lineStart` and does not fit before `at` breaks:
// after the last place the rules allow, else before `at`.
qsizetype breakBefore(QStringView text, qsizetype lineStart, qsizetype at);

} // namespace RowBreaks
