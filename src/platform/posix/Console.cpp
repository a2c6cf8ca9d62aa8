/*
 * Writes text to standard output or standard error in the local 8-bit encoding, flushing after
 * each write so that it shows at once.
 */
#include "platform/Console.h"

#include <cstdio>

namespace {

void write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void Console::writeOutput(const QString &text)
{
    write(stdout, text);
}

void Console::writeError(const QString &text)
{
    write(stderr, text);
}
