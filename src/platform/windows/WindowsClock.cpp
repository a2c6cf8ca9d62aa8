/*
 * Formats the current date and time in the user's long formats. Each is done by asking the system
 * first for the size needed and then for the text, and either failure gives an empty string.
 */
#include "platform/windows/WindowsClock.h"

#include "platform/windows/Win32Support.h"

#include <vector>

QString WindowsClock::longDate() const
{
    // With no buffer the call returns the characters needed, the terminating null included.
    const int length = ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr,
                                         nullptr, 0, nullptr);
    if (length <= 0)
        return QString();
    std::vector<wchar_t> text(size_t(length), L'\0');
    const int written = ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr,
                                          text.data(), length, nullptr);
    // The text is read up to its terminating null.
    return written > 0 ? fromWideText(text.data()) : QString();
}

QString WindowsClock::longTime() const
{
    const int length = ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, nullptr, nullptr, nullptr, 0);
    if (length <= 0)
        return QString();
    std::vector<wchar_t> text(size_t(length), L'\0');
    const int written =
        ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, nullptr, nullptr, text.data(), length);
    return written > 0 ? fromWideText(text.data()) : QString();
}
