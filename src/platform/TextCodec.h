#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// UTF-8 stands for the single-byte code page; a file that is not valid UTF-8
// is read as Windows-1252, the code page such files come from.
QString decodeText(const QByteArray &bytes);
// Text in Windows-1252, as decodeText() reads a file that is not UTF-8.
QString fromWindows1252(const QByteArray &bytes);
QByteArray encodeText(const QString &text);

// Lines end at CR LF, a lone CR or a lone LF. A break at the very end does not
// start another line.
QStringList splitLines(QString text);
