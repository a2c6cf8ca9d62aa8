/*
 * Picks a terminal program that can give a console program a window, and builds the arguments that
 * make it run a command. find() tries $TERMINAL, then each name of searchOrder() in turn, and
 * takes the first that resolves to an executable. commandArguments() then looks up that program's
 * file name for the words that must come before the command.
 */
#include "platform/posix/Terminals.h"

#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace Terminals {

namespace {

// Words that must stand between a terminal's options and the command. Those
// taking -e here keep the words after it as the command's own, unlike
// xfce4-terminal's -e, which takes one text to split.
const QHash<QString, QStringList> &commandMarkers()
{
    // Built once on first use; a name missing here gets -e in commandArguments().
    static const QHash<QString, QStringList> markers = {
        {QStringLiteral("xdg-terminal-exec"), {}},
        {QStringLiteral("x-terminal-emulator"), {QStringLiteral("-e")}},
        {QStringLiteral("gnome-terminal"), {QStringLiteral("--")}},
        {QStringLiteral("konsole"), {QStringLiteral("-e")}},
        {QStringLiteral("xfce4-terminal"), {QStringLiteral("-x")}},
        {QStringLiteral("kgx"), {QStringLiteral("--")}},
        {QStringLiteral("alacritty"), {QStringLiteral("-e")}},
        {QStringLiteral("kitty"), {}},
        {QStringLiteral("xterm"), {QStringLiteral("-e")}},
    };
    return markers;
}

QString executable(const QString &name)
{
    // A name with a slash is a path: it is used only if it is an executable regular file, and it
    // is never searched for.
    if (name.contains(QLatin1Char('/')))
        return QFileInfo(name).isExecutable() && QFileInfo(name).isFile() ? name : QString();
    return QStandardPaths::findExecutable(name);
}

} // namespace

const QStringList &searchOrder()
{
    static const QStringList order = {QStringLiteral("xdg-terminal-exec"),
                                      QStringLiteral("x-terminal-emulator"),
                                      QStringLiteral("gnome-terminal"),
                                      QStringLiteral("konsole"),
                                      QStringLiteral("xfce4-terminal"),
                                      QStringLiteral("kgx"),
                                      QStringLiteral("alacritty"),
                                      QStringLiteral("kitty"),
                                      QStringLiteral("xterm")};
    return order;
}

QString find()
{
    // A $TERMINAL that names no executable is passed over, and the search order is used instead.
    const QString chosen = qEnvironmentVariable("TERMINAL");
    if (!chosen.isEmpty()) {
        const QString found = executable(chosen);
        if (!found.isEmpty())
            return found;
    }
    for (const QString &name : searchOrder()) {
        const QString found = executable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QStringList commandArguments(const QString &terminal, const QStringList &command)
{
    const QString name = QFileInfo(terminal).fileName();
    // Matched by file name only, so /usr/bin/konsole gets -e and then the command, while kitty
    // gets the command alone.
    return commandMarkers().value(name, {QStringLiteral("-e")}) + command;
}

} // namespace Terminals
