#include "settings/ToolLineOptions.h"

#include "common/RegExp.h"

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
    if (reading == Reading::ComposedFormFirst && readComposedForm())
        return;

    // Every line of a file is free of line feeds; a text that has one is read
    // by the patterns themselves, whose dot stops there.
    if (line.contains(QLatin1Char('\n'))) {
        for (int option = 0; option < OptionCount; ++option) {
            const QString regExp = pattern(Option(option));
            if (RegExpTest(line, regExp, true, true))
                m_values[option] =
                    keep(RegExpReplace(line, QStringLiteral("$1"), regExp, true, true));
        }
        return;
    }

    // The greedy ".+" in front of each pattern makes the last hyphen at which
    // the rest fits the one that counts; the line's first character is never it.
    std::array<std::optional<Span>, OptionCount> spans;
    const QChar *data = line.constData();
    const qsizetype length = line.size();
    for (qsizetype hyphen = 1; hyphen < length; ++hyphen) {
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
        if (const std::optional<Span> span = valueAfterName(end, Option(option)))
            spans[option] = span;
    }
    for (int option = 0; option < OptionCount; ++option) {
        if (spans[option])
            m_values[option] =
                QStringView(m_line).sliced(spans[option]->start, spans[option]->length);
    }
}

// Matches the rest of the option's pattern after its name. Each step can go
// only one way, so no alternative needs to be tried.
std::optional<ToolLineOptions::Span> ToolLineOptions::valueAfterName(qsizetype position,
                                                                     Option option) const
{
    const QChar *data = m_line.constData();
    const qsizetype length = m_line.size();
    qsizetype i = position;
    while (i < length && isSpace(data[i]))
        ++i;
    if (i == length || data[i] != QLatin1Char('='))
        return std::nullopt;
    ++i;
    while (i < length && isSpace(data[i]))
        ++i;
    if (i == length)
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
    qsizetype start = opening + 1;
    while (start < closing && isSpace(data[start]))
        ++start;
    // A value of white space alone keeps its last character: the group needs one.
    if (start == closing)
        start = closing - 1;
    return Span{start, closing - start};
}

// The line counts as composed only if quoting its split arguments again would
// give it back character for character: the quoted program, then options of
// the form --name=digit or --name="escaped value", each followed by one space.
// The line is walked once rather than split and rebuilt, and a value without
// escapes is taken from it without a copy. The values then get the patterns'
// treatment of white space and of empty values, so that old files read as
// they did.
bool ToolLineOptions::readComposedForm()
{
    const QStringView line(m_line);
    const qsizetype length = line.size();
    const qsizetype programEnd = line.indexOf(QLatin1Char('"'), 1);
    if (!line.startsWith(QLatin1Char('"')) || programEnd < 0 ||
        !line.sliced(programEnd + 1).startsWith(QLatin1String(" --")))
        return false;
    QStringList kept;
    std::array<std::optional<QStringView>, OptionCount> values;
    qsizetype i = programEnd + 2;
    while (i < length) {
        if (!line.sliced(i).startsWith(QLatin1String("--")))
            return false;
        const qsizetype equals = line.indexOf(QLatin1Char('='), i + 2);
        if (equals < 0)
            return false;
        const QStringView name = line.sliced(i + 2, equals - i - 2);
        const auto *definition =
            std::find_if(std::begin(Definitions), std::end(Definitions),
                         [name](const Definition &d) { return name == QLatin1String(d.name); });
        if (definition == std::end(Definitions))
            return false;
        const auto option = std::distance(std::begin(Definitions), definition);
        i = equals + 1;
        if (definition->shape == Shape::Switch) {
            if (i + 1 >= length || !isDigit(line[i]) || line[i + 1] != QLatin1Char(' '))
                return false;
            values[option] = line.sliced(i, 1);
            i += 2;
            continue;
        }
        if (i == length || line[i] != QLatin1Char('"'))
            return false;
        ++i;
        // An odd run of backslashes before a quote escapes it; an even one
        // (none included) ends the value, and one space must follow.
        const qsizetype start = i;
        QString unescaped;
        qsizetype plainFrom = start;
        QStringView value;
        while (true) {
            const qsizetype quote = line.indexOf(QLatin1Char('"'), i);
            if (quote < 0)
                return false;
            qsizetype backslashes = 0;
            while (quote - backslashes > plainFrom && line[quote - backslashes - 1] == u'\\')
                ++backslashes;
            if (backslashes > 0) {
                unescaped += line.sliced(plainFrom, quote - backslashes - plainFrom);
                unescaped += QString(backslashes / 2, QLatin1Char('\\'));
            }
            if (backslashes % 2 == 1) {
                unescaped += QLatin1Char('"');
                i = plainFrom = quote + 1;
                continue;
            }
            if (quote + 1 == length || line[quote + 1] != QLatin1Char(' '))
                return false;
            if (plainFrom == start && backslashes == 0) {
                value = line.sliced(start, quote - start);
            } else {
                if (backslashes == 0)
                    unescaped += line.sliced(plainFrom, quote - plainFrom);
                kept << std::move(unescaped);
                value = kept.constLast();
            }
            i = quote + 2;
            break;
        }
        const qsizetype blanks =
            std::find_if_not(value.begin(), value.end(), isSpace) - value.begin();
        if (!value.isEmpty())
            values[option] = value.sliced(std::min(blanks, value.size() - 1));
    }
    m_kept = std::move(kept);
    m_values = values;
    return true;
}

std::optional<QString> ToolLineOptions::value(Option option) const
{
    if (!m_values[option])
        return std::nullopt;
    return m_values[option]->toString();
}

QStringView ToolLineOptions::keep(QString value)
{
    m_kept << std::move(value);
    return m_kept.constLast();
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
