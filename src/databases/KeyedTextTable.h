#pragma once

#include "common/CompactText.h"
#include "platform/Status.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

// A table of texts under 16-bit record numbers. Reading a missing key gives the
// empty text and adds nothing.
class KeyedTextTable
{
public:
    int count() const { return m_count; }
    bool contains(qint16 key) const;
    QString get(qint16 key) const { return text(key).toString(); }
    // What get() gives, as it is kept.
    CompactText text(qint16 key) const;
    QList<qint16> keys() const;
    // What text() gives for the keys 0 to count - 1 taken as 16-bit numbers.
    // When these are just the keys held, the table's own list is shared.
    QList<CompactText> texts(int count) const;

    // Fails when the key is already present.
    Status add(qint16 key, const CompactText &text);
    Status add(qint16 key, const QString &text) { return add(key, CompactText(text)); }
    // Adds or replaces.
    void set(qint16 key, const CompactText &text);
    void set(qint16 key, const QString &text) { set(key, CompactText(text)); }
    // Fails when the key is missing.
    Status remove(qint16 key);
    void clear();
    // Makes the texts the only entries, under the keys 0 upwards, without a
    // copy; at most 32,768, one for every key from 0 up.
    void assign(QList<CompactText> texts);

private:
    // Record numbers run from 0 upwards, so a text's place in the list is its
    // key: every composition reads all of them in order, which a tree of
    // scattered nodes makes several times dearer for thousands of records.
    // Negative keys, which only a wrapped count gives, keep to a map. A key
    // without an entry holds the empty text.
    QList<CompactText> m_texts;
    std::vector<bool> m_present;
    QMap<qint16, CompactText> m_negative;
    int m_count = 0;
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
