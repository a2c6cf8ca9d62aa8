/*
 * This table keeps texts under 16-bit keys. Keys 0 and up index a list and a parallel presence
 * vector, negative keys go to a map, and m_count counts the entries of both. DatabaseRecords
 * groups three such tables that share keys, and databaseRecords gives one shared instance.
 */
#include "databases/KeyedTextTable.h"

#include <algorithm>
#include <limits>
#include <utility>

bool KeyedTextTable::contains(qint16 key) const
{
    if (key < 0)
        return m_negative.contains(key);
    // A key beyond the vector, or one whose flag is cleared, is absent.
    return size_t(key) < m_present.size() && m_present[size_t(key)];
}

CompactText KeyedTextTable::text(qint16 key) const
{
    if (key < 0)
        return m_negative.value(key);
    // A key past the list reads as empty without growing it, and a removed key inside the list
    // also holds an empty text.
    return key < m_texts.size() ? m_texts.at(key) : CompactText();
}

QList<qint16> KeyedTextTable::keys() const
{
    // The map's keys come sorted and all lie below 0, so prefixing them keeps the whole list in
    // ascending order.
    QList<qint16> keys = m_negative.keys();
    keys.reserve(m_count);
    for (size_t key = 0; key < m_present.size(); ++key) {
        if (m_present[key])
            keys.append(qint16(key));
    }
    return keys;
}

QList<CompactText> KeyedTextTable::texts(int count) const
{
    // When the count matches, the list is returned as it is, and QList shares it instead of
    // copying.
    if (count == m_texts.size())
        return m_texts;
    // Past the list's end text() gives empty texts, and a key above 32,767 wraps negative: 32,768
    // reads key -32,768.
    QList<CompactText> texts = m_texts.first(std::min<qsizetype>(count, m_texts.size()));
    texts.reserve(count);
    for (int key = int(texts.size()); key < count; ++key)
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
    // Replacing a present key leaves the count unchanged.
    if (!contains(key))
        ++m_count;
    if (key < 0) {
        m_negative.insert(key, text);
        return;
    }
    // Growing to the key leaves the keys in between absent, with empty texts.
    if (key >= m_texts.size()) {
        m_texts.resize(key + 1);
        m_present.resize(size_t(key) + 1);
    }
    m_texts[key] = text;
    m_present[size_t(key)] = true;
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
    m_texts[key] = CompactText();
    m_present[size_t(key)] = false;
    // Trailing absent keys are dropped, so the list ends at the highest present key. Removing key
    // 4 from keys 0 to 4 shrinks the list to 4, while removing key 2 leaves a hole.
    while (!m_present.empty() && !m_present.back()) {
        m_present.pop_back();
        m_texts.removeLast();
    }
    return Status::ok();
}

void KeyedTextTable::clear()
{
    m_texts.clear();
    m_present.clear();
    m_negative.clear();
    m_count = 0;
}

void KeyedTextTable::assign(QList<CompactText> texts)
{
    Q_ASSERT(texts.size() <= std::numeric_limits<qint16>::max() + 1);
    clear();
    m_texts = std::move(texts);
    // Every key from 0 to size-1 is present, so the count equals the size.
    m_present.assign(size_t(m_texts.size()), true);
    m_count = int(m_texts.size());
}

QList<qint16> DatabaseRecords::listedKeys() const
{
    QList<qint16> keys;
    // 1 << 15 caps the keys at 32,767. Listing reads every key below the name count, which assumes
    // keys without gaps.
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
