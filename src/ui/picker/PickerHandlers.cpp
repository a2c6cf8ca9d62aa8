#include "ui/main/Form1.h"

#include "common/Globals.h"
#include "diagnostics/ErrorContext.h"
#include "ui/picker/frmFileManager.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

void openPicker(const QString &mode)
{
    globals().PickerMode = mode;
    frmFileManager::showPicker();
}

// Puts a control first in its window's tab order, the others keeping theirs.
void moveToFrontOfTabOrder(QWidget *control)
{
    QWidget *window = control->window();
    QList<QWidget *> others;
    for (QWidget *next = window->nextInFocusChain(); next != window;
         next = next->nextInFocusChain()) {
        if (next != control && next->window() == window && !next->focusProxy() &&
            (next->focusPolicy() & Qt::TabFocus))
            others << next;
    }
    QWidget *previous = control;
    for (QWidget *next : others) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

} // namespace

void Form1::New_Click()
{
    ResetOptions();
    moveToFrontOfTabOrder(txtProjectName);
}

void Form1::Load_Click()
{
    openPicker(QStringLiteral("LoadFile"));
}

void Form1::Save_Click()
{
    openPicker(QStringLiteral("SaveFile"));
}

void Form1::btnInputFolder_Click()
{
    openPicker(QStringLiteral("InputFolder"));
}

void Form1::btnOutputFolder_Click()
{
    openPicker(QStringLiteral("OutputFolder"));
}

void Form1::btnObjectFolder_Click()
{
    openPicker(QStringLiteral("ObjectFolder"));
}

void Form1::btnHHCLocation_Click()
{
    openPicker(QStringLiteral("HHCLocation"));
}

void Form1::CommandRemoveInputFolder_Click()
{
    ErrorContext context(QStringLiteral("Form1"), QStringLiteral("CommandRemoveInputFolder_Click"),
                         QStringLiteral("Removing Input Folder"));
    const QList<QListWidgetItem *> selected = ListInputFolders->selectedItems();
    if (!selected.isEmpty()) {
        delete ListInputFolders->takeItem(ListInputFolders->row(selected.first()));
        ListInputFolders->clearSelection();
        ListInputFolders->setCurrentRow(-1);
    }
    if (ListInputFolders->count() == 0)
        CommandRemoveInputFolder->setEnabled(false);
    UpdateCommandLineOptions();
}
