/*
 * Turns a system error code into a failed Status that carries that code and the system's own
 * message for it.
 */
#include "platform/windows/Win32Support.h"

Status windowsError(DWORD code)
{
    wchar_t *buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    // The system's message ends in a line break, hence the trim; with no message, code 1234 gives
    // "Error 1234".
    QString description =
        length > 0 ? fromWideText(buffer, length).trimmed() : QStringLiteral("Error %1").arg(code);
    if (buffer)
        ::LocalFree(buffer);
    return Status::failed(qint32(code), description);
}

Status lastWindowsError()
{
    return windowsError(::GetLastError());
}
