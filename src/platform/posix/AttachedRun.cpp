#include "platform/posix/AttachedRun.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <spawn.h>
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
    // between the start and the handler's knowing whom to tell. A signal this
    // process was told to ignore (nohup) stays ignored, by the program too.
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
    bool handled[std::size(StopSignals)] = {};
    for (std::size_t i = 0; i < std::size(StopSignals); ++i) {
        ::sigaction(StopSignals[i], nullptr, &saved[i]);
        handled[i] = saved[i].sa_handler != SIG_IGN;
        if (handled[i])
            ::sigaction(StopSignals[i], &handler, nullptr);
    }
    s_stopSignal.store(0);

    // A spawn shares the memory until the exec instead of copying this
    // process's page tables, which a fork of a Qt program pays for. The
    // program starts with the signal mask this process had, and exec gives it
    // default handling of every signal handled here.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    ::posix_spawnattr_setsigmask(&attributes, &before);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = -1;
    const int spawnError =
        ::posix_spawn(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (spawnError == 0)
        s_child.store(child);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);

    FinishedRun run;
    if (spawnError != 0) {
        run.status = Status::fromErrno(spawnError);
    } else {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        run.exitCode = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    }
    s_child.store(0);
    for (std::size_t i = 0; i < std::size(StopSignals); ++i) {
        if (handled[i])
            ::sigaction(StopSignals[i], &saved[i], nullptr);
    }
    run.interrupted = s_stopSignal.load() != 0;
    if (run.interrupted && spawnError == 0 && run.exitCode == 0)
        run.exitCode = 128 + s_stopSignal.load();
    return run;
}
