#include "platform/posix/TerminalRun.h"

#include "platform/Waiting.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What the report pipe carries: the terminal's failed start with its errno,
// or, from the watcher, how the terminal ended.
struct Report
{
    enum Kind : int { NotStarted, Ended } kind;
    int value;
};

// The helper removes the argument file once it has read it.
bool helperStarted(const QByteArray &argumentFile)
{
    return ::access(argumentFile.constData(), F_OK) != 0 && errno == ENOENT;
}

QString endingOf(int status)
{
    if (WIFSIGNALED(status))
        return QStringLiteral("was ended by signal %1").arg(WTERMSIG(status));
    return QStringLiteral("ended with exit status %1").arg(WEXITSTATUS(status));
}

void tell(int pipe, Report report)
{
    [[maybe_unused]] const ssize_t told = ::write(pipe, &report, sizeof report);
}

} // namespace

Status startTerminalRun(const QString &terminal, const QStringList &arguments,
                        const QString &runFolder, int patienceMilliseconds)
{
    std::vector<QByteArray> words{QFile::encodeName(terminal)};
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return Status::fromErrno(errno);
    // A watcher in a session of its own starts the terminal and tells how it
    // ended; once it goes, the terminal lives on without the configurator.
    const pid_t watcher = ::fork();
    if (watcher < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return Status::fromErrno(error);
    }
    if (watcher == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0) {
            ::execv(argv[0], argv.data());
            tell(report[1], {Report::NotStarted, errno});
            ::_exit(127);
        }
        if (child < 0) {
            tell(report[1], {Report::NotStarted, errno});
            ::_exit(0);
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        tell(report[1], {Report::Ended, status});
        ::_exit(0);
    }
    ::close(report[1]);

    const QByteArray argumentFile = QFile::encodeName(runFolder + QLatin1String("/arguments"));
    Status result = Status::failed(
        ETIMEDOUT, QStringLiteral("The terminal %1 did not start the run within %2 seconds")
                       .arg(terminal)
                       .arg(patienceMilliseconds / 1000.0));
    bool terminalEnded = false;
    const auto settled = [&] {
        if (helperStarted(argumentFile)) {
            result = Status::ok();
            return true;
        }
        pollfd ready{report[0], POLLIN, 0};
        if (terminalEnded || ::poll(&ready, 1, 0) <= 0)
            return false;
        terminalEnded = true;
        Report told{};
        if (::read(report[0], &told, sizeof told) != sizeof told)
            return false;
        if (told.kind == Report::NotStarted) {
            result = Status::failed(
                told.value, QStringLiteral("The terminal %1 could not be "
                                           "started: %2")
                                .arg(terminal, QString::fromLocal8Bit(std::strerror(told.value))));
            return true;
        }
        // Some terminals hand the command to a server and end at once, so an
        // ending without failure still waits for the helper.
        const int status = told.value;
        if ((WIFEXITED(status) && WEXITSTATUS(status) == 0) || helperStarted(argumentFile))
            return false;
        // No process of the run was ever there.
        result = Status::failed(ESRCH, QStringLiteral("The terminal %1 %2 before it started "
                                                      "the run")
                                           .arg(terminal, endingOf(status)));
        return true;
    };
    Waiting::until(settled, patienceMilliseconds,
                   QStringLiteral("Waiting for the terminal to start the run"));
    ::close(report[0]);
    ::kill(watcher, SIGKILL);
    while (::waitpid(watcher, nullptr, 0) < 0 && errno == EINTR) {
    }
    return result;
}
