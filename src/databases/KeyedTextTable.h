#pragma once

#include "platform/Status.h"

#include <QList>
#include <QMap>
#include <QString>

// A table of texts under 16-bit record numbers. Reading a missing key gives the
// empty text and adds nothing.
class KeyedTextTable
{
public:
    int count() const { return int(m_entries.size()); }
    bool contains(qint16 key) const { return m_entries.contains(key); }
    QString get(qint16 key) const { return m_entries.value(key); }
    QList<qint16> keys() const { return m_entries.keys(); }

    // Fails when the key is already present.
    Status add(qint16 key, const QString &text);
    // Adds or replaces.
    void set(qint16 key, const QString &text) { m_entries.insert(key, text); }
    // Fails when the key is missing.
    Status remove(qint16 key);
    void clear() { m_entries.clear(); }

private:
    QMap<qint16, QString> m_entries;
};

// The three tables whose entries under one key make one database record.
struct DatabaseRecords
{
    KeyedTextTable names;
    KeyedTextTable types;
    KeyedTextTable connectionStrings;

    int count() const { return names.count(); }
    // The keys of the records that the database list shows, row by row: those
    // with a non-empty name, in key order.
    QList<qint16> listedKeys() const;
    void clear()
    {
        names.clear();
        types.clear();
        connectionStrings.clear();
    }
};

DatabaseRecords &databaseRecords();
