// scrivlet-run ARGUMENT_FILE
//
// Runs the program that the argument file names, without a shell, and ends
// with its exit status. The file holds NUL-terminated entries: the working
// folder, the program and its arguments. A terminal is handed only this
// program's path and the file's path, so no terminal can re-split the
// arguments. A launcher's run folder is removed once read. When the program fails, the exit
// status stays on screen until a key is pressed, since the terminal would
// otherwise close and take any error text with it.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The launcher's private folder for one run; only such a folder is removed.
const char *const kRunFolderPrefix = "scrivlet-run-";
const char *const kHelperLinkName = "scrivlet-run";

bool readEntries(const std::string &path, std::vector<std::string> &entries)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = text.find('\0', start)) != std::string::npos;
         start = end + 1)
        entries.push_back(text.substr(start, end - start));
    return start == text.size() && entries.size() >= 2;
}

// A file named by hand is left alone; only a launcher's run folder is cleared.
void removeRunFiles(const std::string &argumentFile)
{
    const std::string::size_type slash = argumentFile.rfind('/');
    if (slash == std::string::npos)
        return;
    const std::string folder = argumentFile.substr(0, slash);
    const std::string name = folder.substr(folder.rfind('/') + 1);
    if (name.rfind(kRunFolderPrefix, 0) != 0)
        return;
    ::unlink(argumentFile.c_str());
    ::unlink((folder + '/' + kHelperLinkName).c_str());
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
    const bool read = readEntries(argv[1], entries);
    removeRunFiles(argv[1]);
    int status = 127;
    if (read)
        status = run(entries);
    else
        std::fprintf(stderr, "Cannot read the argument file %s\n", argv[1]);
    if (status != 0)
        waitForKey();
    return status;
}
