/*
 * Tests how project settings become the command line that starts the Scrivlet program, and the
 * helpers that feed that line. Each test starts from the same baseline settings from newProject,
 * changes a few fields and passes them to composeCommandLine. It then compares either the whole
 * text, chosen fragments, or the arguments that splitWindowsCommandLine recovers from it against
 * CommandLineOracle. Other tests check the database list rows, the style sheet names taken from
 * file names and editing of PackedTexts. The line text itself is never parsed here except through
 * that split.
 */
#include "common/PackedTexts.h"
#include "platform/WindowsCommandLine.h"
#include "settings/CommandLineComposer.h"
#include "settings/ConfigurationReader.h"
#include "settings/StyleSheetEntries.h"
#include "support/CommandLineOracle.h"
#include "support/ExampleCommandLines.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The settings of a new project in the application folder C:\Tools.
ProjectSettings newProject()
{
    // Every field set here is part of NewProjectLine, so changing one breaks newProjectLine and
    // each test that compares against that line; fields left unset keep their ProjectSettings
    // defaults.
    ProjectSettings s;
    s.applicationFolder = QStringLiteral("C:\\Tools");
    s.executableVersion = true;
    s.vbScript = true;
    s.hyperlinkEntities = true;
    s.parseIncludeFiles = true;
    s.colorCoding = true;
    s.lineNumbering = true;
    s.displayDescriptions = true;
    s.verboseMode = true;
    s.textOutput = true;
    s.projectName = ProjectDefaults::ProjectName;
    s.outputFolder = QStringLiteral("C:\\temp");
    s.hhcLocation = ProjectDefaults::HhcLocation;
    s.mustHave = ProjectDefaults::MustHave;
    s.mustNotHave = ProjectDefaults::MustNotHave;
    return s;
}

// "name;type;connection string" per record.
DatabaseColumns records(const QStringList &rows)
{
    // Each row is split on every ';' and only the first three pieces are kept, with value() giving
    // an empty string for a missing one; "a;b;c;d" keeps "c" as its connection string, so a value
    // holding ';' has to be stored directly, as valuesReachTheScrivletAsShown does.
    DatabaseColumns records;
    for (const QString &row : rows) {
        const QStringList fields = row.split(QLatin1Char(';'));
        records.append(fields.value(0), fields.value(1), fields.value(2));
    }
    return records;
}

// The database list's rows for the records.
QStringList listEntries(const DatabaseColumns &databases)
{
    QStringList entries;
    // Goes by index so that isListed can drop a record, such as one with no name, while the
    // remaining rows keep their order.
    for (qsizetype record = 0; record < databases.size(); ++record) {
        if (databases.isListed(record))
            entries << databases.listEntry(record);
    }
    return entries;
}

} // namespace

