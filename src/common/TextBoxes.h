#pragma once

#include <QtGlobal>

class QPlainTextEdit;

// Sets how a multi-line box wraps a text this long. Wrapping at word
// boundaries searches a long word again for every line it fills, which
// freezes the window on a single word megabytes long; such texts wrap
// anywhere instead.
void setBoxWrapping(QPlainTextEdit *box, qsizetype length);
