#include "platform/posix/PosixProcessLauncher.h"

#include "platform/CommandLineLimits.h"
#include "platform/PathMapping.h"
#include "platform/WindowsCommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <unistd.h>

namespace {

bool hasDesktop()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

QString PosixProcessLauncher::resolveProgram(const QString &program)
{
    const QString native = nativePath(program);
    if (native.contains(QLatin1Char('/')))
        return native;
    const QString exact = QStandardPaths::findExecutable(native);
    if (!exact.isEmpty())
        return exact;
    const QStringList folders =
        qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Executable);
        for (const QString &name : names) {
            if (name.compare(native, Qt::CaseInsensitive) == 0)
                return folder + QLatin1Char('/') + name;
        }
    }
    return QString();
}

Status PosixProcessLauncher::checkLength(const QString &commandLine) const
{
    return CommandLineLimits::checkPosixArguments(
        splitWindowsCommandLine(commandLine),
        CommandLineLimits::posixArgument(qsizetype(::sysconf(_SC_PAGESIZE))));
}

Status PosixProcessLauncher::start(const QString &commandLine)
{
    QStringList arguments = splitWindowsCommandLine(commandLine);
    if (arguments.isEmpty())
        return Status::fromErrno(ENOENT);
    const QString program = resolveProgram(arguments.takeFirst());
    arguments = nativeFileArguments(arguments);
    if (program.isEmpty() || !QFileInfo(program).isFile())
        return Status::fromErrno(ENOENT);
    if (!QFileInfo(program).isExecutable())
        return Status::fromErrno(EACCES);

    // A console program gets a window of its own where the desktop can give one.
    const QString terminal =
        hasDesktop() ? QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"))
                     : QString();
    bool started = false;
    if (!terminal.isEmpty())
        started = QProcess::startDetached(terminal,
                                          QStringList{QStringLiteral("-e"), program} + arguments);
    else
        started = QProcess::startDetached(program, arguments);
    return started ? Status::ok()
                   : Status::failed(ENOEXEC, QStringLiteral("The program could not be started"));
}
