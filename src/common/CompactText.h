#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <variant>

// A text kept in one byte a character when every character fits in Latin-1,
// as nearly all database names, types and connection strings do, and as
// UTF-16 otherwise. Tens of thousands of long records then cost half the
// memory of strings, with nothing lost. Short texts such as names and types
// are held in place, without an allocation each.
class CompactText
{
public:
    CompactText() = default;
    CompactText(QStringView text);
    CompactText(const QString &text)
        : CompactText(QStringView(text))
    {}

    bool isEmpty() const { return size() == 0; }
    qsizetype size() const;
    QString toString() const;
    // Appends the text to a string without a temporary copy.
    void appendTo(QString &text) const;
    bool operator==(QLatin1String text) const;

private:
    struct ShortLatin1
    {
        std::array<char, 22> bytes;
        quint8 size;
    };

    const QString *wide() const { return std::get_if<QString>(&m_text); }
    // Only for a text that is not wide.
    QLatin1StringView latin1() const;

    std::variant<ShortLatin1, QByteArray, QString> m_text;
};

QStringList toStringList(const QList<CompactText> &texts);
