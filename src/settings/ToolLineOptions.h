#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// The options of a configuration file's tool line, each reduced to its value.
//
// An option is read as the replacement of the whole line by the first group of
// its pattern (see pattern()): the last occurrence that fits wins, because the
// pattern starts with a greedy ".+". Running the patterns themselves costs a
// pass over the line per option, so the line is instead walked once, and each
// option keeps the last occurrence that fits. The values are the same as the
// patterns give.
//
// A line in exactly the form the composer writes is better read the way the
// Scrivlet reads it, by the C runtime's split, which undoes the composer's
// escaping. Lines written before values were escaped are never in that form
// when a value held a quote or ended in a backslash; every other line reads
// the same either way, except that text inside a value that looks like an
// option no longer counts as one.
class ToolLineOptions
{
public:
    enum Option {
        InputFolders,
        OutputFolder,
        ObjectFolder,
        HelpCompiler,
        Project,
        WebRoot,
        DatabaseNames,
        DatabaseTypes,
        ConnectionStrings,
        DefaultLanguage,
        MustHave,
        MustNotHave,
        UseIncludes,
        GuessStoredProcedures,
        Verbose,
        ColorCoding,
        LineNumbering,
        ColorCodeEntities,
        HyperlinkEntities,
        HtmlHelp,
        TextOutput,
        Extras,
        DisplayDescriptions,
        StyleSheet,
        OptionCount
    };

    enum class Reading { Patterns, ComposedFormFirst };

    explicit ToolLineOptions(const QString &line, Reading reading = Reading::Patterns);

    // The option's value, or nothing when its pattern does not match the line.
    std::optional<QString> value(Option option) const;
    // The same without a copy; it lives as long as these options do. A value
    // may be most of a huge line.
    std::optional<QStringView> view(Option option) const { return m_values[option]; }

    // The option's name as the command line writes it after "--".
    static QString name(Option option);
    // The regular expression whose first group is the option's value.
    static QString pattern(Option option);

private:
    struct Span
    {
        qsizetype start;
        qsizetype length;
    };

    std::optional<Span> valueAfterName(qsizetype position, Option option) const;
    bool readComposedForm();
    QStringView keep(QString value);

    QString m_line;
    // Values that differ from their text in the line: escaped ones, or those
    // read by the patterns themselves.
    QStringList m_kept;
    std::array<std::optional<QStringView>, OptionCount> m_values;
};
