#pragma once

#include "platform/Status.h"

#include <QString>

#include <windows.h>

// QString holds UTF-16, the wide API's own encoding; utf16() ends in a null.
inline LPCWSTR wideText(const QString &text)
{
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

inline QString fromWideText(const wchar_t *text, qsizetype length = -1)
{
    return QString::fromWCharArray(text, length);
}

// The failure a system error code describes, in the system's own words.
Status windowsError(DWORD code);
Status lastWindowsError();
