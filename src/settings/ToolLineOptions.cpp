#include "settings/ToolLineOptions.h"

#include "common/RegExp.h"
#include "platform/WindowsCommandLine.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

enum class Shape {
    // A quoted value that at least one character must follow.
    QuotedFollowed,
    // A quoted value that may end the line.
    Quoted,
    // A single digit.
    Switch
};

struct Definition
{
    const char *name;
    Shape shape;
};

constexpr Definition Definitions[ToolLineOptions::OptionCount] = {
    {"i", Shape::QuotedFollowed},
    {"o", Shape::QuotedFollowed},
    {"compath", Shape::QuotedFollowed},
    {"htmlhelpprog", Shape::QuotedFollowed},
    {"project", Shape::QuotedFollowed},
    {"webroot", Shape::QuotedFollowed},
    {"db", Shape::Quoted},
    {"databasetypes", Shape::Quoted},
    {"dsn", Shape::Quoted},
    {"defaultlanguage", Shape::QuotedFollowed},
    {"musthave", Shape::QuotedFollowed},
    {"mustnothave", Shape::QuotedFollowed},
    {"useincludes", Shape::Switch},
    {"gsp", Shape::Switch},
    {"v", Shape::Switch},
    {"cs", Shape::Switch},
    {"l", Shape::Switch},
    {"c", Shape::Switch},
    {"h", Shape::Switch},
    {"hh", Shape::Switch},
    {"txt", Shape::Switch},
    {"e", Shape::Switch},
    {"displaydescriptions", Shape::Switch},
    {"css", Shape::QuotedFollowed},
};

constexpr qsizetype LongestName = 19;

// The dialect's \s and \d: ASCII only.
bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// The C runtime's separators between arguments.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Case is ignored for ASCII letters only, as the regular expressions do.
bool isLetter(QChar c)
{
    const char16_t lower = c.unicode() | 0x20;
    return c.unicode() < 0x80 && lower >= u'a' && lower <= u'z';
}

// Whether an ASCII letter begins some option's name.
bool startsName(QChar letter)
{
    static const auto firstLetters = [] {
        std::array<bool, 128> letters{};
        for (const Definition &definition : Definitions)
            letters[size_t(definition.name[0])] = true;
        return letters;
    }();
    return firstLetters[size_t(letter.unicode() | 0x20)];
}

constexpr qsizetype nameLength(const char *name)
{
    qsizetype length = 0;
    while (name[length] != '\0')
        ++length;
    return length;
}

int optionNamed(const QChar *word, qsizetype length)
{
    // Most words after a hyphen name no option; their length alone says so.
    static const auto byLength = [] {
        std::array<std::vector<int>, LongestName + 1> options;
        for (int option = 0; option < ToolLineOptions::OptionCount; ++option)
            options[size_t(nameLength(Definitions[option].name))].push_back(option);
        return options;
    }();
    if (length == 0 || length > LongestName)
        return -1;
    for (const int option : byLength[size_t(length)]) {
        const char *name = Definitions[option].name;
        qsizetype i = 0;
        while (i < length && char16_t(word[i].unicode() | 0x20) == char16_t(name[i]))
            ++i;
        if (i == length)
            return option;
    }
    return -1;
}

} // namespace

ToolLineOptions::ToolLineOptions(const QString &line, Reading reading)
    : m_line(line)
{
    // Every line of a file is free of line feeds; a text that has one is read
    // by the patterns themselves, whose dot stops there.
    if (line.contains(QLatin1Char('\n'))) {
        for (int option = 0; option < OptionCount; ++option) {
            const QString regExp = pattern(Option(option));
            if (RegExpTest(line, regExp, true, true))
                keep(Option(option), RegExpReplace(line, QStringLiteral("$1"), regExp, true, true));
        }
        return;
    }

    const bool asWritten = reading == Reading::AsWritten;
    // The greedy ".+" in front of each pattern makes the last hyphen at which
    // the rest fits the one that counts; the line's first character is never it.
    qsizetype hyphen = 1;
    if (asWritten && line.startsWith(QLatin1Char('"')))
        hyphen = std::max(qsizetype(1), line.indexOf(QLatin1Char('"'), 1) + 1);
    const QChar *data = line.constData();
    const qsizetype length = line.size();
    for (; hyphen < length; ++hyphen) {
        if (data[hyphen] != QLatin1Char('-'))
            continue;
        // Most hyphens start no option name, which its first letter shows.
        if (hyphen + 1 == length || !isLetter(data[hyphen + 1]) || !startsName(data[hyphen + 1]))
            continue;
        qsizetype end = hyphen + 1;
        while (end < length && end - hyphen <= LongestName + 1 && isLetter(data[end]))
            ++end;
        const int option = optionNamed(data + hyphen + 1, end - hyphen - 1);
        if (option < 0)
            continue;
        if (asWritten && Definitions[option].shape != Shape::Switch) {
            const qsizetype opening = afterEquals(end);
            if (opening >= 0 && opening < length && data[opening] == QLatin1Char('"')) {
                if (const std::optional<Written> written = writtenValue(opening)) {
                    if (written->closing > opening + 1) {
                        if (written->escaped)
                            keep(Option(option), unescapeQuoted(QStringView(m_line).sliced(
                                                     opening + 1, written->closing - opening - 1)));
                        else
                            setValue(Option(option),
                                     Span{opening + 1, written->closing - opening - 1});
                    }
                    hyphen = written->closing;
                    continue;
                }
            }
        }
        if (const std::optional<Span> span = valueAfterName(end, Option(option)))
            setValue(Option(option), *span);
    }
    // The patterns drop the blanks a value starts with, keeping one character.
    for (std::optional<QStringView> &value : m_values) {
        if (!value)
            continue;
        const qsizetype blanks =
            std::find_if_not(value->begin(), value->end(), isSpace) - value->begin();
        *value = value->sliced(std::min(blanks, value->size() - 1));
    }
}

