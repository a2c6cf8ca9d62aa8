#include "platform/windows/WindowsProcessLauncher.h"

#include "platform/CommandLineLimits.h"
#include "platform/WindowsCommandLine.h"
#include "platform/windows/Win32Support.h"

#include <atomic>
#include <vector>

namespace {

QString systemFolder(UINT (*get)(LPWSTR, UINT))
{
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = get(folder, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH ? fromWideText(folder, length) : QString();
}

// Where a bare program name is looked for: the system's folders, then PATH's.
// Never the current folder, where anyone who can write it (an unpacked
// download, a shared folder) could leave a "Perl.exe" to be run instead; nor a
// relative entry of PATH, which is the current folder again.
QString searchFolders()
{
    QStringList folders = {systemFolder(::GetSystemDirectoryW),
                           systemFolder(::GetWindowsDirectoryW)};
    const DWORD length = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::vector<wchar_t> path(length + 1, L'\0');
    if (length > 0 && ::GetEnvironmentVariableW(L"PATH", path.data(), length) < length)
        for (QString folder : fromWideText(path.data()).split(QLatin1Char(';'))) {
            folder.remove(QLatin1Char('"'));
            const bool absolute =
                folder.startsWith(QLatin1String("\\\\")) ||
                (folder.size() >= 3 && folder.at(1) == QLatin1Char(':') &&
                 (folder.at(2) == QLatin1Char('\\') || folder.at(2) == QLatin1Char('/')));
            if (absolute)
                folders << folder;
        }
    folders.removeAll(QString());
    return folders.join(QLatin1Char(';'));
}

bool isBareName(const QString &name)
{
    return !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char(':'));
}

} // namespace

QString WindowsProcessLauncher::resolveProgram(const QString &commandLine)
{
    const QStringList words = splitWindowsCommandLine(commandLine);
    if (words.isEmpty() || words.first().isEmpty())
        return QString();
    const QString &name = words.first();
    // A path names its program outright.
    const bool bare = isBareName(name);
    const QString folders = bare ? searchFolders() : QString();
    if (bare && folders.isEmpty())
        return QString();
    const wchar_t *within = bare ? wideText(folders) : nullptr;
    std::vector<wchar_t> found(MAX_PATH, L'\0');
    DWORD length =
        ::SearchPathW(within, wideText(name), L".exe", DWORD(found.size()), found.data(), nullptr);
    if (length >= found.size()) {
        found.assign(length, L'\0');
        length = ::SearchPathW(within, wideText(name), L".exe", DWORD(found.size()), found.data(),
                               nullptr);
    }
    if (length == 0 || length >= found.size())
        return QString();
    const DWORD attributes = ::GetFileAttributesW(found.data());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return QString();
    return fromWideText(found.data(), length);
}

Status WindowsProcessLauncher::checkLength(const QString &commandLine) const
{
    return CommandLineLimits::checkWindowsLine(commandLine);
}

// The limit is on the whole line, so on each argument too.
qsizetype WindowsProcessLauncher::longestArgument() const
{
    return CommandLineLimits::WindowsLine;
}

Status WindowsProcessLauncher::start(const QString &commandLine)
{
    const Status length = checkLength(commandLine);
    if (!length.isOk())
        return length;
    // The program is the one the started C runtime will see as its first
    // argument. Left to itself, the system would try each space of an
    // unquoted path in turn and could start "C:\Program.exe" instead.
    const QString program = resolveProgram(commandLine);
    if (program.isEmpty())
        return windowsError(ERROR_FILE_NOT_FOUND);

    // The line goes whole, as it stands: the program's own runtime splits it.
    std::vector<wchar_t> line(size_t(commandLine.size()) + 1, L'\0');
    commandLine.toWCharArray(line.data());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(wideText(program), line.data(), nullptr, nullptr, FALSE,
                          CREATE_NEW_CONSOLE | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr,
                          &startup, &process))
        return lastWindowsError();
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return Status::ok();
}

namespace {

// Set once this program is told to stop. The run shares the console, which
// hands Ctrl+C and Ctrl+Break to it as well; closing the console or ending
// the session is passed on by ending the run's job.
std::atomic<bool> s_stopped{false};
std::atomic<HANDLE> s_runJob{nullptr};

BOOL WINAPI stopRun(DWORD event)
{
    s_stopped.store(true);
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        if (HANDLE job = s_runJob.load())
            ::TerminateJobObject(job, ERROR_PROCESS_ABORTED);
    }
    return TRUE;
}

} // namespace

FinishedRun WindowsProcessLauncher::runAttached(const QString &commandLine)
{
    const Status length = checkLength(commandLine);
    if (!length.isOk())
        return {length};
    const QString program = resolveProgram(commandLine);
    if (program.isEmpty())
        return {windowsError(ERROR_FILE_NOT_FOUND)};

    // The run goes when this program goes, however it goes.
    HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return {lastWindowsError()};
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);

    std::vector<wchar_t> line(size_t(commandLine.size()) + 1, L'\0');
    commandLine.toWCharArray(line.data());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    s_stopped.store(false);
    ::SetConsoleCtrlHandler(stopRun, TRUE);
    if (!::CreateProcessW(wideText(program), line.data(), nullptr, nullptr, TRUE,
                          CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup,
                          &process)) {
        const Status failed = lastWindowsError();
        ::SetConsoleCtrlHandler(stopRun, FALSE);
        ::CloseHandle(job);
        return {failed};
    }
    ::AssignProcessToJobObject(job, process.hProcess);
    s_runJob.store(job);
    ::ResumeThread(process.hThread);
    ::CloseHandle(process.hThread);

    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hProcess);
    s_runJob.store(nullptr);
    ::CloseHandle(job);
    ::SetConsoleCtrlHandler(stopRun, FALSE);

    FinishedRun run;
    run.exitCode = int(exitCode);
    run.interrupted = s_stopped.load();
    return run;
}
