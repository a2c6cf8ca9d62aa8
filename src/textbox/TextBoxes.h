#pragma once

class QLineEdit;

// Sets up a one-line box of the settings. It takes texts longer than Qt's
// limit of 32,767 characters, which would cut a longer value loaded from a
// file and save it cut. And it holds one line, as typing makes it: a line
// break pasted or set into it becomes a blank, so that the saved file stays
// one line.
void makeSettingsBox(QLineEdit *box);
