// The window and the run without it read a configuration file into the same
// command line: seeded random files, loaded both ways, compose alike.

#include "common/Globals.h"
#include "databases/KeyedTextTable.h"
#include "settings/CommandLineComposer.h"
#include "settings/LoadedConfiguration.h"
#include "support/FakePlatform.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/Form1.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Picks one entry with equal chance; every caller passes a non-empty list, so the bound is at
// least one.
QString pick(QRandomGenerator &random, const QStringList &choices)
{
    // bounded(n) yields 0 to n-1, so with the four program prefixes the index runs 0 to 3 and
    // always stays inside the list.
    return choices.at(int(random.bounded(quint32(choices.size()))));
}

// A tool line with a random choice of options, values, letter cases, odd
// digits, empty and repeated values, and unknown words.
QString randomToolLine(QRandomGenerator &random)
{
    // Each line starts with one of four program forms, quoted or bare, and each already ends in
    // the space that separates it from the options.
    QString line = pick(random, {QStringLiteral("\"C:\\Tools\\Scrivlet.exe\" "),
                                 QStringLiteral("\"C:\\Tools\\Scrivlet.pl\" "),
                                 QStringLiteral("scrivlet "), QStringLiteral("\"C:\\Scrivlet\" ")});
    const QStringList quoted = {"i",        "o",
                                "compath",  "htmlhelpprog",
                                "project",  "webroot",
                                "db",       "databasetypes",
                                "dsn",      "defaultlanguage",
                                "musthave", "mustnothave",
                                "css"};
    const QStringList values = {
        "",         "C:\\Web",   "Includes|C:\\Web", "  padded  ", "Shop",
        "a|b|c",    "SQL|MySQL", "DSN=x|DSN=y",      "JScript",    "jscript",
        "blue.css", "BLUE.CSS",  "missing.css",      ".css",       "\\.asp$"};
    const QStringList switches = {
        "useincludes", "gsp", "v", "cs", "l", "c", "h", "hh", "txt", "e", "displaydescriptions"};
    // From 0 to 24 options; a round with zero gives a line holding only the program.
    const int options = int(random.bounded(25));
    for (int option = 0; option < options; ++option) {
        // About one option in three is a numeric switch, and its value may be 7 or 10 as well as 0
        // or 1.
        if (random.bounded(3) == 0) {
            line += QStringLiteral("--%1=%2 ")
                        .arg(pick(random, switches), pick(random, {"0", "1", "7", "10"}));
        } else {
            QString name = pick(random, quoted);
            // One quoted name in five is upper-cased, so both loaders also meet option names in
            // capitals.
            if (random.bounded(5) == 0)
                name = name.toUpper();
            line += QStringLiteral("--%1=\"%2\" ").arg(name, pick(random, values));
        }
        // Independently of the option chosen, one iteration in ten adds an unknown word after it.
        if (random.bounded(10) == 0)
            line += QStringLiteral("--unknown ");
    }
    return line;
}

} // namespace

class TestTwinLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowAndConsoleComposeAlike();
};

void TestTwinLoad::windowAndConsoleComposeAlike()
{
    FakePlatform &fake = FakePlatform::install();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString app = folder.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(app));
    // Empty files are enough; the css values "blue.css" and "BLUE.CSS" can find a sheet in the
    // program folder, while "missing.css" and ".css" find none.
    for (const QString &sheet : {QStringLiteral("blue.css"), QStringLiteral("Red.CSS")}) {
        QFile file(app + QLatin1Char('/') + sheet);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    fake.programFolder = app;
    const QString path = folder.filePath(QStringLiteral("project.bat"));

    // A fixed seed gives the same 250 lines on every run, so a failing round can be repeated.
    QRandomGenerator random(20261213);
    for (int round = 0; round < 250; ++round) {
        const QString line = randomToolLine(random);
        {
            // The file is closed at the end of this block, so its bytes are on disk before either
            // loader reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Every generated character is ASCII, so toLatin1 loses nothing; the line follows
            // "@echo off" with Windows line ends.
            file.write(QByteArray("@echo off\r\n") + line.toLatin1() + "\r\n");
        }
        // Each face fresh from its start, as a user starts it for a file.
        globals() = Globals();
        // Clearing the globals and database records keeps what the previous round's window loaded
        // from reaching this round.
        databaseRecords().clear();
        QString window;
        {
            // The form is destroyed when the block ends, before the console path loads the same
            // file.
            Form1 form;
            form.openConfiguration(path);
            window = form.txtCommandLineOptions->toPlainText();
        }
        // The console path reads globals().ApplicationFolder after the window has run, and its
        // composed text must match the window's text exactly.
        const ProjectSettings settings = loadProjectSettings(path, globals().ApplicationFolder);
        // On failure the message shows the generated line and both composed texts, one under the
        // other.
        QVERIFY2(composeCommandLine(settings).text == window,
                 qPrintable(QStringLiteral("%1\nwindow:  %2\nconsole: %3")
                                .arg(line, window, composeCommandLine(settings).text)));
    }
}

QTEST_MAIN(TestTwinLoad)
#include "tst_twinload.moc"
