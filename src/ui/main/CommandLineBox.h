#pragma once

#include "textbox/PlainTextBox.h"

// The box that shows the composed command line, which for a big project is a
// single line of megabytes.
class CommandLineBox : public PlainTextBox
{
    Q_OBJECT

public:
    using PlainTextBox::PlainTextBox;
};