// The data-driven tests pair a slot with a slot of the same name ending in _data, whose rows
// QFETCH reads by column name.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newProjectLine()
    {
        // Compares the whole text, so any change to option order, spacing or quoting in the
        // composer shows up here first.
        const ComposedCommandLine composed = composeCommandLine(newProject());
        QCOMPARE(composed.text, NewProjectLine);
    }

    void perlProjectWithEverythingLine()
    {
        ProjectSettings s = newProject();
        s.executableVersion = false;
        s.perlScriptVersion = true;
        // The first folder's trailing backslash is given so that the exact line also covers
        // trimming, next to a folder without one.
        s.inputFolders =
            PackedTexts({QStringLiteral("C:\\Web\\"), QStringLiteral("D:\\Shared\\Includes")});
        s.outputFolder = QStringLiteral("C:\\Docs\\");
        s.projectName = QStringLiteral("Shop");
        s.rootFolder = QStringLiteral("C:\\Inetpub\\wwwroot");
        s.databases = records(
            {QStringLiteral("Shop;SQL Server;DSN=shop"), QStringLiteral("Stats;MySQL;DSN=stats")});
        s.objectFolder = QStringLiteral("C:\\Com\\");
        s.mustNotHave.clear();
        s.parseIncludeFiles = false;
        s.lineNumbering = false;
        s.verboseMode = false;
        s.textOutput = false;
        s.guessStoredProcedureCalls = true;
        s.vbScript = false;
        s.jScript = true;
        s.colorCodeEntities = true;
        s.hyperlinkEntities = false;
        s.htmlHelpOutput = true;
        s.extras = true;
        s.styleSheetIndex = 1;
        s.styleSheet = QStringLiteral("blue");

        const ComposedCommandLine composed = composeCommandLine(s);
        QCOMPARE(composed.text, PerlProjectLine);
        // The list shows each record as "name - type", with the type exactly as it was typed
        // rather than mapped.
        QCOMPARE(listEntries(s.databases), QStringList({QStringLiteral("Shop - SQL Server"),
                                                        QStringLiteral("Stats - MySQL")}));
    }

    // Columns: the folders and database rows to set, fragments that must appear, fragments that
    // must not appear anywhere in the line, and the rows listEntries must give.
    void fragments_data()
    {
        QTest::addColumn<QStringList>("inputFolders");
        QTest::addColumn<QString>("outputFolder");
        QTest::addColumn<QString>("objectFolder");
        QTest::addColumn<QString>("rootFolder");
        QTest::addColumn<QStringList>("databases");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("listed");

        const QString out = QStringLiteral("C:\\temp");
        // With the object folder, root folder and databases empty, their options are left out
        // entirely, while --i is still written with an empty value.
        QTest::newRow("no input folders still give --i")
            << QStringList() << out << QString() << QString() << QStringList()
            << QStringList{QStringLiteral(" --i=\"\" ")}
            << QStringList{QStringLiteral("--compath"), QStringLiteral("--webroot"),
                           QStringLiteral("--db=")}
            << QStringList();
        // Folders are joined with '|' after losing at most one trailing '\' or '/': "E:\Two\\"
        // keeps one backslash, which is then doubled before the closing quote, giving E:\Two\\".
        QTest::newRow("one trailing separator of either kind is trimmed")
            << QStringList{QStringLiteral("C:\\Web\\"), QStringLiteral("D:\\Inc/"),
                           QStringLiteral("E:\\Two\\\\")}
            << QStringLiteral("C:\\Docs/") << QString() << QString() << QStringList()
            << QStringList{QStringLiteral(" --i=\"C:\\Web|D:\\Inc|E:\\Two\\\\\" "),
                           QStringLiteral(" --o=\"C:\\Docs\" ")}
            << QStringList() << QStringList();
        // A lone separator trims to nothing and is dropped from the join, so only "C:" remains out
        // of the three folders.
        QTest::newRow("a lone separator is left out, a drive root loses its backslash")
            << QStringList{QStringLiteral("\\"), QStringLiteral("C:\\"), QStringLiteral("/")} << out
            << QString() << QString() << QStringList()
            << QStringList{QStringLiteral(" --i=\"C:\" ")} << QStringList() << QStringList();
        QTest::newRow("empty output folder gives an empty --o")
            << QStringList() << QString() << QString() << QString() << QStringList()
            << QStringList{QStringLiteral(" --o=\"\" ")} << QStringList() << QStringList();
        // Whether --compath is written depends on the untrimmed folder being non-empty; "\" then
        // trims to an empty value.
        QTest::newRow("object folder of one backslash gives an empty --compath")
            << QStringList() << out << QStringLiteral("\\") << QString() << QStringList()
            << QStringList{QStringLiteral(" --compath=\"\" ")} << QStringList() << QStringList();
        // The root folder is not trimmed: its inner quote becomes \" and its trailing backslash is
        // doubled, giving C:\a\"b|c\\, while the bar passes through unchanged.
        QTest::newRow("root folder escaped for the split, bars kept")
            << QStringList() << out << QString() << QStringLiteral("C:\\a\"b|c\\") << QStringList()
            << QStringList{QStringLiteral(" --webroot=\"C:\\a\\\"b|c\\\\\" ")} << QStringList()
            << QStringList();
        // The nameless record must not reach the line at all; "ghost" appears only in its
        // connection string, so its absence shows that the whole record was skipped.
        QTest::newRow("record without a name is neither listed nor joined")
            << QStringList() << out << QString() << QString()
            << QStringList{QStringLiteral(";SQL;DSN=ghost"), QStringLiteral("Shop;SQL;DSN=shop")}
            << QStringList{QStringLiteral(" --db=\"Shop\" --databasetypes=\"SQL\" "
                                          "--dsn=\"DSN=shop\" ")}
            << QStringList{QStringLiteral("ghost")} << QStringList{QStringLiteral("Shop - SQL")};
        // Types are mapped to Access, SQL or MySQL; "sql server" maps to nothing and is left out
        // of --databasetypes only, so that list has four entries while --db and --dsn keep all
        // five.
        QTest::newRow("every recognised type name, case mattering")
            << QStringList() << out << QString() << QString()
            << QStringList{QStringLiteral("A;Access;a"), QStringLiteral("B;Microsoft Access;b"),
                           QStringLiteral("C;SQL Server;c"), QStringLiteral("D;sql server;d"),
                           QStringLiteral("E;MySQL;e")}
            << QStringList{QStringLiteral(" --db=\"A|B|C|D|E\" "
                                          "--databasetypes=\"Access|Access|SQL|MySQL\" "
                                          "--dsn=\"a|b|c|d|e\" ")}
            << QStringList()
            << QStringList{QStringLiteral("A - Access"), QStringLiteral("B - Microsoft Access"),
                           QStringLiteral("C - SQL Server"), QStringLiteral("D - sql server"),
                           QStringLiteral("E - MySQL")};
        // When no record has a recognised type, all three database options vanish together, though
        // the record is still listed.
        QTest::newRow("no recognised type writes no database option but lists the record")
            << QStringList() << out << QString() << QString()
            << QStringList{QStringLiteral("Ora;Oracle;DSN=ora")} << QStringList()
            << QStringList{QStringLiteral("--db="), QStringLiteral("--databasetypes="),
                           QStringLiteral("--dsn=")}
            << QStringList{QStringLiteral("Ora - Oracle")};
        // Empty connection strings still take their slot, so three records give two bars: "|b|".
        QTest::newRow("empty connection strings keep their bars")
            << QStringList() << out << QString() << QString()
            << QStringList{QStringLiteral("A;SQL;"), QStringLiteral("B;SQL;b"),
                           QStringLiteral("C;SQL;")}
            << QStringList{QStringLiteral(" --dsn=\"|b|\" ")} << QStringList()
            << QStringList{QStringLiteral("A - SQL"), QStringLiteral("B - SQL"),
                           QStringLiteral("C - SQL")};
    }

    void fragments()
    {
        QFETCH(QStringList, inputFolders);
        QFETCH(QString, outputFolder);
        QFETCH(QString, objectFolder);
        QFETCH(QString, rootFolder);
        QFETCH(QStringList, databases);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, listed);

        ProjectSettings s = newProject();
        s.inputFolders = PackedTexts(inputFolders);
        s.outputFolder = outputFolder;
        s.objectFolder = objectFolder;
        s.rootFolder = rootFolder;
        s.databases = records(databases);
        const ComposedCommandLine composed = composeCommandLine(s);
        for (const QString &fragment : present)
            QVERIFY2(composed.text.contains(fragment), qPrintable(composed.text));
        for (const QString &fragment : absent)
            QVERIFY2(!composed.text.contains(fragment), qPrintable(composed.text));
        QCOMPARE(listEntries(s.databases), listed);
        // Each row also checks that --e=0 is the last option, so no change above may push anything
        // after it.
        QVERIFY(composed.text.endsWith(QStringLiteral("--e=0 ")));
    }

    // Columns: the two version flags, the two language flags, the expected start of the line and
    // the expected --defaultlanguage fragment, which is empty when no language option should
    // appear.
    void optionPairs_data()
    {
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("perl");
        QTest::addColumn<bool>("vbScript");
        QTest::addColumn<bool>("jScript");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("language");

        // Then the program fragment stays unfinished, as the line is composed.
        QTest::newRow("neither version nor language selected")
            << false << false << false << false << QStringLiteral("\"C:\\Tools--i=") << QString();
        // The program path is the application folder joined by a backslash to the file name, and
        // that path alone is quoted.
        QTest::newRow("executable and VBScript")
            << true << false << true << false << QStringLiteral("\"C:\\Tools\\Scrivlet.exe\" --i=")
            << QStringLiteral("--defaultlanguage=\"VBScript\" ");
        QTest::newRow("Perl script and JScript")
            << false << true << false << true << QStringLiteral("\"C:\\Tools\\Scrivlet.pl\" --i=")
            << QStringLiteral("--defaultlanguage=\"JScript\" ");
    }

    void optionPairs()
    {
        QFETCH(bool, executable);
        QFETCH(bool, perl);
        QFETCH(bool, vbScript);
        QFETCH(bool, jScript);
        QFETCH(QString, start);
        QFETCH(QString, language);

        ProjectSettings s = newProject();
        s.executableVersion = executable;
        s.perlScriptVersion = perl;
        s.vbScript = vbScript;
        s.jScript = jScript;
        const QString text = composeCommandLine(s).text;
        QVERIFY2(text.startsWith(start), qPrintable(text));
        // Counting the option name makes sure it is never written twice, for example once per
        // selected language.
        QCOMPARE(text.count(QStringLiteral("--defaultlanguage")), language.isEmpty() ? 0 : 1);
        if (!language.isEmpty())
            QVERIFY(text.contains(QStringLiteral("--gsp=0 ") + language + QStringLiteral("--cs=")));
    }

    // Values that once ended their argument early or swallowed the next ones.
    void valuesReachTheScrivletAsShown_data()
    {
        // Columns: which setting to change, its new value, the single argument the Windows split
        // must give back, and the escaped fragment the line must contain.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("fragment");

        // The trailing backslash is doubled in the line, so the split gives one backslash back
        // instead of reading \" as a literal quote.
        QTest::newRow("root folder with a trailing backslash")
            << "root"
            << "C:\\inetpub\\wwwroot\\"
            << "--webroot=C:\\inetpub\\wwwroot\\"
            << " --webroot=\"C:\\inetpub\\wwwroot\\\\\" --db=";
        // One separator is trimmed, leaving C:\Docs\; escaping then doubles the remaining
        // backslash, and the split returns C:\Docs\.
        QTest::newRow("output folder ending in two separators")
            << "output"
            << "C:\\Docs\\\\"
            << "--o=C:\\Docs\\"
            << " --o=\"C:\\Docs\\\\\" --project=";
        // Every quote in the name is escaped, so the split returns a single --project argument and
        // no second --o option.
        QTest::newRow("project name adding an option")
            << "project"
            << "x\" --o=\"/elsewhere"
            << "--project=x\" --o=\"/elsewhere"
            << " --project=\"x\\\" --o=\\\"/elsewhere\" --webroot=";
        QTest::newRow("connection string with a quoted password")
            << "connection"
            << "Provider=SQLOLEDB;Password=\"p w;d\""
            << "--dsn=Provider=SQLOLEDB;Password=\"p w;d\""
            << " --dsn=\"Provider=SQLOLEDB;Password=\\\"p w;d\\\"\" --compath=";
        // Two backslashes before a quote become 2×2+1 = 5 in the line: four for the backslashes
        // themselves and one to escape the quote.
        QTest::newRow("backslashes before an inner quote") << "project"
                                                           << "a\\\\\"b"
                                                           << "--project=a\\\\\"b"
                                                           << " --project=\"a\\\\\\\\\\\"b\" ";
    }

    void valuesReachTheScrivletAsShown()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, argument);
        QFETCH(QString, fragment);

        // Root, object folder and a database are filled in so that the options following each
        // tested one appear in the line, as the fragments expect.
        ProjectSettings s = newProject();
        s.rootFolder = QStringLiteral("C:\\Web");
        s.objectFolder = QStringLiteral("C:\\Com");
        s.databases = records({QStringLiteral("Shop;SQL Server;DSN=shop")});
        // The connection string is stored directly, since records would cut this value apart at
        // its semicolons.
        if (field == QLatin1String("connection"))
            s.databases.connectionStrings[0] = value;
        else
            (field == QLatin1String("root")     ? s.rootFolder
             : field == QLatin1String("output") ? s.outputFolder
                                                : s.projectName) = value;
        const QString line = composeCommandLine(s).text;
        QVERIFY2(line.contains(fragment), qPrintable(line));
        const QStringList arguments = splitWindowsCommandLine(line);
        // Beyond the one argument, the whole split list must equal what CommandLineOracle expects
        // for these settings.
        QCOMPARE(arguments, CommandLineOracle::expectedArguments(s));
        QVERIFY(arguments.contains(argument));
    }

    // Random settings built from the characters that escaping must get right:
    // composed, split, saved and loaded; and the same after hand edits between
    // the values, on two cycles of saving and loading, where an edit must
    // neither change a value nor let one grow.
    void randomSettingsSurvive_data()
    {
        QTest::addColumn<bool>("handEdits");
        QTest::newRow("split, save and load") << false;
        QTest::newRow("hand edits, save and load twice") << true;
    }

    void randomSettingsSurvive()
    {
        QFETCH(bool, handEdits);
        // The seed comes from the global generator and goes into every failure message, so a
        // failing round can be run again by seeding with it.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        for (int round = 0; round < 3000; ++round) {
            // Each round fills 256 bytes as 64 random 32-bit words; the contents are left
            // uninitialised until fillRange writes them.
            QByteArray bytes(256, Qt::Uninitialized);
            random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
            // An empty failure text means the round passed; any other text is printed after the
            // seed and round number.
            const QString failure =
                handEdits ? CommandLineOracle::handEditFailure(bytes)
                          : CommandLineOracle::failure(CommandLineOracle::settingsFrom(bytes));
            QVERIFY2(
                failure.isEmpty(),
                qPrintable(QStringLiteral("seed %1, round %2\n").arg(seed).arg(round) + failure));
        }
    }

    // A loaded line lends the composed one its memory; what was in it, or
    // whoever else still holds it, must not show.
    void composesIntoSpentLine_data()
    {
        // Lengths are 0, 20 and 1 << 20 = 1,048,576 quote characters; "shared" keeps a second
        // QString on the same data through Qt's implicit sharing.
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("shared");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("short") << 20 << false;
        QTest::newRow("long") << (1 << 20) << false;
        QTest::newRow("long, still held") << (1 << 20) << true;
    }

    void composesIntoSpentLine()
    {
        QFETCH(int, length);
        QFETCH(bool, shared);
        // Made here, so that nothing else holds it unless the row says so.
        QString spent(length, QLatin1Char('"'));
        const QString held = shared ? spent : QString();
        // The moved string is the only holder unless the row keeps held, so the composer may reuse
        // its memory only when nothing else shares it.
        const ComposedCommandLine composed = composeCommandLine(newProject(), std::move(spent));
        QCOMPARE(composed.text, NewProjectLine);
        // The held copy must still be all quotes, so composing must not write into a buffer that
        // is still shared.
        QCOMPARE(held, shared ? QString(length, QLatin1Char('"')) : QString());
        // The window keeps the line; a short one must not keep a long room.
        QVERIFY2(composed.text.capacity() < 64 * 1024,
                 qPrintable(QString::number(composed.text.capacity())));
    }

    void styleSheetNone()
    {
        ProjectSettings s = newProject();
        // Index 0 together with NoStyleSheetEntry stands for "no style sheet" and must leave out
        // every --css option.
        s.styleSheetIndex = 0;
        s.styleSheet = NoStyleSheetEntry;
        QVERIFY(!composeCommandLine(s).text.contains(QStringLiteral("--css")));
    }

    void styleSheetEntriesFromFileNames()
    {
        // File names are lowercased and lose their ".css" ending, so "a.css.css" becomes "a";
        // ".css" with no name, ".bak" and ".txt" are dropped, and the duplicate "print" is kept,
        // in file order.
        const QStringList files = {QStringLiteral("Blue.CSS"),      QStringLiteral(".css"),
                                   QStringLiteral("print.css"),     QStringLiteral("a.css.css"),
                                   QStringLiteral("style.css.bak"), QStringLiteral("notes.txt"),
                                   QStringLiteral("print.css")};
        QCOMPARE(styleSheetEntries(files),
                 QStringList({QStringLiteral("blue"), QStringLiteral("print"), QStringLiteral("a"),
                              QStringLiteral("print")}));
    }

    // The folders are kept packed; every edit must leave exactly the list that
    // packing the edited texts afresh gives.
    void packedTextsEdit_data()
    {
        // "removed" is the index to remove, or -1 for no removal; "appended" is packed separately
        // and then appended.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("appended");

        const QStringList three = {"C:\\A", "C:\\Bb", "C:\\Ccc"};
        QTest::newRow("remove the first") << three << 0 << QStringList{};
        QTest::newRow("remove the middle") << three << 1 << QStringList{"D:\\"};
        QTest::newRow("remove the last") << three << 2 << QStringList{"D:\\"};
        QTest::newRow("remove the only one") << QStringList{"C:\\A"} << 0 << QStringList{"x"};
        QTest::newRow("empty texts") << QStringList{"", "a", ""} << 0 << QStringList{""};
        // The texts contain newline, bar and carriage-return characters and text outside ASCII.
        QTest::newRow("separators and non-ASCII text")
            << QStringList{QString::fromUtf8("\xc3\x84\nb"), "c|d",
                           QString::fromUtf8("\xf0\x9f\x98\x80")}
            << -1 << QStringList{"e\r"};
        QTest::newRow("append to none") << QStringList{} << -1 << three;
    }

    void packedTextsEdit()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, removed);
        QFETCH(QStringList, appended);

        // The same edits are applied to a plain QStringList, which serves as the reference for the
        // packed result.
        PackedTexts packed(texts);
        QStringList expected = texts;
        if (removed >= 0) {
            packed.removeAt(removed);
            expected.removeAt(removed);
        }
        packed.append(PackedTexts(appended));
        expected += appended;
        QCOMPARE(packed.toList(), expected);
        // Equality with a fresh packing checks the packed form as well as the unpacked list.
        QVERIFY(packed == PackedTexts(expected));
    }
};

// The test runs without a GUI application; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
