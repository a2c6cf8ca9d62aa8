#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// UTF-8 stands for the single-byte code page; bytes that are not valid UTF-8
// are read as Latin-1 so that no byte is lost.
QString decodeText(const QByteArray &bytes);
QByteArray encodeText(const QString &text);

// Lines end at CR LF, a lone CR or a lone LF. A break at the very end does not
// start another line.
QStringList splitLines(QString text);
