#pragma once

#include <QStringList>

// The terminal programs that a console program may get a window from, and how
// each is told what to run.
namespace Terminals {

// The names looked for, in order, after the user's own choice in $TERMINAL.
const QStringList &searchOrder();

// The first terminal found: the program that $TERMINAL names when it is set
// and found, else the first of searchOrder() on the search path. Empty if none.
QString find();

// The arguments that make this terminal run the command, each word of the
// command passed on as one argument. A terminal not known by its name gets
// -e, the form most terminals take.
QStringList commandArguments(const QString &terminal, const QStringList &command);

} // namespace Terminals
