#include "common/RegExp.h"
#include "fuzz/FuzzInput.h"
#include "platform/TextCodec.h"
#include "settings/ConfigurationReader.h"
#include "settings/ToolLineOptions.h"
#include "support/ComposedFormOracle.h"

#include <QByteArray>

#include <cstdlib>

namespace {

// The one-pass reading of a tool line must give what each option's pattern
// gives. The patterns backtrack quadratically, so only short lines are compared.
void compareWithPatterns(const QString &line)
{
    if (line.size() > 4096)
        return;
    const ToolLineOptions options(line);
    for (int option = 0; option < ToolLineOptions::OptionCount; ++option) {
        const QString pattern = ToolLineOptions::pattern(ToolLineOptions::Option(option));
        const std::optional<QString> expected =
            RegExpTest(line, pattern, true, true)
                ? std::optional<QString>(
                      RegExpReplace(line, QStringLiteral("$1"), pattern, true, true))
                : std::nullopt;
        if (options.value(ToolLineOptions::Option(option)) != expected)
            std::abort();
    }
}

// A line in the composed form must read as its split gives it. Other lines
// are held to their meaning by the hand-edit property of the command line's
// fuzz target, which edits composed lines.
void compareWithSplit(const QString &line)
{
    if (line.size() > 4096)
        return;
    const std::optional<ComposedFormOracle::Values> expected = ComposedFormOracle::values(line);
    if (!expected)
        return;
    const ToolLineOptions options(line, ToolLineOptions::Reading::AsWritten);
    for (int option = 0; option < ToolLineOptions::OptionCount; ++option) {
        if (options.value(ToolLineOptions::Option(option)) != (*expected)[option])
            std::abort();
    }
}

} // namespace

// A configuration file's bytes, read the way the program reads a file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = splitLines(decodeText(bytes));
    const QString line = toolLine(lines);
    // The tool line is one of the file's lines, never text made up.
    if (!line.isEmpty() && !lines.contains(line))
        std::abort();
    const ConfigurationSettings settings = readConfiguration(lines, QStringLiteral("C:\\Tools"));
    styleSheetEntryFor(QStringList{QStringLiteral("blue"), QStringLiteral("Default")},
                       settings.styleSheet);
    compareWithPatterns(line);
    compareWithSplit(line);
    // Text that still holds its line breaks goes to the patterns themselves.
    compareWithPatterns(fuzzText(data, size));
    return 0;
}
