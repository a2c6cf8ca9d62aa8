/*
 * Runs a callback in a forked child that has given up root for a given user, and passes the
 * callback's bytes back through a pipe. The parent reads until end of file, then waits for the
 * child. It accepts the bytes only if the child exited normally with status 0.
 */
#include "support/posix/OrdinaryUser.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

std::optional<QByteArray> runAs(const OrdinaryUser &user, const std::function<QByteArray()> &body,
                                QString *whyNot)
{
    if (::geteuid() != 0) {
        if (whyNot)
            *whyNot = QStringLiteral("acting as other users needs root; this test runs as uid %1")
                          .arg(::geteuid());
        return std::nullopt;
    }
    // The parent reads from channel[0]; the child writes to channel[1].
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(channel[0]);
        ::umask(022);
        // Groups and gid are set before the uid, because after setuid the child can no longer
        // change them. A child that is still root after this exits with status 2.
        if (::setgroups(user.groups.size(), user.groups.data()) != 0 || ::setgid(user.gid) != 0 ||
            ::setuid(user.uid) != 0 || ::geteuid() == 0)
            ::_exit(2);
        const QByteArray answer = body();
        qsizetype written = 0;
        // write may take only part of the bytes, so it loops. A failed write ends the child with
        // status 3.
        while (written < answer.size()) {
            const ssize_t step =
                ::write(channel[1], answer.constData() + written, size_t(answer.size() - written));
            if (step <= 0)
                ::_exit(3);
            written += step;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[4096];
    ssize_t got;
    // Reading ends when the child exits and closes its write end. The parent closed its own copy
    // first, or read would never see end of file.
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (whyNot)
            *whyNot = QStringLiteral("the child acting as uid %1 failed (status %2)")
                          .arg(user.uid)
                          .arg(status);
        return std::nullopt;
    }
    return answer;
}
