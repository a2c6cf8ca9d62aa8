#include "databases/KeyedTextTable.h"

Status KeyedTextTable::add(qint16 key, const QString &text)
{
    if (m_entries.contains(key))
        return Status::failed(457, QStringLiteral("This key is already associated with an "
                                                  "element of this collection"));
    m_entries.insert(key, text);
    return Status::ok();
}

Status KeyedTextTable::remove(qint16 key)
{
    if (m_entries.remove(key) == 0)
        return Status::failed(5, QStringLiteral("Invalid procedure call or argument"));
    return Status::ok();
}

DatabaseRecords &databaseRecords()
{
    static DatabaseRecords records;
    return records;
}
