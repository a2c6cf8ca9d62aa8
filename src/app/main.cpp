#include "cli/ProgramArguments.h"
#include "cli/Twin.h"
#include "ui/main/ProgramStart.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // What needs no window is done without a window system, so that it
    // works over ssh, in a package build or a CI job.
    if (wantsConsole(argc, argv)) {
        QCoreApplication application(argc, argv);
        return runWithoutWindow(QCoreApplication::arguments());
    }
    QApplication application(argc, argv);
    return runConfigurator(application);
}
