#include "platform/DesktopFont.h"
#include "ui/help/ProgramIcon.h"
#include "ui/main/Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    useDesktopFont();
    QApplication::setWindowIcon(ProgramIcon::icon());
    // Lets desktop shells match the windows to the installed launcher entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("scrivlet-configurator"));
    Form1 window;
    window.show();
    return application.exec();
}
