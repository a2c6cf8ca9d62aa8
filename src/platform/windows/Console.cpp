#include "platform/Console.h"

#include <windows.h>

namespace {

// A console takes the text as it is; a pipe or file gets the system's code
// page, as the C runtime of a started program writes it.
void write(DWORD stream, const QString &text)
{
    const HANDLE handle = ::GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    DWORD mode = 0;
    DWORD written = 0;
    if (::GetConsoleMode(handle, &mode)) {
        ::WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()),
                        &written, nullptr);
        return;
    }
    const QByteArray bytes = text.toLocal8Bit();
    ::WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

} // namespace

void Console::writeOutput(const QString &text)
{
    write(STD_OUTPUT_HANDLE, text);
}

void Console::writeError(const QString &text)
{
    write(STD_ERROR_HANDLE, text);
}
