/*
 * Turns a message box into lines on standard error: consoleMessage prefixes every line, and show
 * ignores the title, icon and buttons and answers Ok.
 */
#include "cli/ConsoleMessageBoxes.h"

#include "platform/Console.h"

#include <QRegularExpression>

QString consoleMessage(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString message;
    // Text "a\r\nb" gives two prefixed lines.
    for (const QString &line : text.split(lineBreak))
        message += QLatin1String("scrivlet-configurator: ") + line + QLatin1Char('\n');
    return message;
}

MessageAnswer ConsoleMessageBoxes::show(const QString &text, const QString &, MessageIcon,
                                        MessageButtons)
{
    Console::writeError(consoleMessage(text));
    return MessageAnswer::Ok;
}
