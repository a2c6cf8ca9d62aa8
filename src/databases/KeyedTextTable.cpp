#include "databases/KeyedTextTable.h"

#include <algorithm>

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

QList<qint16> DatabaseRecords::listedKeys() const
{
    QList<qint16> keys;
    const int last = std::min(count(), 1 << 15) - 1;
    for (int key = 0; key <= last; ++key) {
        if (!names.get(qint16(key)).isEmpty())
            keys.append(qint16(key));
    }
    return keys;
}

DatabaseRecords &databaseRecords()
{
    static DatabaseRecords records;
    return records;
}
