// scrivlet-run ARGUMENT_FILE
//
// Runs the program that the argument file names, without a shell, and ends
// with its exit status. The file holds NUL-terminated entries: the working
// folder, the program and its arguments. A terminal is handed only this
// program's path and the file's path, so no terminal can re-split the
// arguments. The file is read only from a folder of the user's that no one
// else can change. A launcher's run folder is removed once read, which tells
// the launcher that the run began. When the program fails, the exit
// status stays on screen until a key is pressed, since the terminal would
// otherwise close and take any error text with it.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The launcher's private folder for one run; only such a folder is removed.
const char *const kRunFolderPrefix = "scrivlet-run-";
const char *const kHelperLinkName = "scrivlet-run";

std::string folderOf(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the user owns the file and nobody else may change it.
bool closedToOthers(int fd)
{
    struct stat info;
    return ::fstat(fd, &info) == 0 && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Opens the argument file only where the user's own folder holds it. Both
// are checked through descriptors, so a folder or file swapped in by another
// user is refused rather than run.
int openArgumentFile(const std::string &path, int &folder)
{
    folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0 || !closedToOthers(folder))
        return -1;
    const int fd = ::openat(folder, path.substr(path.rfind('/') + 1).c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || !closedToOthers(fd) || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

bool readEntries(int fd, std::vector<std::string> &entries)
{
    std::string text;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        text.append(buffer, std::size_t(got));
    }
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = text.find('\0', start)) != std::string::npos;
         start = end + 1)
        entries.push_back(text.substr(start, end - start));
    return start == text.size() && entries.size() >= 2;
}

// A file named by hand is left alone; only a launcher's run folder is cleared.
void removeRunFiles(const std::string &argumentFile, int folderFd)
{
    const std::string folder = folderOf(argumentFile);
    const std::string name = folder.substr(folder.rfind('/') + 1);
    if (name.rfind(kRunFolderPrefix, 0) != 0)
        return;
    ::unlinkat(folderFd, argumentFile.substr(argumentFile.rfind('/') + 1).c_str(), 0);
    ::unlinkat(folderFd, kHelperLinkName, 0);
    ::rmdir(folder.c_str());
}

int run(const std::vector<std::string> &entries)
{
    std::vector<char *> argv;
    for (std::size_t i = 1; i < entries.size(); ++i)
        argv.push_back(const_cast<char *>(entries[i].c_str()));
    argv.push_back(nullptr);

    // Like system(): a Ctrl+C in the window ends the program, not its watcher.
    struct sigaction ignore = {}, oldInt = {}, oldQuit = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);

    const pid_t child = ::fork();
    if (child == 0) {
        ::sigaction(SIGINT, &oldInt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
        if (!entries[0].empty() && ::chdir(entries[0].c_str()) != 0) {
            std::fprintf(stderr, "Cannot change to the folder %s: %s\n", entries[0].c_str(),
                         std::strerror(errno));
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        std::fprintf(stderr, "Cannot run %s: %s\n", argv[0], std::strerror(errno));
        ::_exit(127);
    }
    if (child < 0) {
        std::fprintf(stderr, "Cannot run %s: %s\n", argv[0], std::strerror(errno));
        return 127;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) == 0)
            return 0;
        std::printf("\n%s ended with exit status %d.\n", argv[0], WEXITSTATUS(status));
        return WEXITSTATUS(status);
    }
    const int signal = WTERMSIG(status);
    std::printf("\n%s was ended by signal %d (%s).\n", argv[0], signal, ::strsignal(signal));
    return 128 + signal;
}

void waitForKey()
{
    std::printf("Press any key to close this window.\n");
    std::fflush(stdout);
    termios saved;
    const bool terminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    char key;
    while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s ARGUMENT_FILE\n", argv[0]);
        return 2;
    }
    std::vector<std::string> entries;
    int folder = -1;
    const int file = openArgumentFile(argv[1], folder);
    int status = 127;
    bool read = false;
    if (file < 0) {
        std::fprintf(stderr,
                     "The argument file %s is not in a folder of this user's that only this "
                     "user can change; nothing was run\n",
                     argv[1]);
    } else if (!(read = readEntries(file, entries))) {
        std::fprintf(stderr, "Cannot read the argument file %s\n", argv[1]);
    }
    if (file >= 0) {
        ::close(file);
        removeRunFiles(argv[1], folder);
        if (read)
            status = run(entries);
    }
    if (folder >= 0)
        ::close(folder);
    if (status != 0)
        waitForKey();
    return status;
}
