#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>

// A list of texts kept as UTF-8 in one buffer, with where each ends. A list of
// hundreds of thousands of short texts then costs little more than its text,
// where a list of strings would cost an allocation and a header per entry and
// twice the bytes. Copies share the buffer until one of them changes.
class PackedTexts
{
public:
    PackedTexts() = default;
    explicit PackedTexts(const QStringList &texts);
    PackedTexts(std::initializer_list<QString> texts)
        : PackedTexts(QStringList(texts))
    {}

    // Takes texts that are already UTF-8 and joined by the separator, without
    // copying them.
    static PackedTexts fromJoinedUtf8(const QByteArray &joined, char separator);

    qsizetype size() const { return m_ends.size(); }
    bool isEmpty() const { return m_ends.isEmpty(); }
    QString at(qsizetype index) const { return QString::fromUtf8(utf8(index)); }
    QByteArrayView utf8(qsizetype index) const;
    // Bytes of all the texts together.
    qsizetype utf8Size() const { return m_text.size(); }
    QStringList toList() const;

    void append(QStringView text);
    void append(const PackedTexts &texts);
    void removeAt(qsizetype index);
    void clear();

    PackedTexts &operator<<(QStringView text)
    {
        append(text);
        return *this;
    }
    friend bool operator==(const PackedTexts &a, const PackedTexts &b)
    {
        return a.m_ends == b.m_ends && a.m_text == b.m_text;
    }

private:
    qsizetype startOf(qsizetype index) const { return index == 0 ? 0 : m_ends[index - 1] + 1; }

    // The texts, each but the last followed by one separator byte.
    QByteArray m_text;
    QList<qsizetype> m_ends;
};
