#include "platform/posix/PosixProcessLauncher.h"

#include "platform/CommandLineLimits.h"
#include "platform/PathMapping.h"
#include "platform/WindowsCommandLine.h"
#include "platform/posix/AttachedRun.h"
#include "platform/posix/PrivateFolder.h"
#include "platform/posix/TerminalRun.h"
#include "platform/posix/Terminals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <unistd.h>

namespace {

bool hasDesktop()
{
    // Read as a property, so that a program without windows need not load Qt's GUI library.
    const QCoreApplication *application = QCoreApplication::instance();
    const QString platform =
        application ? application->property("platformName").toString() : QString();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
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

// The C library cannot pass a NUL, and the run folder's file uses it as
// separator; a program would get a shortened value.
bool holdsNul(const QStringList &words)
{
    for (const QString &word : words) {
        if (word.contains(QChar(0)))
            return true;
    }
    return false;
}

Status nulRefusal()
{
    return Status::failed(EINVAL, QStringLiteral("The command line holds a NUL character, which "
                                                 "no program can be given"));
}

// Where a run folder is made: a folder in which nobody else can rename,
// remove or plant an entry, so that the folder a terminal is told of stays
// the one made. The user's runtime folder first, then a private one of the
// program's; a sticky temporary folder only where neither has a plain name.
Result<QString> runFolderParent()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPlainWord(runtime) && onlyUserCanChange(runtime))
        return {runtime, Status::ok()};
    const QString own = privateFolderPath(QStringLiteral("runs"));
    if (openPrivateFolder(QStringLiteral("runs")).isOk() && isPlainWord(own) &&
        onlyUserCanChange(own))
        return {own, Status::ok()};
    for (const QString &temporary : {QDir::tempPath(), QStringLiteral("/tmp")}) {
        if (isPlainWord(temporary) && onlyUserCanChange(temporary))
            return {temporary, Status::ok()};
    }
    return {QString(), Status::failed(EACCES, QStringLiteral("There is no folder for the run "
                                                             "that only this user can change"))};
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
    QStringList arguments = splitWindowsCommandLine(commandLine);
    const Status each = CommandLineLimits::checkPosixArguments(arguments, longestArgument());
    if (!each.isOk())
        return each;
    // The program is started by the path it is found at ("Perl" as
    // "/usr/bin/perl"); mapping the other words only ever shortens them.
    if (!arguments.isEmpty()) {
        const QString program = resolveProgram(arguments.first());
        if (!program.isEmpty())
            arguments.first() = program;
    }
    QList<QByteArray> environment;
    for (char **variable = environ; *variable; ++variable)
        environment << QByteArray(*variable);
    return CommandLineLimits::checkPosixTotal(arguments, environment,
                                              qsizetype(::sysconf(_SC_ARG_MAX)));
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
    const QStringList all = QStringList{workingFolder} + arguments;
    if (holdsNul(all))
        return {QString(), nulRefusal()};
    QByteArray entries;
    for (const QString &entry : all)
        entries += QFile::encodeName(entry) + '\0';
    const Result<QString> parent = runFolderParent();
    if (!parent.isOk())
        return parent;
    QTemporaryDir folder(parent.value + QLatin1String("/scrivlet-run-XXXXXX"));
    if (!folder.isValid())
        return {QString(), Status::failed(EACCES, folder.errorString())};
    QFile file(folder.filePath(argumentFileName));
    if (!QFile::link(helper, folder.filePath(helperName)) ||
        !file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(entries) != entries.size() || !file.flush())
        return {QString(), Status::failed(EIO, file.errorString())};
    folder.setAutoRemove(false);
    return {folder.path(), Status::ok()};
}

QStringList PosixProcessLauncher::terminalArguments(const QString &runFolder,
                                                    const QString &terminal)
{
    return Terminals::commandArguments(terminal, {runFolder + QLatin1Char('/') + helperName,
                                                  runFolder + QLatin1Char('/') + argumentFileName});
}

QString PosixProcessLauncher::terminal() const
{
    return hasDesktop() ? Terminals::find() : QString();
}

QString PosixProcessLauncher::helper() const
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + helperName;
    return QFileInfo(path).isExecutable() ? path : QString();
}

Result<QStringList> PosixProcessLauncher::programAndArguments(const QString &commandLine) const
{
    QStringList arguments = splitWindowsCommandLine(commandLine);
    if (arguments.isEmpty())
        return {{}, Status::fromErrno(ENOENT)};
    if (holdsNul(arguments))
        return {{}, nulRefusal()};
    const Status fits = checkLength(commandLine);
    if (!fits.isOk())
        return {{}, fits};
    const QString program = resolveProgram(arguments.takeFirst());
    arguments = nativeFileArguments(arguments);
    if (program.isEmpty() || !QFileInfo(program).isFile())
        return {{}, Status::fromErrno(ENOENT)};
    if (!QFileInfo(program).isExecutable())
        return {{}, Status::fromErrno(EACCES)};
    return {QStringList{program} + arguments, Status::ok()};
}

FinishedRun PosixProcessLauncher::runAttached(const QString &commandLine)
{
    const Result<QStringList> words = programAndArguments(commandLine);
    if (!words.isOk())
        return {words.status};
    return runAndWait(words.value);
}

Status PosixProcessLauncher::start(const QString &commandLine)
{
    Result<QStringList> words = programAndArguments(commandLine);
    if (!words.isOk())
        return words.status;
    QStringList arguments = std::move(words.value);
    const QString program = arguments.takeFirst();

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
    const Status started = startTerminalRun(console, terminalArguments(run.value, console),
                                            run.value, runStartPatience());
    if (!started.isOk())
        QDir(run.value).removeRecursively();
    return started;
}
