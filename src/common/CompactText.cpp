#include "common/CompactText.h"

#include <algorithm>

CompactText::CompactText(QStringView text)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; }))
        m_text = text.toLatin1();
    else
        m_text = text.toString();
}

qsizetype CompactText::size() const
{
    if (const auto *latin1 = std::get_if<QByteArray>(&m_text))
        return latin1->size();
    return std::get<QString>(m_text).size();
}

QString CompactText::toString() const
{
    if (const auto *latin1 = std::get_if<QByteArray>(&m_text))
        return QString::fromLatin1(*latin1);
    return std::get<QString>(m_text);
}

void CompactText::appendTo(QString &text) const
{
    if (const auto *latin1 = std::get_if<QByteArray>(&m_text))
        text += QLatin1StringView(*latin1);
    else
        text += std::get<QString>(m_text);
}

bool CompactText::operator==(QLatin1String text) const
{
    if (const auto *latin1 = std::get_if<QByteArray>(&m_text))
        return QLatin1StringView(*latin1) == text;
    return std::get<QString>(m_text) == text;
}

QStringList toStringList(const QList<CompactText> &texts)
{
    QStringList list;
    list.reserve(texts.size());
    for (const CompactText &text : texts)
        list << text.toString();
    return list;
}
