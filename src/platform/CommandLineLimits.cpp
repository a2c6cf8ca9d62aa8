/*
 * Checks a command line against the system's length limits before a run, returning an E2BIG
 * failure whose description names both the measured size and the limit, with numbers grouped
 * English-style.
 */
#include "platform/CommandLineLimits.h"

#include <QFile>
#include <QLocale>

#include <cerrno>

namespace CommandLineLimits {

namespace {

QString number(qsizetype value)
{
    // The English locale groups digits, so 32766 reads as "32,766" in a message.
    return QLocale(QLocale::English).toString(qlonglong(value));
}

} // namespace

qsizetype posixArgument(qsizetype pageSize)
{
    // With 4096-byte pages, 32 pages are 131072 bytes; less one for the terminating null, that
    // leaves 131071 bytes of text.
    return pageSize * 32 - 1;
}

Status checkWindowsLine(const QString &commandLine)
{
    // Counts UTF-16 characters; a line of exactly 32766 still passes.
    if (commandLine.size() <= WindowsLine)
        return Status::ok();
    return Status::failed(E2BIG, QStringLiteral("The command line is %1 characters long, but "
                                                "Windows starts no program with a command line "
                                                "of more than %2 characters")
                                     .arg(number(commandLine.size()), number(WindowsLine)));
}

Status checkPosixArguments(const QStringList &arguments, qsizetype argumentLimit)
{
    for (const QString &argument : arguments) {
        // Measured in encoded bytes, not characters: a non-ASCII character may take several.
        const qsizetype length = QFile::encodeName(argument).size();
        if (length > argumentLimit)
            return Status::failed(
                E2BIG, QStringLiteral("The command line holds an argument %1 bytes long, but "
                                      "this system starts no program with an argument of more "
                                      "than %2 bytes")
                           .arg(number(length), number(argumentLimit)));
    }
    return Status::ok();
}

Status checkPosixTotal(const QStringList &arguments, const QList<QByteArray> &environment,
                       qsizetype totalLimit)
{
    const qsizetype pointer = qsizetype(sizeof(char *));
    // Two pointers for the null entries that end the argument and environment arrays. With 8-byte
    // pointers and no environment, {"/bin/sh", "-c"} counts 16 + 8 + 16 + 11 = 51 bytes.
    qsizetype total = 2 * pointer;
    if (!arguments.isEmpty())
        total += QFile::encodeName(arguments.first()).size() + 1;
    for (const QString &argument : arguments)
        total += QFile::encodeName(argument).size() + 1 + pointer;
    for (const QByteArray &variable : environment)
        total += variable.size() + 1 + pointer;
    if (total + TerminalShare <= totalLimit)
        return Status::ok();
    return Status::failed(E2BIG,
                          QStringLiteral("The command line's arguments and the environment "
                                         "take %1 bytes together, and a terminal may add "
                                         "up to %2 more, but this system starts no program "
                                         "with more than %3 bytes of them")
                              .arg(number(total), number(TerminalShare), number(totalLimit)));
}

} // namespace CommandLineLimits
