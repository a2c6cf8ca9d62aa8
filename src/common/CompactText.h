#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <variant>

// A text kept in one byte a character when every character fits in Latin-1,
// as nearly all database names, types and connection strings do, and as
// UTF-16 otherwise. Tens of thousands of long records then cost half the
// memory of strings, with nothing lost.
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
    std::variant<QByteArray, QString> m_text;
};

QStringList toStringList(const QList<CompactText> &texts);
