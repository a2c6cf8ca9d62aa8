#pragma once

#include <QtGlobal>

class QLineEdit;

// Lifts Qt's limit of 32,767 characters on a one-line box, which would cut a
// longer value loaded from a file and save it cut.
void allowLongText(QLineEdit *box);