// The position after the white space, the equals sign and the white space
// that follow an option's name, or -1 when there is no equals sign.
qsizetype ToolLineOptions::afterEquals(qsizetype position) const
{
    const QChar *data = m_line.constData();
    const qsizetype length = m_line.size();
    qsizetype i = position;
    while (i < length && isSpace(data[i]))
        ++i;
    if (i == length || data[i] != QLatin1Char('='))
        return -1;
    ++i;
    while (i < length && isSpace(data[i]))
        ++i;
    return i;
}

// Matches the rest of the option's pattern after its name. Each step can go
// only one way, so no alternative needs to be tried. The blanks that the value
// starts with are dropped later.
std::optional<ToolLineOptions::Span> ToolLineOptions::valueAfterName(qsizetype position,
                                                                     Option option) const
{
    const QChar *data = m_line.constData();
    const qsizetype length = m_line.size();
    const qsizetype i = afterEquals(position);
    if (i < 0 || i == length)
        return std::nullopt;

    const Shape shape = Definitions[option].shape;
    if (shape == Shape::Switch) {
        if (!isDigit(data[i]))
            return std::nullopt;
        return Span{i, 1};
    }

    if (data[i] != QLatin1Char('"'))
        return std::nullopt;
    const qsizetype opening = i;
    const qsizetype closing = m_line.indexOf(QLatin1Char('"'), opening + 1);
    if (closing < 0 || closing == opening + 1)
        return std::nullopt;
    if (shape == Shape::QuotedFollowed && closing + 1 == length)
        return std::nullopt;
    return Span{opening + 1, closing - opening - 1};
}

// The quoted value from `opening` on, read as the C runtime reads it: an odd
// run of backslashes before a quote escapes the quote, an even one ends the
// value. Taken only where the split's argument ends there and what follows is
// the end of the line or, after blanks, another option; otherwise the quote
// that ended it most likely opened the next option's value.
std::optional<ToolLineOptions::Written> ToolLineOptions::writtenValue(qsizetype opening) const
{
    const QStringView line(m_line);
    const qsizetype length = line.size();
    bool escaped = false;
    qsizetype from = opening + 1;
    while (true) {
        const qsizetype quote = line.indexOf(QLatin1Char('"'), from);
        if (quote < 0)
            return std::nullopt;
        qsizetype backslashes = 0;
        while (quote - backslashes > opening + 1 && line[quote - backslashes - 1] == u'\\')
            ++backslashes;
        escaped = escaped || backslashes > 0;
        if (backslashes % 2 == 1) {
            from = quote + 1;
            continue;
        }
        qsizetype next = quote + 1;
        if (next < length && !isBlank(line[next]))
            return std::nullopt;
        while (next < length && isBlank(line[next]))
            ++next;
        if (next < length && line[next] != QLatin1Char('-'))
            return std::nullopt;
        return Written{quote, escaped};
    }
}

void ToolLineOptions::setValue(Option option, Span span)
{
    m_kept[option] = QString();
    m_values[option] = QStringView(m_line).sliced(span.start, span.length);
}

void ToolLineOptions::keep(Option option, QString value)
{
    m_kept[option] = std::move(value);
    m_values[option] = QStringView(m_kept[option]);
}

std::optional<QString> ToolLineOptions::value(Option option) const
{
    if (!m_values[option])
        return std::nullopt;
    return m_values[option]->toString();
}

QString ToolLineOptions::name(Option option)
{
    return QLatin1String(Definitions[option].name);
}

QString ToolLineOptions::pattern(Option option)
{
    const QString head = QLatin1String(".+-") + name(option) + QLatin1String("\\s*=\\s*");
    switch (Definitions[option].shape) {
    case Shape::Switch:
        return head + QLatin1String("([\\d]).*");
    case Shape::Quoted:
        return head + QLatin1String("\"\\s*([^\"]+)\\s*\".*");
    case Shape::QuotedFollowed:
        break;
    }
    return head + QLatin1String("\"\\s*([^\"]+)\\s*\".+");
}
