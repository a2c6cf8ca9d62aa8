#pragma once

#include <QString>

class QWidget;

// Whether one of the program's windows with exactly this name is open. A
// window counts from its creation until it is closed.
bool IsFormLoaded(const QString &name);

// The open window of that name, or null.
QWidget *findForm(const QString &name);

// Shows a window and brings it to the front with the focus.
void bringForward(QWidget *window);

// Called by a window when it is closed for good, before it is destroyed.
void markFormUnloaded(QWidget *window);
