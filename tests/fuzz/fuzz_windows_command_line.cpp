#include "fuzz/FuzzInput.h"
#include "platform/WindowsCommandLine.h"
#include "support/CommandLineOracle.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = fuzzText(data, size);
    const QStringList arguments = splitWindowsCommandLine(line);
    // Splitting never invents text: every argument is made of the line's characters.
    qsizetype total = 0;
    for (const QString &argument : arguments)
        total += argument.size();
    if (total > line.size())
        std::abort();

    // The same bytes as settings: the composed line reaches the Scrivlet value
    // for value, and survives saving and loading.
    // Hand edits between the values change none of them.
    const QByteArrayView bytes(data, qsizetype(size));
    for (const QString &failure :
         {CommandLineOracle::failure(CommandLineOracle::settingsFrom(bytes)),
          CommandLineOracle::handEditFailure(bytes)}) {
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "%s\n", failure.toUtf8().constData());
            std::abort();
        }
    }
    return 0;
}
