#include "ui/main/ProgramStart.h"

#include "platform/DesktopFont.h"
#include "ui/help/ProgramIcon.h"
#include "ui/main/Form1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

int runConfigurator(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("scrivlet-configurator"));
    QApplication::setApplicationVersion(QStringLiteral(SCRIVLET_VERSION));
    QApplication::setWindowIcon(ProgramIcon::icon());
    // Lets desktop shells match the windows to the installed launcher entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("scrivlet-configurator"));
    useDesktopFont();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sets up, runs and checks the Scrivlet documentation generator."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A configuration file (.bat) to load at start."),
                                 QStringLiteral("[file]"));
    // Answers --help, --version and unknown options, and ends the program.
    parser.process(application);

    Form1 window;
    window.show();
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty()) {
        // Named relative to where the program was started; loaded once the
        // window is up, so its reports stand over it.
        const QString path = QDir::current().absoluteFilePath(files.constFirst());
        QMetaObject::invokeMethod(
            &window, [&window, path] { window.openConfiguration(path); }, Qt::QueuedConnection);
    }
    return application.exec();
}
