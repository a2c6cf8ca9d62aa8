/*
 * These are the main window's handlers for the database list and its Add, Edit and Remove buttons.
 * Add and Edit set the shared DatabaseDialogMode before opening the one dialog, which reads the
 * mode when it loads. Remove takes the record under the selected row out of the shared tables.
 */
#include "common/Globals.h"
#include "databases/DatabaseProcedures.h"
#include "databases/DatabaseSelection.h"
#include "databases/FormAddDatabase.h"
#include "diagnostics/ErrorContext.h"
#include "ui/main/DatabaseList.h"
#include "ui/main/Form1.h"

#include <QPushButton>

void Form1::ListDatabases_Click()
{
    // Only Remove follows the selection here; Edit checks the selection itself when clicked.
    CommandRemoveDatabase->setEnabled(ListDatabases->selectedRow() >= 0);
}

void Form1::CommandAddDatabase_Click()
{
    globals().DatabaseDialogMode = QStringLiteral("Add");
    FormAddDatabase::showDialog();
}

void Form1::CommandEditDatabase_Click()
{
    if (ListDatabases->selectedRow() < 0)
        return;
    globals().DatabaseDialogMode = QStringLiteral("Edit");
    FormAddDatabase::showDialog();
}

void Form1::CommandRemoveDatabase_Click()
{
    ErrorContext context(QStringLiteral("Form1"), QStringLiteral("CommandRemoveDatabase_Click"),
                         QStringLiteral("Removing Database"));
    // Without a selection nothing is removed, but UpdateCommandLineOptions still runs.
    if (const std::optional<qint16> key = selectedDatabaseKey())
        removeDatabaseRecord(*key, context);
    UpdateCommandLineOptions();
}
