/*
 * Reads the command line in two passes. wantsConsole looks at the raw argv for a console option
 * before any Qt application exists, so the caller can choose QCoreApplication or QApplication.
 * readProgramArguments then parses the arguments with QCommandLineParser into one action, its
 * files and, for a mistake, the text to print. Help and version outrank the run actions, and an
 * action given with the wrong number of files becomes Mistaken.
 */
#include "cli/ProgramArguments.h"

#include <QCommandLineParser>

#include <cstring>

namespace {

// Each entry must equal a whole argument, so "--run=x" or an unknown option matches none, and such
// a command line goes the window's way.
const char *const ConsoleOptions[] = {"--run", "--check", "--print",   "--list", "--help",
                                      "-h",    "-?",      "--version", "-v"};

} // namespace

bool wantsConsole(int argc, const char *const *argv)
{
    // Starts at 1 to skip the program's own path.
    for (int index = 1; index < argc; ++index) {
        for (const char *option : ConsoleOptions) {
            if (std::strcmp(argv[index], option) == 0)
                return true;
        }
    }
    return false;
}

ProgramArguments readProgramArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption run(QStringLiteral("run"));
    const QCommandLineOption check(QStringLiteral("check"));
    const QCommandLineOption print(QStringLiteral("print"));
    const QCommandLineOption list(QStringLiteral("list"));
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({run, check, print, list, help, version});

    ProgramArguments result;
    // Parsing fails on an option not added above, such as "--frobnicate", and the parser's error
    // text becomes the mistake.
    if (!parser.parse(arguments)) {
        result.action = ProgramArguments::Action::Mistaken;
        result.mistake = parser.errorText();
        return result;
    }
    result.files = parser.positionalArguments();
    // Help is checked before version, and both before the actions, so "--run --help f" shows the
    // help.
    if (parser.isSet(help)) {
        result.action = ProgramArguments::Action::Help;
        return result;
    }
    if (parser.isSet(version)) {
        result.action = ProgramArguments::Action::Version;
        return result;
    }

    const std::pair<const QCommandLineOption *, ProgramArguments::Action> actions[] = {
        {&run, ProgramArguments::Action::Run},
        {&check, ProgramArguments::Action::Check},
        {&print, ProgramArguments::Action::Print},
        {&list, ProgramArguments::Action::List}};
    QStringList given;
    // Repeating one option, as in "--run --run f", sets it once and counts once; each distinct
    // action adds its own name, such as "--run".
    for (const auto &[option, action] : actions) {
        if (parser.isSet(*option)) {
            given << QLatin1String("--") + option->names().constFirst();
            result.action = action;
        }
    }
    // With no action option, the action stays Window and the files are kept as named, however many
    // there are.
    if (given.isEmpty())
        return result;
    if (given.size() > 1) {
        result.action = ProgramArguments::Action::Mistaken;
        // For example, "--run --list f" gives "Give one of --run, --check, --print and --list, not
        // --run and --list."
        result.mistake = QStringLiteral("Give one of --run, --check, --print and --list, not %1.")
                             .arg(given.join(QLatin1String(" and ")));
    } else if (result.files.isEmpty()) {
        result.action = ProgramArguments::Action::Mistaken;
        result.mistake = QStringLiteral("%1 needs a configuration file.").arg(given.constFirst());
    } else if (result.files.size() > 1) {
        // Running only one of them would leave the others' runs undone unseen.
        result.action = ProgramArguments::Action::Mistaken;
        // For example, "--check a b" gives "--check takes one configuration file, but 2 were
        // given: a, b."
        result.mistake = QStringLiteral("%1 takes one configuration file, but %2 were given: %3.")
                             .arg(given.constFirst())
                             .arg(result.files.size())
                             .arg(result.files.join(QLatin1String(", ")));
    }
    return result;
}

QString helpText()
{
    // The exit numbers listed here match the ExitStatus constants in the header.
    return QStringLiteral(
        "Usage: scrivlet-configurator [file]\n"
        "       scrivlet-configurator --run | --check | --print | --list file\n"
        "\n"
        "Sets up, runs and checks the Scrivlet documentation generator. With a\n"
        "configuration file alone, or none, the window opens with it loaded.\n"
        "These run without the window, and without a display:\n"
        "\n"
        "  --run file     Read the file as File > Load does, make the checks of\n"
        "                 \"Run This Task\", run the Scrivlet on this console and\n"
        "                 print the two status lines of its run log.\n"
        "  --check file   Read the file and make the checks; start nothing.\n"
        "  --print file   Read the file, make the checks and print the command\n"
        "                 line that --run would start.\n"
        "  --list file    Read the file and list the files a run would document,\n"
        "                 one a line; the counts go to standard error.\n"
        "  -h, --help     Show this help.\n"
        "  -v, --version  Show the version.\n"
        "\n"
        "Each message that the window would show in a box is written to standard\n"
        "error, every line after \"scrivlet-configurator: \", and to GUI.log.\n"
        "Ctrl+C, or the end of the session or job, stops the Scrivlet too.\n"
        "\n"
        "Exit status of --run, --check, --print and --list:\n"
        "  0      the run completed (--run), or the checks passed\n"
        "  64     the command line was not understood\n"
        "  65     a check refused the run (--list: a path pattern that is not a\n"
        "         regular expression)\n"
        "  66     the configuration file could not be read\n"
        "  69     the Scrivlet could not be started\n"
        "  70     the Scrivlet ended with status 0, but it wrote no run log, or\n"
        "         its run log does not say that documentation completed\n"
        "  128+N  the run was stopped by signal N, as 130 for Ctrl+C (POSIX)\n"
        "  other  the Scrivlet's own exit status, passed on\n");
}

QString versionText()
{
    // SCRIVLET_VERSION must expand to a string literal, since it is joined to the literals around
    // it at compile time.
    return QStringLiteral("scrivlet-configurator " SCRIVLET_VERSION "\n");
}
