#pragma once

#include <QString>

class QWidget;

// Saves the window as PNG in the folder that SCRIVLET_SCREENSHOTS names, under
// the name and the font resolution; without the variable it does nothing.
// Returns false where saving failed.
bool saveScreenshot(QWidget *window, const QString &name);
