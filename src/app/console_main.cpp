// The console program beside the window program on Windows. A window program
// writes to no console and is not waited for by one, so a run from a console,
// a script or a job goes through this one; anything else opens the window.

#include "cli/ProgramArguments.h"
#include "cli/Twin.h"

#include <QCoreApplication>
#include <QProcess>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (wantsConsole(argc, argv))
        return runWithoutWindow(arguments);
    const QString window =
        QCoreApplication::applicationDirPath() + QStringLiteral("/scrivlet-configurator.exe");
    return QProcess::startDetached(window, arguments.mid(1)) ? 0 : ExitStatus::NotStarted;
}
