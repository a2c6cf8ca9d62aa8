#pragma once

#include <QtGlobal>

class QLineEdit;
class QPlainTextEdit;

// Sets how a multi-line box wraps a text this long. Wrapping at word
// boundaries searches a long word again for every line it fills, which
// freezes the window on a single word megabytes long; such texts wrap
// anywhere instead.
void setBoxWrapping(QPlainTextEdit *box, qsizetype length);

// Lifts Qt's limit of 32,767 characters on a one-line box, which would cut a
// longer value loaded from a file and save it cut.
void allowLongText(QLineEdit *box);
