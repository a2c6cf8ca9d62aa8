// The console program beside the window program: it runs configurations
// without the window. On Windows, where the console finds it first, anything
// else opens the window program.

#include "cli/ProgramArguments.h"
#include "cli/Twin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString window =
        QCoreApplication::applicationDirPath() + QStringLiteral("/scrivlet-configurator.exe");
    if (wantsConsole(argc, argv) || !QFileInfo::exists(window))
        return runWithoutWindow(arguments);
    return QProcess::startDetached(window, arguments.mid(1)) ? 0 : ExitStatus::NotStarted;
}
