#include "databases/DatabaseSelection.h"

#include "databases/KeyedTextTable.h"
#include "ui/main/DatabaseList.h"
#include "ui/main/Form1.h"

std::optional<qint16> selectedDatabaseKey()
{
    const Form1 *window = Form1::instance();
    if (!window || !window->ListDatabases)
        return std::nullopt;
    // Records with an empty name are not listed, so a row is not a key.
    const int row = window->ListDatabases->selectedRow();
    const QList<qint16> keys = databaseRecords().listedKeys();
    if (row < 0 || row >= keys.size())
        return std::nullopt;
    return keys.at(row);
}
