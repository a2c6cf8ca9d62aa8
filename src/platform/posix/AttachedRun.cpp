#include "platform/posix/AttachedRun.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<pid_t> s_child{0};
std::atomic<int> s_stopSignal{0};

void passOn(int signal)
{
    s_stopSignal.store(signal);
    const pid_t child = s_child.load();
    if (child > 0)
        ::kill(child, signal);
}

} // namespace

FinishedRun runAndWait(const QStringList &words)
{
    std::vector<QByteArray> encoded;
    for (const QString &word : words)
        encoded.push_back(QFile::encodeName(word));
    std::vector<char *> argv;
    for (QByteArray &word : encoded)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The signals wait until the child is known, so none of them is lost
    // between the start and the handler's knowing whom to tell.
    sigset_t stops;
    sigset_t before;
    sigemptyset(&stops);
    for (const int signal : StopSignals)
        sigaddset(&stops, signal);
    ::sigprocmask(SIG_BLOCK, &stops, &before);
    struct sigaction handler = {};
    handler.sa_handler = passOn;
    sigemptyset(&handler.sa_mask);
    struct sigaction saved[std::size(StopSignals)];
    for (std::size_t i = 0; i < std::size(StopSignals); ++i)
        ::sigaction(StopSignals[i], &handler, &saved[i]);
    s_stopSignal.store(0);

    const pid_t child = ::fork();
    if (child == 0) {
        for (std::size_t i = 0; i < std::size(StopSignals); ++i)
            ::sigaction(StopSignals[i], &saved[i], nullptr);
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    const int forkError = errno;
    s_child.store(child);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);

    FinishedRun run;
    if (child < 0) {
        run.status = Status::fromErrno(forkError);
    } else {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        run.exitCode = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    }
    s_child.store(0);
    for (std::size_t i = 0; i < std::size(StopSignals); ++i)
        ::sigaction(StopSignals[i], &saved[i], nullptr);
    run.interrupted = s_stopSignal.load() != 0;
    if (run.interrupted && child > 0 && run.exitCode == 0)
        run.exitCode = 128 + s_stopSignal.load();
    return run;
}
