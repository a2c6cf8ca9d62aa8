#include "common/ProgramWindow.h"

#include "common/Forms.h"

#include <QCloseEvent>

ProgramWindow::ProgramWindow(const QString &name)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
}

void ProgramWindow::closeEvent(QCloseEvent *event)
{
    markFormUnloaded(this);
    event->accept();
}
