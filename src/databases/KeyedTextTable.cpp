#include "databases/KeyedTextTable.h"

#include <algorithm>

bool KeyedTextTable::contains(qint16 key) const
{
    if (key < 0)
        return m_negative.contains(key);
    return key < m_texts.size() && m_texts.at(key).has_value();
}

CompactText KeyedTextTable::text(qint16 key) const
{
    if (key < 0)
        return m_negative.value(key);
    return key < m_texts.size() ? m_texts.at(key).value_or(CompactText()) : CompactText();
}

QList<qint16> KeyedTextTable::keys() const
{
    QList<qint16> keys = m_negative.keys();
    keys.reserve(m_count);
    for (qsizetype key = 0; key < m_texts.size(); ++key) {
        if (m_texts.at(key))
            keys.append(qint16(key));
    }
    return keys;
}

QList<CompactText> KeyedTextTable::texts(int count) const
{
    QList<CompactText> texts;
    texts.reserve(count);
    for (int key = 0; key < count; ++key)
        texts.append(text(qint16(key)));
    return texts;
}

Status KeyedTextTable::add(qint16 key, const CompactText &text)
{
    if (contains(key))
        return Status::failed(457, QStringLiteral("This key is already associated with an "
                                                  "element of this collection"));
    set(key, text);
    return Status::ok();
}

void KeyedTextTable::set(qint16 key, const CompactText &text)
{
    if (!contains(key))
        ++m_count;
    if (key < 0) {
        m_negative.insert(key, text);
        return;
    }
    if (key >= m_texts.size())
        m_texts.resize(key + 1);
    m_texts[key] = text;
}

Status KeyedTextTable::remove(qint16 key)
{
    if (!contains(key))
        return Status::failed(5, QStringLiteral("Invalid procedure call or argument"));
    --m_count;
    if (key < 0) {
        m_negative.remove(key);
        return Status::ok();
    }
    m_texts[key].reset();
    while (!m_texts.isEmpty() && !m_texts.constLast())
        m_texts.removeLast();
    return Status::ok();
}

void KeyedTextTable::clear()
{
    m_texts.clear();
    m_negative.clear();
    m_count = 0;
}

QList<qint16> DatabaseRecords::listedKeys() const
{
    QList<qint16> keys;
    const int last = std::min(count(), 1 << 15) - 1;
    for (int key = 0; key <= last; ++key) {
        if (!names.text(qint16(key)).isEmpty())
            keys.append(qint16(key));
    }
    return keys;
}

DatabaseRecords &databaseRecords()
{
    static DatabaseRecords records;
    return records;
}
