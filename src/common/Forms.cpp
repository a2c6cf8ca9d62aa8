/*
 * Finds the program's top-level windows by object name. A window that carries the unloaded
 * property counts as gone, so one that is closed but not yet destroyed is no longer loaded.
 */
#include "common/Forms.h"

#include <QApplication>
#include <QWidget>

namespace {
const char *const UnloadedProperty = "scrivletFormUnloaded";
}

QWidget *findForm(const QString &name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // When several windows share a name, the first one listed is returned.
        if (window->objectName() == name && !window->property(UnloadedProperty).toBool())
            return window;
    }
    return nullptr;
}

bool IsFormLoaded(const QString &name)
{
    return findForm(name) != nullptr;
}

void markFormUnloaded(QWidget *window)
{
    window->setProperty(UnloadedProperty, true);
}

void bringForward(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
