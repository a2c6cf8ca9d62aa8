#pragma once

#include <QString>

// Line breaks of any kind become line feeds, as Enter makes them.
inline QString withLineFeeds(QString text)
{
    // A long line seldom has any of them; looking is much faster than replacing.
    if (!text.contains(u'\r') && !text.contains(QChar::ParagraphSeparator))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}
