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
// option keeps the last occurrence that fits. Read by Reading::Patterns, the
// values are the same as the patterns give.
//
// Read by Reading::AsWritten, values are better read the way the Scrivlet
// reads them, by the C runtime's split, which undoes the composer's escaping.
// That is decided value by value, so that hand edits between the values leave
// them alone: a value is read as written when its closing quote, the first one
// after an even run of backslashes (none included), ends the line or is
// followed by blanks and then the line's end or a hyphen. It is then one
// piece: text inside it that looks like an option is none, nor is text in the
// quoted program in front. Any other value is read as its pattern reads it,
// up to the next quote.
//
// Lines written before values were escaped read as the patterns read them,
// except:
// - a value ending in an even run of backslashes, "bin\\", reads with the
//   run halved, "bin\", as this program writes the value "bin\";
// - a value holding a backslash and a quote followed by the rest of the value
//   and its closing quote, "a\"b", reads "a"b" (the pattern read "a\");
// - a quoted value ending the line, which no pattern reads, is read, as after
//   an editor strips the line's trailing blank.
// A value ending in one backslash, or holding a plain quote, reads as its
// pattern reads it: the run of the split through the next option's opening
// quote is followed by that option's value, not by a hyphen. Only a next value
// that starts with blanks and a hyphen would be taken into the value instead.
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

    enum class Reading { Patterns, AsWritten };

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
    // A value read as written: where it ends, and whether it needs unescaping.
    struct Written
    {
        qsizetype closing;
        bool escaped;
    };

    qsizetype afterEquals(qsizetype position) const;
    std::optional<Span> valueAfterName(qsizetype position, Option option) const;
    std::optional<Written> writtenValue(qsizetype opening) const;
    void setValue(Option option, Span span);
    void keep(Option option, QString value);

    QString m_line;
    // Values that differ from their text in the line: escaped ones, or those
    // read by the patterns themselves.
    std::array<QString, OptionCount> m_kept;
    std::array<std::optional<QStringView>, OptionCount> m_values;
};
