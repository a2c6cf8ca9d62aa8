#pragma once

class QApplication;

// Runs the program: reads its own command line, answering --help and
// --version without a window, shows the main window and loads the
// configuration file the command line names. Returns the exit code.
int runConfigurator(QApplication &application);
