#pragma once

#include <QStringList>

// What the program's command line asks for.
struct ProgramArguments
{
    enum class Action { Window, Run, Check, Print, List, Help, Version, Mistaken };

    Action action = Action::Window;
    // The configuration files named: at most one for an action without the window.
    QStringList files;
    // What was not understood, for Mistaken.
    QString mistake;
};

// Whether the command line asks for something done without the window, so
// that no window system need be there: a run, a check, the help or the version.
bool wantsConsole(int argc, const char *const *argv);

ProgramArguments readProgramArguments(const QStringList &arguments);

QString helpText();
QString versionText();

// The exit statuses of a run without the window, apart from the Scrivlet's own.
namespace ExitStatus {
constexpr int Completed = 0;
constexpr int Mistaken = 64;
constexpr int Refused = 65;
constexpr int Unreadable = 66;
constexpr int NotStarted = 69;
constexpr int NotCompleted = 70;
} // namespace ExitStatus
