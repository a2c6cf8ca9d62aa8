/*
 * Sets the application's name, version, icon and desktop file name, then reads the arguments. A
 * mistaken command line ends the start with exit code 1. Otherwise the main window is shown and
 * the event loop runs, with the first named file loaded once the loop starts.
 */
#include "ui/main/ProgramStart.h"

#include "cli/ConsoleMessageBoxes.h"
#include "cli/ProgramArguments.h"
#include "platform/Console.h"
#include "platform/DesktopFont.h"
#include "ui/help/ProgramIcon.h"
#include "ui/main/Form1.h"

#include <QApplication>
#include <QDir>

int runConfigurator(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("scrivlet-configurator"));
    QApplication::setApplicationVersion(QStringLiteral(SCRIVLET_VERSION));
    QApplication::setWindowIcon(ProgramIcon::icon());
    // Lets desktop shells match the windows to the installed launcher entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("scrivlet-configurator"));
    useDesktopFont();

    const ProgramArguments given = readProgramArguments(QApplication::arguments());
    if (given.action == ProgramArguments::Action::Mistaken) {
        Console::writeError(consoleMessage(given.mistake) +
                            consoleMessage(QStringLiteral("Try --help for the options.")));
        return 1;
    }
    const QStringList &files = given.files;
    // Only the first file is loaded. The others are named on the error stream, but the start goes
    // on.
    if (files.size() > 1)
        Console::writeError(consoleMessage(
            QStringLiteral("The window loads one configuration file: %1. Not loaded: %2.")
                .arg(files.constFirst(), files.mid(1).join(QLatin1String(", ")))));

    Form1 window;
    window.show();
    if (!files.isEmpty()) {
        // Named relative to where the program was started; loaded once the
        // window is up, so its reports stand over it.
        const QString path = QDir::current().absoluteFilePath(files.constFirst());
        // Being queued, the call runs only after exec starts the event loop. window lives until
        // exec returns, so the captured reference outlasts the call.
        QMetaObject::invokeMethod(
            &window, [&window, path] { window.openConfiguration(path); }, Qt::QueuedConnection);
    }
    return application.exec();
}
