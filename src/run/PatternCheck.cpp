/*
 * Turns regular-expression errors into sentences a person reads. patternErrorText gives the
 * engine's message and a 1-based position, and patternCheckMessage adds a line for each failing
 * pattern and ends with a warning.
 */
#include "run/PatternCheck.h"

#include "run/PathPatterns.h"

QString patternErrorText(const QString &pattern)
{
    const PatternError error = patternError(pattern);
    if (!error.failed)
        return QString();
    // The engine counts from 0 and may point just past the last character.
    const QString where = error.offset >= pattern.size()
                              ? QStringLiteral("at the end of the pattern")
                              : QStringLiteral("at character %1").arg(error.offset + 1);
    // The offset is counted from 0. For a 3-unit pattern, offset 3 reads "at the end of the
    // pattern", and offset 0 reads "at character 1".
    return error.message + u' ' + where;
}

QString patternCheckMessage(const QString &mustHave, const QString &mustNotHave)
{
    QString message;
    const auto check = [&message](const QString &caption, const QString &pattern) {
        const QString error = patternErrorText(pattern);
        if (error.isEmpty())
            return;
        message += QStringLiteral("The %1 pattern %2 is not a regular expression: %3.\r\n")
                       .arg(caption, pattern, error);
    };
    check(QStringLiteral("Must Contain"), mustHave);
    check(QStringLiteral("Must Not Contain"), mustNotHave);
    // The closing warning is added only when at least one pattern failed.
    if (!message.isEmpty())
        message += QStringLiteral("The Scrivlet may stop without documenting any file.");
    return message;
}
