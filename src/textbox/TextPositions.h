#pragma once

#include <QStringView>

// Where the caret's steps through a plain text land: characters, graphemes,
// words and paragraphs, whose breaks are line feeds. Each looks only near the
// position, so that a megabyte line costs no more than a short one.
namespace TextPositions {

qsizetype nextCharacter(QStringView text, qsizetype position);
qsizetype previousCharacter(QStringView text, qsizetype position);
// The next or previous place between two graphemes: a letter with its
// accents is one step.
qsizetype graphemeBoundary(QStringView text, qsizetype position, bool forward);
qsizetype nextWord(QStringView text, qsizetype position);
qsizetype previousWord(QStringView text, qsizetype position);
qsizetype wordStart(QStringView text, qsizetype position);
qsizetype wordEnd(QStringView text, qsizetype position);
qsizetype paragraphStart(QStringView text, qsizetype position);
qsizetype paragraphEnd(QStringView text, qsizetype position);

} // namespace TextPositions
