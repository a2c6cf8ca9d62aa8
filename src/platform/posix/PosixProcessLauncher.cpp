#include "platform/posix/PosixProcessLauncher.h"

#include "platform/CommandLineLimits.h"
#include "platform/PathMapping.h"
#include "platform/WindowsCommandLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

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

const QLatin1String helperName("scrivlet-run");
const QLatin1String argumentFileName("arguments");

bool isPlainWord(const QString &word)
{
    for (const QChar c : word) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) &&
            !QStringLiteral("/._+,:@%=-").contains(c))
            return false;
    }
    return !word.isEmpty();
}

QString plainTemporaryFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPlainWord(runtime) && QFileInfo(runtime).isDir())
        return runtime;
    const QString temporary = QDir::tempPath();
    return isPlainWord(temporary) ? temporary : QStringLiteral("/tmp");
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
    return CommandLineLimits::checkPosixArguments(splitWindowsCommandLine(commandLine),
                                                  longestArgument());
}

// The limit is in bytes, and no character takes less than one.
qsizetype PosixProcessLauncher::longestArgument() const
{
    return CommandLineLimits::posixArgument(qsizetype(::sysconf(_SC_PAGESIZE)));
}

Result<QString> PosixProcessLauncher::prepareRun(const QString &helper,
                                                 const QStringList &arguments,
                                                 const QString &workingFolder)
{
    QByteArray entries;
    for (const QString &entry : QStringList{workingFolder} + arguments) {
        // The C library cannot pass a NUL, and the file uses it as separator.
        if (entry.contains(QChar(0)))
            return {QString(), Status::fromErrno(EINVAL)};
        entries += QFile::encodeName(entry) + '\0';
    }
    QTemporaryDir folder(plainTemporaryFolder() + QLatin1String("/scrivlet-run-XXXXXX"));
    if (!folder.isValid())
        return {QString(), Status::failed(EACCES, folder.errorString())};
    QFile file(folder.filePath(argumentFileName));
    if (!QFile::link(helper, folder.filePath(helperName)) ||
        !file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(entries) != entries.size() || !file.flush())
        return {QString(), Status::failed(EIO, file.errorString())};
    folder.setAutoRemove(false);
    return {folder.path(), Status::ok()};
}

QStringList PosixProcessLauncher::terminalArguments(const QString &runFolder)
{
    return {QStringLiteral("-e"), runFolder + QLatin1Char('/') + helperName,
            runFolder + QLatin1Char('/') + argumentFileName};
}

QString PosixProcessLauncher::terminal() const
{
    return hasDesktop() ? QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"))
                        : QString();
}

QString PosixProcessLauncher::helper() const
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + helperName;
    return QFileInfo(path).isExecutable() ? path : QString();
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

    // A console program gets a window of its own where the desktop can give
    // one. Without the helper it runs windowless rather than hand the terminal
    // words that it might re-split.
    const QString console = terminal();
    const QString runner = console.isEmpty() ? QString() : helper();
    if (runner.isEmpty()) {
        return QProcess::startDetached(program, arguments)
                   ? Status::ok()
                   : Status::failed(ENOEXEC, QStringLiteral("The program could not be started"));
    }
    const Result<QString> run =
        prepareRun(runner, QStringList{program} + arguments, QDir::currentPath());
    if (!run.isOk())
        return run.status;
    if (QProcess::startDetached(console, terminalArguments(run.value)))
        return Status::ok();
    QDir(run.value).removeRecursively();
    return Status::failed(ENOEXEC, QStringLiteral("The program could not be started"));
}
