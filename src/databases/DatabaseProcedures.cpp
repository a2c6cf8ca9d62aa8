/*
 * These procedures change the shared database records, whose three tables hold one record's texts
 * under the same 16-bit key, with keys kept gapless from 0. Add appends under the next key, Edit
 * overwrites an existing key, and remove shifts every later record down one key. Each procedure
 * reports a failed table step through an ErrorContext and carries on with the rest.
 */
#include "databases/DatabaseProcedures.h"

#include "databases/KeyedTextTable.h"
#include "diagnostics/ErrorContext.h"

#include <array>
#include <limits>

namespace {

// The three tables of a record, so that every step of a shift treats them alike.
std::array<KeyedTextTable *, 3> tablesInOrder(DatabaseRecords &records)
{
    return {&records.names, &records.types, &records.connectionStrings};
}

} // namespace

void AddDatabase(const QString &DatabaseName, const QString &DatabaseType,
                 const QString &DatabaseConnectionString)
{
    ErrorContext context(
        QStringLiteral("Module1"), QStringLiteral("AddDatabase"), QStringLiteral("Adding Database"),
        QStringLiteral(
            "DatabaseName As String, DatabaseType As String, DatabaseConnectionString As String"),
        QStringList{DatabaseName, DatabaseType, DatabaseConnectionString}.join(
            QLatin1String(", ")));
    DatabaseRecords &records = databaseRecords();
    // With gapless keys 0 to n-1 the name table's count n is the next free key.
    const int key = records.count();
    // Keys are 16-bit; a wrapped key would overwrite the first records.
    if (key > std::numeric_limits<qint16>::max()) {
        // Key 32,768 and up cannot be stored, so nothing is added.
        context.report(6, QStringLiteral("Overflow"));
        return;
    }
    // Each table's failure, such as a key already present, is reported on its own, and the other
    // tables are still written.
    context.check(records.names.add(qint16(key), DatabaseName));
    context.check(records.types.add(qint16(key), DatabaseType));
    context.check(records.connectionStrings.add(qint16(key), DatabaseConnectionString));
}

void EditDatabase(qint16 DatabaseNumber, const QString &DatabaseName, const QString &DatabaseType,
                  const QString &DatabaseConnectionString)
{
    ErrorContext context(
        QStringLiteral("Module1"), QStringLiteral("EditDatabase"),
        QStringLiteral("Editing Database"),
        QStringLiteral("DatabaseNumber As Integer, DatabaseName As String, "
                       "DatabaseType As String, DatabaseConnectionString As String"),
        QStringList{QString::number(DatabaseNumber), DatabaseName, DatabaseType,
                    DatabaseConnectionString}
            .join(QLatin1String(", ")));
    DatabaseRecords &records = databaseRecords();
    // Writing past the last record would leave a gap in the keys, and the
    // record would never be listed.
    if (DatabaseNumber < 0 || DatabaseNumber >= records.count()) {
        // Nothing is written to any table when the key is out of range.
        context.report(9, QStringLiteral("Subscript out of range"));
        return;
    }
    records.names.set(DatabaseNumber, DatabaseName);
    records.types.set(DatabaseNumber, DatabaseType);
    records.connectionStrings.set(DatabaseNumber, DatabaseConnectionString);
}

void removeDatabaseRecord(qint16 key, ErrorContext &context)
{
    DatabaseRecords &records = databaseRecords();
    // When the only listed record is the first, every table is emptied, unlisted records included.
    if (key == 0 && records.listedKeys().size() == 1) {
        records.clear();
        return;
    }
    const int count = records.count();
    // Each later record is copied one key down and its old key is removed. With count 3 and key 0,
    // key 0 gets key 1's text and 1 is removed, then 1 gets 2's text and 2 is removed, leaving
    // keys 0 and 1. A table missing a key reports its failed remove.
    for (int next = key + 1; next <= count - 1; ++next) {
        for (KeyedTextTable *table : tablesInOrder(records)) {
            table->set(qint16(next - 1), table->text(qint16(next)));
            context.check(table->remove(qint16(next)));
        }
    }
    // The last key has no later record to shift, so the loop did not run and it is removed
    // directly.
    if (key == count - 1) {
        for (KeyedTextTable *table : tablesInOrder(records))
            context.check(table->remove(key));
    }
}
