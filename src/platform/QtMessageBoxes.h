/*
 * Shows the program's message boxes as modal Qt dialogs.
 */
#pragma once

#include "platform/MessageBoxes.h"

class QtMessageBoxes : public MessageBoxes
{
public:
    MessageAnswer show(const QString &text, const QString &title, MessageIcon icon,
                       MessageButtons buttons) override;
};
