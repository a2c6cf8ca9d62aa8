/*
 * Splits and quotes command lines by the Windows C runtime's rules. The splitter reads the program
 * name with quotes that only group. It then reads each argument with the backslash-before-quote
 * rule and with "" inside quotes. escapeForQuotes and unescapeQuoted are inverse steps for a value
 * that sits between quotes.
 */
#include "platform/WindowsCommandLine.h"

#include <algorithm>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QStringList splitWindowsCommandLine(const QString &commandLine)
{
    QStringList arguments;
    const qsizetype length = commandLine.size();
    qsizetype i = 0;
    // A line made only of blanks gives an empty list.
    while (i < length && isBlank(commandLine.at(i)))
        ++i;
    if (i == length)
        return arguments;

    // The program name knows no escapes: quotes only group.
    QString program;
    bool quoted = false;
    for (; i < length; ++i) {
        const QChar c = commandLine.at(i);
        // A quote is dropped and only toggles grouping, so "a b"c gives a bc.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && isBlank(c))
            break;
        else
            program += c;
    }
    arguments << program;

    while (true) {
        while (i < length && isBlank(commandLine.at(i)))
            ++i;
        if (i == length)
            break;
        QString argument;
        quoted = false;
        while (i < length) {
            const QChar c = commandLine.at(i);
            if (c == QLatin1Char('\\')) {
                const qsizetype start = i;
                while (i < length && commandLine.at(i) == QLatin1Char('\\'))
                    ++i;
                const QStringView backslashes = QStringView(commandLine).mid(start, i - start);
                if (i < length && commandLine.at(i) == QLatin1Char('"')) {
                    // 2n backslashes and a quote: n backslashes, the quote delimits;
                    // 2n+1: n backslashes and a literal quote.
                    argument += backslashes.first(backslashes.size() / 2);
                    // Only the odd case consumes the quote; an even run leaves it for the quote
                    // branch to toggle quoting.
                    if (backslashes.size() % 2 == 1) {
                        argument += QLatin1Char('"');
                        ++i;
                    }
                } else {
                    // Backslashes before anything but a quote stay literal: a\\b stays a\\b.
                    argument += backslashes;
                }
                continue;
            }
            if (c == QLatin1Char('"')) {
                // Inside quotes, "" gives one literal quote and stays quoted, so "a""b" gives a"b.
                if (quoted && i + 1 < length && commandLine.at(i + 1) == QLatin1Char('"')) {
                    argument += QLatin1Char('"');
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            // The blank is left for the skip at the loop's top, which then ends the argument.
            if (!quoted && isBlank(c))
                break;
            // Plain characters are taken as one run: a value may run to megabytes.
            qsizetype end = i + 1;
            // The run stops at every backslash and quote, and at a blank outside quotes, so each
            // goes back through the branches above.
            while (end < length && commandLine.at(end) != QLatin1Char('\\') &&
                   commandLine.at(end) != QLatin1Char('"') &&
                   (quoted || !isBlank(commandLine.at(end))))
                ++end;
            argument += QStringView(commandLine).mid(i, end - i);
            i = end;
        }
        arguments << argument;
    }
    return arguments;
}

void escapeForQuotes(QString &text, qsizetype from)
{
    const QStringView value = QStringView(text).mid(from);
    // Nothing needs escaping here, so the text is left untouched.
    if (!value.contains(QLatin1Char('"')) && !value.endsWith(QLatin1Char('\\')))
        return;
    QString escaped;
    escaped.reserve(value.size() + value.size() / 8 + 2);
    qsizetype backslashes = 0;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
        } else {
            if (c == QLatin1Char('"'))
                escaped += QString(backslashes + 1, QLatin1Char('\\'));
            backslashes = 0;
        }
        escaped += c;
    }
    escaped += QString(backslashes, QLatin1Char('\\'));
    text.truncate(from);
    text += escaped;
}

QString unescapeQuoted(QStringView text)
{
    // A value may run to megabytes: written through a pointer, not appended.
    QString value(text.size(), Qt::Uninitialized);
    QChar *out = value.data();
    qsizetype backslashes = 0;
    const auto flush = [&](qsizetype count) {
        out = std::fill_n(out, count, QLatin1Char('\\'));
        backslashes = 0;
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        // Before a quote the run is halved, and integer division drops an odd run's escaping
        // backslash: \\\" gives \". Before any other character the run is kept whole.
        flush(c == QLatin1Char('"') ? backslashes / 2 : backslashes);
        *out++ = c;
    }
    // A trailing run stood before the closing quote, so it is halved too.
    flush(backslashes / 2);
    // Trims the buffer to the characters that were written.
    value.truncate(out - value.constData());
    return value;
}
