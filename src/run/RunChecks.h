#pragma once

#include "common/PackedTexts.h"
#include "diagnostics/ErrorContext.h"

#include <QString>

// What the checks before a run read: the settings as the run would use them.
struct RunSettings
{
    QString applicationFolder;
    bool htmlHelpOutput = false;
    QString hhcLocation;
    PackedTexts inputFolders;
    QString objectFolder;
    bool perlScript = false;
    QString mustHave;
    QString mustNotHave;
};

// What the checks ask of the face that runs them: the window or the console.
class RunFace
{
public:
    virtual ~RunFace() = default;
    // HTML Help output is given up for want of a compiler; the face composes
    // its line again without it.
    virtual void dropHtmlHelp() = 0;
    // The command line as it stands now, without "Perl " in front.
    virtual QString commandLine() const = 0;
    // Asks whether to go ahead with the run.
    virtual bool confirm() = 0;
};

enum class RunOutcome { Ready, Refused, Cancelled };

struct PreparedRun
{
    RunOutcome outcome = RunOutcome::Refused;
    // The command to start, with "Perl " in front for the Perl script.
    QString command;
};

// Shows a message of the checks in a box with the critical-error icon.
void showRunMessage(const QString &text);

// The error context of a run, with its first task.
ErrorContext runErrorContext();

// Makes every check before a run, showing each message as the window does,
// and leaves the context at the task of the start when the run may go ahead.
PreparedRun prepareRun(const RunSettings &settings, RunFace &face, ErrorContext &context);
