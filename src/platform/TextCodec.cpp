#include "platform/TextCodec.h"

#include <QStringDecoder>

#include <algorithm>

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

QByteArray encodeText(const QString &text)
{
    return text.toUtf8();
}

QStringList splitLines(QString text)
{
    // A file of one line, often a huge one, keeps its text as the line rather
    // than a copy of it.
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    const QStringView rest(std::find_if(text.cbegin(), text.cend(), isBreak), text.cend());
    if (rest.isEmpty() || rest == u"\r" || rest == u"\n" || rest == u"\r\n") {
        if (text.isEmpty())
            return QStringList();
        text.truncate(text.size() - rest.size());
        return QStringList{std::move(text)};
    }

    QStringList lines;
    const QChar *data = text.constData();
    const qsizetype length = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = data[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < length && data[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < length)
        lines << text.mid(start);
    return lines;
}
