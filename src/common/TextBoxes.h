#pragma once

#include <QString>

class QPlainTextEdit;

// Puts a text into a multi-line box. Wrapping at word boundaries searches a
// long word again for every line it fills, which freezes the window on a
// single word megabytes long; such texts wrap anywhere instead.
void setBoxText(QPlainTextEdit *box, const QString &text);
// Sets the wrapping that setBoxText would choose for a text this long.
void setBoxWrapping(QPlainTextEdit *box, qsizetype length);

// The text of a multi-line box exactly as it holds it. Unlike toPlainText(),
// this keeps no-break spaces and line separators; only the paragraph breaks
// that Enter makes become line feeds.
QString boxText(const QPlainTextEdit *box);
