/*
 * Keeps all texts in one UTF-8 buffer with the end offset of each, and a text starts one byte
 * after the previous end. Reading, appending and removal work on those offsets alone and never
 * read the separator bytes, so any separator byte serves.
 */
#include "common/PackedTexts.h"

#include <algorithm>

PackedTexts::PackedTexts(const QStringList &texts)
{
    m_ends.reserve(texts.size());
    for (const QString &text : texts)
        append(text);
}

PackedTexts PackedTexts::fromJoinedUtf8(const QByteArray &joined, char separator)
{
    PackedTexts texts;
    texts.m_text = joined;
    texts.m_ends.reserve(joined.count(separator) + 1);
    // Each separator ends one text, and the buffer's end closes the last one, so an empty buffer
    // yields one empty text.
    for (qsizetype at = joined.indexOf(separator); at >= 0; at = joined.indexOf(separator, at + 1))
        texts.m_ends << at;
    texts.m_ends << joined.size();
    return texts;
}

QByteArrayView PackedTexts::utf8(qsizetype index) const
{
    const qsizetype start = startOf(index);
    // Example: for "ab\nc" with ends {2, 4}, text 1 starts at 3 and is 1 byte long.
    return QByteArrayView(m_text).sliced(start, m_ends[index] - start);
}

QStringList PackedTexts::toList() const
{
    QStringList texts;
    texts.reserve(size());
    for (qsizetype index = 0; index < size(); ++index)
        texts << at(index);
    return texts;
}

void PackedTexts::append(QStringView text)
{
    if (!isEmpty())
        m_text += '\n';
    m_text += text.toUtf8();
    m_ends << m_text.size();
}

void PackedTexts::append(const PackedTexts &texts)
{
    if (texts.isEmpty())
        return;
    if (isEmpty()) {
        *this = texts;
        return;
    }
    // Example: appending "c\nde" with ends {1, 4} to "ab" gives a shift of 3, ends {2, 4, 7} and
    // "ab\nc\nde".
    const qsizetype shift = m_text.size() + 1;
    m_text += '\n';
    m_text += texts.m_text;
    m_ends.reserve(size() + texts.size());
    for (const qsizetype end : texts.m_ends)
        m_ends << end + shift;
}

void PackedTexts::removeAt(qsizetype index)
{
    const qsizetype start = startOf(index);
    const qsizetype end = m_ends[index];
    // The text goes with the separator after it, or the last with the one before.
    const qsizetype from = index + 1 < size() ? start : std::max<qsizetype>(0, start - 1);
    const qsizetype to = index + 1 < size() ? end + 1 : end;
    m_text.remove(from, to - from);
    m_ends.removeAt(index);
    for (qsizetype later = index; later < size(); ++later)
        m_ends[later] -= to - from;
}

void PackedTexts::clear()
{
    m_text.clear();
    m_ends.clear();
}
