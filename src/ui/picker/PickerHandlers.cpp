/*
 * Handlers of the main window's menu items and buttons. Most of them only record a picker mode and
 * show the shared picker. New resets the options, and the input-folder remover edits the list and
 * composes the command line again.
 */
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"

#include "common/Globals.h"
#include "diagnostics/ErrorContext.h"
#include "ui/picker/frmFileManager.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The mode is set before showPicker because Form_Load reads PickerMode; a picker that is already
// open only brings itself forward and acts on the new mode.
void openPicker(const QString &mode)
{
    globals().PickerMode = mode;
    frmFileManager::showPicker();
}

} // namespace

void Form1::New_Click()
{
    // The project name stays first in the keyboard order, where the window
    // put it for good.
    ResetOptions();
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

// Removes the selected input folder. Clearing the selection and the current row leaves no row
// highlighted, so a second click removes nothing. The remove button is disabled once the list is
// empty, and the command line is composed again even when no row was selected.
void Form1::CommandRemoveInputFolder_Click()
{
    ErrorContext context(QStringLiteral("Form1"), QStringLiteral("CommandRemoveInputFolder_Click"),
                         QStringLiteral("Removing Input Folder"));
    const int selected = ListInputFolders->selectedRow();
    if (selected >= 0) {
        ListInputFolders->removeRow(selected);
        ListInputFolders->clearSelection();
        ListInputFolders->setCurrentRow(-1);
    }
    if (ListInputFolders->count() == 0)
        CommandRemoveInputFolder->setEnabled(false);
    UpdateCommandLineOptions();
}
