#pragma once

#include "platform/MessageBoxes.h"

// The message boxes of a run without the window: each message goes to
// standard error, every line of it after the program's name, and a question
// is answered OK, since the command asked for the run.
class ConsoleMessageBoxes : public MessageBoxes
{
public:
    MessageAnswer show(const QString &text, const QString &title, MessageIcon icon,
                       MessageButtons buttons) override;
};

// A message as ConsoleMessageBoxes writes it: "scrivlet-configurator: " before
// each of its lines, every line ended by a line feed.
QString consoleMessage(const QString &text);
