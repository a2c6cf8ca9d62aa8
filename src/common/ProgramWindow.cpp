#include "common/ProgramWindow.h"

#include "common/AccessibleFactory.h"
#include "common/Forms.h"

#include <QCloseEvent>

// Owned by the main window, a dialog stays above it (transient for it), so a
// click on the main window does not hide it.
ProgramWindow::ProgramWindow(const QString &name)
    : QWidget(findForm(QStringLiteral("Form1")),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    installAccessibleFactory();
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
}

void ProgramWindow::closeEvent(QCloseEvent *event)
{
    markFormUnloaded(this);
    event->accept();
}
