#include "fuzz/FuzzInput.h"
#include "platform/WindowsCommandLine.h"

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
    return 0;
}
