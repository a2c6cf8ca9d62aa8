#pragma once

// What a tool line in the composed form means, by definition: the line is in
// that form when quoting its split arguments again gives it back character for
// character, and each option's value is then its argument after the equals
// sign, without leading white space (one character kept). Header only, so
// that the fuzz targets can use it too.

#include "platform/WindowsCommandLine.h"
#include "settings/ToolLineOptions.h"

#include <array>
#include <optional>

namespace ComposedFormOracle {

using Values = std::array<std::optional<QString>, ToolLineOptions::OptionCount>;

inline bool isSwitch(int option)
{
    return ToolLineOptions::pattern(ToolLineOptions::Option(option))
        .contains(QLatin1String("[\\d]"));
}

inline int optionNamed(QStringView name)
{
    for (int option = 0; option < ToolLineOptions::OptionCount; ++option) {
        if (name == ToolLineOptions::name(ToolLineOptions::Option(option)))
            return option;
    }
    return -1;
}

// The values, or nothing when the line is not in the composed form.
inline std::optional<Values> values(const QString &line)
{
    const qsizetype programEnd = line.indexOf(QLatin1Char('"'), 1);
    if (!line.startsWith(QLatin1Char('"')) || programEnd < 0 ||
        !QStringView(line).mid(programEnd + 1).startsWith(QLatin1String(" --")))
        return std::nullopt;
    const QStringList arguments = splitWindowsCommandLine(line);
    QString rebuilt = QLatin1Char('"') + arguments.first() + QLatin1String("\" ");
    Values values;
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString &argument = arguments.at(index);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (!argument.startsWith(QLatin1String("--")) || equals < 0)
            return std::nullopt;
        const int option = optionNamed(QStringView(argument).mid(2, equals - 2));
        if (option < 0)
            return std::nullopt;
        const QString value = argument.mid(equals + 1);
        rebuilt += argument.left(equals + 1);
        if (isSwitch(option)) {
            if (value.size() != 1 || !value.front().isDigit() || value.front().unicode() > '9')
                return std::nullopt;
            rebuilt += value;
            values[option] = value;
        } else {
            rebuilt += QLatin1Char('"');
            const qsizetype start = rebuilt.size();
            rebuilt += value;
            escapeForQuotes(rebuilt, start);
            rebuilt += QLatin1Char('"');
            qsizetype blanks = 0;
            while (blanks < value.size() - 1 && (value.at(blanks) == QLatin1Char(' ') ||
                                                 (value.at(blanks) >= QLatin1Char('\t') &&
                                                  value.at(blanks) <= QLatin1Char('\r'))))
                ++blanks;
            if (!value.isEmpty())
                values[option] = value.mid(blanks);
        }
        rebuilt += QLatin1Char(' ');
    }
    if (rebuilt != line)
        return std::nullopt;
    return values;
}

} // namespace ComposedFormOracle
