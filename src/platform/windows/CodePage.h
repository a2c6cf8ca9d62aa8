#pragma once

#include "platform/Status.h"

#include <QByteArray>
#include <QString>

// Text files are kept in the system's code page, as other Windows programs
// read and write them.
QString fromSystemCodePage(const QByteArray &bytes);
QByteArray toSystemCodePage(const QString &text);
// As toSystemCodePage(), but a character the code page lacks fails, naming
// it, instead of becoming a question mark.
Result<QByteArray> toSystemCodePageExactly(const QString &text);
