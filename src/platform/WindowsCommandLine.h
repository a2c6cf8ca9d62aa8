#pragma once

#include <QStringList>

// Splits a command line into arguments the way the Windows C runtime does, so
// a started program sees the same arguments on every platform.
QStringList splitWindowsCommandLine(const QString &commandLine);

// Escapes the text from the given position on, in place, so that between
// double quotes the split above gives it back exactly: a quote becomes \" and
// the backslashes before a quote or the end are doubled. Text without a quote
// and without a trailing backslash is left as it is.
void escapeForQuotes(QString &text, qsizetype from = 0);

// The text between the quotes of a value escaped as above, given back: a run
// of backslashes before a quote or the end is halved, and an odd one's last
// backslash escapes the quote.
QString unescapeQuoted(QStringView text);
