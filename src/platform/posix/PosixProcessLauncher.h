#pragma once

#include "platform/ProcessLauncher.h"

#include <QStringList>

class PosixProcessLauncher : public ProcessLauncher
{
public:
    Status start(const QString &commandLine) override;
    FinishedRun runAttached(const QString &commandLine) override;
    Status checkLength(const QString &commandLine) const override;
    qsizetype longestArgument() const override;

    // The program as the search path knows it; a name not found exactly is
    // looked up ignoring case, as Windows would find it.
    static QString resolveProgram(const QString &program);

    // Makes a private run folder for the helper program: a link to the helper
    // and the file of the arguments it runs. Returns the folder.
    static Result<QString> prepareRun(const QString &helper, const QStringList &arguments,
                                      const QString &workingFolder);
    // What a terminal is handed to run a prepared folder, in the argument
    // form that terminal takes. Some terminals re-split the words after -e by
    // shell rules, so each word holds nothing a shell would split or expand.
    static QStringList
    terminalArguments(const QString &runFolder,
                      const QString &terminal = QStringLiteral("x-terminal-emulator"));

protected:
    // The program found and the arguments in the system's path form, or why
    // the line cannot be started.
    Result<QStringList> programAndArguments(const QString &commandLine) const;

    // Seams for tests: the terminal a console program runs in (none without a
    // desktop) and the helper program beside the configurator.
    virtual QString terminal() const;
    virtual QString helper() const;
    // How long a terminal has to start the helper before the run counts as failed.
    virtual int runStartPatience() const { return 10000; }
};
