/*
 * Keeps each text in one of three stores. UTF-16 is used when any character lies above Latin-1, a
 * 22-byte in-place array with a length byte when the text fits there, and otherwise a Latin-1 byte
 * array. The readers ask which store is held and convert on demand.
 */
#include "common/CompactText.h"

#include <algorithm>

CompactText::CompactText(QStringView text)
{
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; })) {
        m_text = text.toString();
    } else if (text.size() <= qsizetype(ShortLatin1().bytes.size())) {
        ShortLatin1 in{};
        std::transform(text.begin(), text.end(), in.bytes.begin(),
                       [](QChar c) { return char(c.unicode()); });
        in.size = quint8(text.size());
        m_text = in;
    } else {
        m_text = text.toLatin1();
    }
}

QLatin1StringView CompactText::latin1() const
{
    if (const auto *in = std::get_if<ShortLatin1>(&m_text))
        return QLatin1StringView(in->bytes.data(), in->size);
    // std::get throws if the text is wide, so callers test wide() first, as every member here
    // does. A default text holds a zeroed in-place array of size 0.
    return QLatin1StringView(std::get<QByteArray>(m_text));
}

qsizetype CompactText::size() const
{
    return wide() ? wide()->size() : latin1().size();
}

QString CompactText::toString() const
{
    return wide() ? *wide() : QString(latin1());
}

void CompactText::appendTo(QString &text) const
{
    if (wide())
        text += *wide();
    else
        text += latin1();
}

bool CompactText::operator==(QLatin1String text) const
{
    return wide() ? *wide() == text : latin1() == text;
}

QStringList toStringList(const QList<CompactText> &texts)
{
    QStringList list;
    list.reserve(texts.size());
    for (const CompactText &text : texts)
        list << text.toString();
    return list;
}
