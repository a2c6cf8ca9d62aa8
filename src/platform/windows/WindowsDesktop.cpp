/*
 * Opens addresses and folders with their associated program, and shows compiled help through the
 * system's help control. The help library is loaded on first use, kept in m_helpLibrary for later
 * calls and freed only by the destructor.
 */
#include "platform/windows/WindowsDesktop.h"

#include "platform/windows/LongPaths.h"

#include "platform/windows/Win32Support.h"

#include <htmlhelp.h>
#include <shellapi.h>

namespace {

using HtmlHelpFunction = HWND(WINAPI *)(HWND, LPCWSTR, UINT, DWORD_PTR);

} // namespace

WindowsDesktop::~WindowsDesktop()
{
    if (m_helpLibrary)
        ::FreeLibrary(m_helpLibrary);
}

Status WindowsDesktop::open(const QString &addressOrFolder)
{
    ::SetLastError(ERROR_SUCCESS);
    // ShellExecuteW returns a value above 32 on success and an error code otherwise; the last
    // error is cleared first, so a stale one is never reported instead.
    const auto result = reinterpret_cast<INT_PTR>(::ShellExecuteW(
        nullptr, L"open", wideText(addressOrFolder), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32)
        return Status::ok();
    const DWORD error = ::GetLastError();
    return windowsError(error != ERROR_SUCCESS ? error : DWORD(result));
}

Status WindowsDesktop::showHelp(const QString &helpFile)
{
    // The file is checked first, so a missing one reports the system's own error before any
    // library is loaded.
    const DWORD attributes = ::GetFileAttributesW(SystemPath(helpFile).wide());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return lastWindowsError();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return windowsError(ERROR_FILE_NOT_FOUND);
    // From the system folder only, so a planted copy beside the program or in
    // the current folder is never loaded.
    if (!m_helpLibrary)
        m_helpLibrary = ::LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!m_helpLibrary)
        return lastWindowsError();
    // Through a plain function pointer type, which may stand for any other.
    const auto htmlHelp = reinterpret_cast<HtmlHelpFunction>(
        reinterpret_cast<void (*)()>(::GetProcAddress(m_helpLibrary, "HtmlHelpW")));
    if (!htmlHelp)
        return lastWindowsError();
    // HtmlHelpW returns null when no window was shown.
    if (!htmlHelp(nullptr, wideText(helpFile), HH_DISPLAY_TOPIC, 0))
        return Status::failed(ERROR_FILE_NOT_FOUND,
                              QStringLiteral("The help file could not be shown"));
    return Status::ok();
}
