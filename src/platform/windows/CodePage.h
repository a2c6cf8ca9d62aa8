#pragma once

#include <QByteArray>
#include <QString>

// Text files are kept in the system's code page, as other Windows programs
// read and write them.
QString fromSystemCodePage(const QByteArray &bytes);
QByteArray toSystemCodePage(const QString &text);
