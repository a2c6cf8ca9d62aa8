#pragma once

#include <QString>

class ErrorContext;

// Appends a record under the next free key.
void AddDatabase(const QString &DatabaseName, const QString &DatabaseType,
                 const QString &DatabaseConnectionString);

// Replaces the three texts of an existing record.
void EditDatabase(qint16 DatabaseNumber, const QString &DatabaseName, const QString &DatabaseType,
                  const QString &DatabaseConnectionString);

// Removes one record and moves every record after it down one key, so the keys
// stay gapless. When the record is the only one listed, every record goes,
// unlisted ones included. Failed steps are reported through the caller's context.
void removeDatabaseRecord(qint16 key, ErrorContext &context);
