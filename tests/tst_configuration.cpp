/*
 * Tests how tool settings are read from batch-file lines. readConfiguration and readToolLine turn
 * lines into ConfigurationSettings, and fields() flattens those settings into name/text pairs so
 * that expectations can be written as plain "name=value" strings. Further tests compare the
 * single-pass ToolLineOptions reader with each option's own regular expression. They also compare
 * its AsWritten reading with ComposedFormOracle, check values one by one, check that over-long
 * values are refused, and check the style sheet lookup. Every data slot fills the table that the
 * slot of the same name reads through QFETCH.
 */
#include "common/RegExp.h"
#include "settings/ConfigurationReader.h"
#include "settings/ToolLineOptions.h"
#include "support/ComposedFormOracle.h"

#include <QMap>
#include <QTest>

namespace {

// Folder passed to readConfiguration for resolving relative input folders; "Includes" becomes
// "C:\Tools\Includes" in exampleToolLine.
const QString AppFolder = QStringLiteral("C:\\Tools");

// Booleans render as "1" or "0" so that expectations read like the switch digits on the tool line.
QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// ScrivletVersion::Unchanged breaks out of the switch to the final return, which also serves any
// value no case names.
QString versionText(ScrivletVersion version)
{
    switch (version) {
    case ScrivletVersion::Executable:
        return QStringLiteral("exe");
    case ScrivletVersion::PerlScript:
        return QStringLiteral("pl");
    case ScrivletVersion::Unchanged:
        break;
    }
    return QStringLiteral("unchanged");
}

// Every field as "name=value", lists joined by " ; ".
QMap<QString, QString> fields(const ConfigurationSettings &s)
{
    // Lists are joined with " ; " rather than the line's "|", so an expectation shows both where
    // the value was split and in what order.
    const auto list = [](const QStringList &items) { return items.join(QStringLiteral(" ; ")); };
    // exampleToolLine compares this whole map, so a field added here must also be added to that
    // expectation.
    return {
        {QStringLiteral("version"), versionText(s.version)},
        {QStringLiteral("inputFolders"), list(s.inputFolders.toList())},
        {QStringLiteral("outputFolder"), s.outputFolder},
        {QStringLiteral("objectFolder"), s.objectFolder},
        {QStringLiteral("hhcLocation"), s.hhcLocation},
        {QStringLiteral("projectName"), s.projectName},
        {QStringLiteral("rootFolder"), s.rootFolder},
        {QStringLiteral("databaseNames"), list(toStringList(s.databaseNames))},
        {QStringLiteral("databaseTypes"), list(toStringList(s.databaseTypes))},
        {QStringLiteral("connectionStrings"), list(toStringList(s.databaseConnectionStrings))},
        {QStringLiteral("jScript"), flag(s.jScript)},
        {QStringLiteral("mustHave"), s.mustHave},
        {QStringLiteral("mustNotHave"), s.mustNotHave},
        {QStringLiteral("parseIncludeFiles"), flag(s.parseIncludeFiles)},
        {QStringLiteral("guessStoredProcedureCalls"), flag(s.guessStoredProcedureCalls)},
        {QStringLiteral("verboseMode"), flag(s.verboseMode)},
        {QStringLiteral("colorCoding"), flag(s.colorCoding)},
        {QStringLiteral("lineNumbering"), flag(s.lineNumbering)},
        {QStringLiteral("colorCodeEntities"), flag(s.colorCodeEntities)},
        {QStringLiteral("hyperlinkEntities"), flag(s.hyperlinkEntities)},
        {QStringLiteral("htmlHelpOutput"), flag(s.htmlHelpOutput)},
        {QStringLiteral("textOutput"), flag(s.textOutput)},
        {QStringLiteral("extras"), flag(s.extras)},
        {QStringLiteral("displayDescriptions"), flag(s.displayDescriptions)},
        {QStringLiteral("styleSheet"), s.styleSheet},
    };
}

// Checks the named fields only; "name=value" each.
void expectFields(const ConfigurationSettings &settings, const QStringList &expected)
{
    // The flattened map is built once and shared by every entry checked below.
    const QMap<QString, QString> actual = fields(settings);
    for (const QString &entry : expected) {
        // Only the text before the first '=' is the name, so "connectionStrings=DSN=shop" keeps
        // "DSN=shop" as the value.
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        // A name missing from the map fails here with the name as the message, instead of being
        // compared against an empty value.
        QVERIFY2(actual.contains(name), qPrintable(name));
        // Rebuilding the whole "name=value" text makes a failure print both complete entries side
        // by side.
        QCOMPARE(name + QLatin1Char('=') + actual.value(name), entry);
    }
}

// Quoted program path with a trailing space, put before the option text of the edge-case rows; its
// ".exe" makes the version "exe".
const QString ToolStart = QStringLiteral("\"C:\\Tools\\Scrivlet.exe\" ");

} // namespace

// Qt Test suite for reading tool settings; each private slot is one test, and each slot ending in
// _data supplies the rows for the slot of the same name.
class TestConfiguration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins every field at once, including the empty ones for options the line lacks.
    void exampleToolLine()
    {
        // "--i" is split at '|': the absolute "C:\Web" is kept, and the relative "Includes" is
        // joined to AppFolder. "--cs", "--l", "--v", "--hh", "--txt", "--e", "--gsp" and
        // "--useincludes" map to colorCoding, lineNumbering, verboseMode, htmlHelpOutput,
        // textOutput, extras, guessStoredProcedureCalls and parseIncludeFiles.
        const QString line = QStringLiteral(
            "\"C:\\Tools\\Scrivlet.exe\" --i=\"C:\\Web|Includes\" --o=\"C:\\Docs\" "
            "--project=\"Shop\" --useincludes=0 --gsp=1 --defaultlanguage=\"JScript\" --cs=1 "
            "--l=0 --c=1 --h=0 --displaydescriptions=0 --v=0 --hh=1 --txt=0 --e=1 ");
        const ConfigurationSettings settings = readConfiguration({line}, AppFolder);
        QCOMPARE(fields(settings), (QMap<QString, QString>{
                                       {"version", "exe"},
                                       {"inputFolders", "C:\\Web ; C:\\Tools\\Includes"},
                                       {"outputFolder", "C:\\Docs"},
                                       {"objectFolder", ""},
                                       {"hhcLocation", ""},
                                       {"projectName", "Shop"},
                                       {"rootFolder", ""},
                                       {"databaseNames", ""},
                                       {"databaseTypes", ""},
                                       {"connectionStrings", ""},
                                       {"jScript", "1"},
                                       {"mustHave", ""},
                                       {"mustNotHave", ""},
                                       {"parseIncludeFiles", "0"},
                                       {"guessStoredProcedureCalls", "1"},
                                       {"verboseMode", "0"},
                                       {"colorCoding", "1"},
                                       {"lineNumbering", "0"},
                                       {"colorCodeEntities", "1"},
                                       {"hyperlinkEntities", "0"},
                                       {"htmlHelpOutput", "1"},
                                       {"textOutput", "0"},
                                       {"extras", "1"},
                                       {"displayDescriptions", "0"},
                                       {"styleSheet", ""},
                                   }));
    }

    // Each row gives the input lines and only the fields it cares about; fields a row does not
    // list are not checked.
    void edgeCases_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");

        // Builds a single tool line with the program path first, as the lines found in a batch
        // file have it.
        const auto tool = [](const QString &options) { return QStringList{ToolStart + options}; };

        // An empty quoted value leaves its field empty, the same as an absent option.
        QTest::newRow("empty values count as absent")
            << tool("--i=\"\" --project=\"\" --o=\"x\" ")
            << QStringList{"inputFolders=", "projectName=", "outputFolder=x"};
        // Leading blanks are stripped from a value, but trailing ones are kept.
        QTest::newRow("white space after a value stays, before it goes")
            << tool("--o=\"  C:\\Docs  \" ") << QStringList{"outputFolder=C:\\Docs  "};
        QTest::newRow("option names in any case")
            << tool("--V=0 --PROJECT=\"P\" ") << QStringList{"verboseMode=0", "projectName=P"};
        // A switch digit other than 0 or 1 leaves the default in place: verboseMode defaults to 1
        // and htmlHelpOutput to 0.
        QTest::newRow("other digits count as missing")
            << tool("--v=7 --hh=7 ") << QStringList{"verboseMode=1", "htmlHelpOutput=0"};
        // Only the first character after '=' is read, so "10" gives 1 and "01" gives 0.
        QTest::newRow("only the first digit counts")
            << tool("--v=10 --l=01 ") << QStringList{"verboseMode=1", "lineNumbering=0"};
        // The defaults of every switch when the line names none of them.
        QTest::newRow("missing switches")
            << tool("--o=\"x\" ")
            << QStringList{
                   "htmlHelpOutput=0",   "textOutput=0",        "guessStoredProcedureCalls=1",
                   "extras=1",           "parseIncludeFiles=1", "colorCodeEntities=0",
                   "hyperlinkEntities=1"};
        // These rows and the two after them show that colorCodeEntities is set only when --c is on
        // and --h is off, with both defaulting to on. For example, --h=0 alone gives 1 and 0,
        // while --c=1 --h=1 gives 0 and 1.
        QTest::newRow("colour-coded entities without hyperlinks")
            << tool("--h=0 ") << QStringList{"colorCodeEntities=1", "hyperlinkEntities=0"};
        QTest::newRow("neither entity option")
            << tool("--c=0 --h=0 ") << QStringList{"colorCodeEntities=0", "hyperlinkEntities=0"};
        QTest::newRow("hyperlinks win over colour coding")
            << tool("--c=1 --h=1 ") << QStringList{"colorCodeEntities=0", "hyperlinkEntities=1"};
        // "--hh" is not read as "--h", "--cs" not as "--css", and "--compath" not as "--c". With
        // --h absent, hyperlinks stay on and colour-coded entities stay off.
        QTest::newRow("short names do not match longer ones")
            << tool("--hh=1 --htmlhelpprog=\"h.exe\" --cs=0 --compath=\"C:\\Com\" --css=\"a.css\" ")
            << QStringList{"hyperlinkEntities=1", "colorCodeEntities=0", "htmlHelpOutput=1",
                           "colorCoding=0",       "hhcLocation=h.exe",   "objectFolder=C:\\Com"};
        // The language is compared with JScript regardless of case; any other language, or none,
        // gives 0.
        QTest::newRow("default language in lower case")
            << tool("--defaultlanguage=\"jscript\" ") << QStringList{"jScript=1"};
        QTest::newRow("other default language")
            << tool("--defaultlanguage=\"Perl\" ") << QStringList{"jScript=0"};
        QTest::newRow("no default language") << tool("") << QStringList{"jScript=0"};
        // The program's extension picks the version regardless of case, so ".PL" gives "pl".
        QTest::newRow("Perl script")
            << QStringList{"\"C:\\Tools\\scrivlet.PL\" --o=\"x\" "} << QStringList{"version=pl"};
        // When both extensions appear on one line, "exe" is chosen even though the ".pl" path
        // comes first.
        QTest::newRow("both versions named")
            << QStringList{"\"C:\\Scrivlet.pl\" \"C:\\Scrivlet.exe\" "}
            << QStringList{"version=exe"};
        // Without an extension the version stays unchanged, but the options are still read.
        QTest::newRow("no extension") << QStringList{"Scrivlet --o=\"x\" "}
                                      << QStringList{"version=unchanged", "outputFolder=x"};
        // Only lines that name the program, in any case, are tool lines, and the last of them
        // wins. The "--o" on the pause line is ignored, so outputFolder stays empty.
        QTest::newRow("later tool line wins, other lines ignored")
            << QStringList{"@echo off", ToolStart + "--project=\"First\" ",
                           "\"C:\\B\\SCRIVLET.exe\" --project=\"Second\" ", "pause --o=\"y\" "}
            << QStringList{"projectName=Second", "outputFolder="};
        // A line that never names the program is not read at all, so verboseMode keeps its default
        // of 1.
        QTest::newRow("no tool line")
            << QStringList{"--project=\"P\" --v=0 "}
            << QStringList{"version=unchanged", "projectName=", "verboseMode=1"};
        // No lines at all give the defaults: version unchanged, no input folders, extras on.
        QTest::newRow("no lines at all")
            << QStringList{} << QStringList{"version=unchanged", "inputFolders=", "extras=1"};
        // Each database list is split at '|' into parallel entries.
        QTest::newRow("database lists")
            << tool("--db=\"Shop|Stats\" --databasetypes=\"SQL|MySQL\" "
                    "--dsn=\"DSN=shop|DSN=stats\"")
            << QStringList{"databaseNames=Shop ; Stats", "databaseTypes=SQL ; MySQL",
                           "connectionStrings=DSN=shop ; DSN=stats"};
        QTest::newRow("one database")
            << tool("--db=\"Shop\" --databasetypes=\"Access\" --dsn=\"DSN=shop\" ")
            << QStringList{"databaseNames=Shop", "databaseTypes=Access",
                           "connectionStrings=DSN=shop"};
        // Lists are neither padded nor cut to a common length; a list that is not given stays
        // empty.
        QTest::newRow("lists of different lengths")
            << tool("--db=\"A|B|C\" --dsn=\"x\" ")
            << QStringList{"databaseNames=A ; B ; C", "databaseTypes=", "connectionStrings=x"};
        // "dbase" inside a value is not taken for the "--db" option.
        QTest::newRow("no database options")
            << tool("--project=\"dbase\" ")
            << QStringList{"databaseNames=", "databaseTypes=", "connectionStrings="};
        QTest::newRow("missing connection list stands in as the line")
            << QStringList{"Scrivlet --db=\"A\" "}
            << QStringList{"databaseNames=A", "connectionStrings=Scrivlet --db=\"A\" "};
        // UNC paths, a leading backslash, a leading slash and a drive letter all count as absolute
        // and are kept. Anything else is joined to AppFolder with a backslash, keeping its own
        // separators, as in "sub/dir".
        QTest::newRow("absolute and relative input folders")
            << tool("--i=\"\\\\server\\share|\\Root|/srv/web|D:\\Web|Includes|sub/dir\" ")
            << QStringList{"inputFolders=\\\\server\\share ; \\Root ; /srv/web ; D:\\Web ; "
                           "C:\\Tools\\Includes ; C:\\Tools\\sub/dir"};
        // A style sheet is kept only if it ends in ".css", in any case, with a name in front;
        // ".css" alone and "blue.txt" both give an empty value.
        QTest::newRow("style sheet")
            << tool("--css=\"Blue.CSS\" ") << QStringList{"styleSheet=Blue.CSS"};
        QTest::newRow("style sheet without a name")
            << tool("--css=\".css\" ") << QStringList{"styleSheet="};
        QTest::newRow("not a style sheet")
            << tool("--css=\"blue.txt\" ") << QStringList{"styleSheet="};
        QTest::newRow("escaped quotes and doubled backslashes are undone")
            << tool("--o=\"C:\\Docs\\\\\" --project=\"x\\\" --o=\\\"/elsewhere\" ")
            << QStringList{"outputFolder=C:\\Docs\\", "projectName=x\" --o=\"/elsewhere"};
        // On a line written before values were escaped, a single backslash before the closing
        // quote stays a backslash, and the options after it are still read.
        QTest::newRow("a file from before escaping keeps its trailing backslash")
            << tool("--webroot=\"C:\\Inetpub\\wwwroot\\\" --db=\"Shop\" --databasetypes=\"SQL\" "
                    "--dsn=\"DSN=shop\" ")
            << QStringList{"rootFolder=C:\\Inetpub\\wwwroot\\", "databaseNames=Shop",
                           "connectionStrings=DSN=shop"};
        // Option text inside a value never sets an option: the "-v=0" and "--o" inside the style
        // sheet value leave verboseMode at 1 and outputFolder empty.
        QTest::newRow("an option inside a composed value is only text")
            << tool("--v=1 --css=\"x -v=0 --o=\\\"y\\\".css\" ")
            << QStringList{"verboseMode=1", "outputFolder=", "styleSheet=x -v=0 --o=\"y\".css"};

        // 8 Mi characters with no option syntax, followed by fragments of it (a lone hyphen, "--",
        // "=" and an unmatched quote), none of which forms an option.
        QString huge = ToolStart;
        huge += QString(8 * 1024 * 1024, QLatin1Char('x'));
        huge += QStringLiteral(" \"-\" -- - = \" ");
        QTest::newRow("huge line without options")
            << QStringList{huge} << QStringList{"projectName=", "inputFolders=", "verboseMode=1"};
        // Options placed after the huge run must still be found.
        QTest::newRow("huge line with options at the end")
            << QStringList{huge + "--project=\"End\" --v=0 "}
            << QStringList{"projectName=End", "verboseMode=0"};
    }

    void edgeCases()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        // The lines are read against AppFolder, and only the row's listed fields are checked.
        expectFields(readConfiguration(lines, AppFolder), expected);
    }

    // The single walk over the line must give exactly what each option's
    // regular expression gives.
    void optionsMatchTheirPatterns_data()
    {
        // Rows give only the line; the expected value of each option is worked out from its
        // pattern in the test itself.
        QTest::addColumn<QString>("line");

        QTest::newRow("composed line")
            << "\"C:\\T\\Scrivlet.exe\" --i=\"C:\\Web|D:\\Inc\" --o=\"C:\\temp\" "
               "--project=\"Project1\" --webroot=\"C:\\Web\" --db=\"Shop\" "
               "--databasetypes=\"SQL\" --dsn=\"DSN=shop;UID=sa\" --compath=\"C:\\Com\" "
               "--htmlhelpprog=\"C:/Progra~1/HTMLHe~1/hhc.exe\" --musthave=\"\\.asp$\" "
               "--mustnothave=\"_vti\" --useincludes=1 --gsp=0 --defaultlanguage=\"VBScript\" "
               "--cs=1 --l=1 --c=0 --h=1 --displaydescriptions=1 --v=1 --hh=0 --txt=1 --e=0 "
               "--css=\"blue.css\" ";
        // The same option repeats with fitting values, an empty value and values that do not fit,
        // so the single walk must choose the same occurrence the pattern does.
        QTest::newRow("repeated options, last fitting wins")
            << "Scrivlet --o=\"a\" --o=\"b\" --o=\"\" --v=1 --v=x --v=0 --v= ";
        QTest::newRow("value at the very end") << "Scrivlet --o=\"a\" --db=\"d\"";
        // Blanks and tabs on both sides of '=' and inside the quotes.
        QTest::newRow("white space around the equals sign")
            << "Scrivlet --o \t=  \"  x y  \" --v =\t 1 --db= \"\t\"";
        QTest::newRow("white space only value") << "Scrivlet --project=\"   \" --o=\" \t\" .";
        // An unclosed quote is followed by more option text, which the walk must treat exactly as
        // the pattern does.
        QTest::newRow("unclosed quote") << "Scrivlet --o=\"a\" --project=\"open --i=\"x\" ";
        QTest::newRow("quote inside a later value") << "Scrivlet --i=\"a\" --o=\"--i=\"b\" \" ";
        // Names with extra characters, such as "--ix" and "--vv", and a single hyphen, "-o".
        QTest::newRow("names run on") << "Scrivlet --ix=\"a\" --vv=1 --v1=2 --o2=\"b\" -o=\"c\" ";
        QTest::newRow("option at the start") << "-o=\"x\" -v=1 Scrivlet";
        QTest::newRow("hyphen at the second character") << "x-o=\"y\" z";
        QTest::newRow("upper case names") << "SCRIVLET --DB=\"A|B\" --DSN=\"c\" --CSS=\"X.CSS\" ";
        // Look-alike characters: a long s, a no-break space, an Arabic-Indic digit and an accented
        // letter. Case-insensitive matching can fold some of these, so the walk must follow the
        // pattern's rules and not plain ASCII.
        QTest::newRow("non-ASCII look-alikes") << QString::fromUtf8(
            "Scrivlet --\u017Fdn=\"x\" --o\u00A0=\"y\" --v=\u0661 --o=\"\u00E9\" ");
        QTest::newRow("carriage return inside")
            << QStringLiteral("Scrivlet --o=\"a\rb\" --v=\r1 --project=\"p\"\r");
        QTest::newRow("line feed inside")
            << QStringLiteral("Scrivlet --o=\"a\" --v=1\n --o=\"b\" --v=0 ");
        // 2000 hyphens then 2000 quotes: many possible option starts, none of which completes.
        QTest::newRow("hyphens and quotes only") << QStringLiteral("Scrivlet ") +
                                                        QString(2000, QLatin1Char('-')) +
                                                        QString(2000, QLatin1Char('"'));
        // An empty line must give the same absence as the patterns.
        QTest::newRow("empty") << QString();
    }

    void optionsMatchTheirPatterns()
    {
        QFETCH(QString, line);
        const ToolLineOptions options(line);
        // The cast from int relies on the Option values running from 0 up to OptionCount without
        // gaps.
        for (int option = 0; option < ToolLineOptions::OptionCount; ++option) {
            const auto id = ToolLineOptions::Option(option);
            const QString pattern = ToolLineOptions::pattern(id);
            // When the pattern matches, the expectation is the text that RegExpReplace gives for
            // "$1". When it does not match, the option must be absent, not empty.
            const std::optional<QString> expected =
                RegExpTest(line, pattern, true, true)
                    ? std::optional(RegExpReplace(line, QStringLiteral("$1"), pattern, true, true))
                    : std::nullopt;
            // Comparing the optionals means absent against absent and equal text against equal
            // text; a failure names the option.
            QVERIFY2(options.value(id) == expected, qPrintable(ToolLineOptions::name(id)));
        }
    }

    // A line in the composed form is read as the C runtime splits it, and
    // these other lines, whose values hold no escapes, by the patterns.
    void composedFormReadsAsItsSplit_data()
    {
        // composed says whether the line is in the form the oracle accepts; that claim is itself
        // checked before the values are compared.
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("composed");

        const QString program = QStringLiteral("\"C:\\T\\Scrivlet.exe\" ");
        const auto row = [&program](const char *name, const char *options, bool composed) {
            QTest::newRow(name) << program + QString::fromUtf8(options) << composed;
        };
        // Rows marked true are in the composed form: one blank between options, quoted values with
        // backslash escapes, and a trailing blank.
        row("plain values", "--i=\"C:\\Web|D:\\Inc\" --v=1 --project=\"  Shop\" ", true);
        row("escaped quote", "--project=\"a\\\"b\" --o=\"x\" ", true);
        row("backslashes before an escaped quote", "--project=\"a\\\\\\\"b\" ", true);
        row("doubled trailing backslashes", "--o=\"C:\\Docs\\\\\" --v=0 ", true);
        row("backslashes inside stay single", "--o=\"C:\\a\\\\b\" ", true);
        row("white space only value", "--project=\" \t \" ", true);
        row("empty value keeps the earlier one", "--o=\"a\" --o=\"\" ", true);
        row("repeated option, last wins", "--o=\"a\" --o=\"b\" --v=1 --v=0 ", true);
        row("option text inside a value", "--css=\"x --o=\\\"y\\\".css\" ", true);
        // Rows from here are marked false: the layout differs, the quoting is not the composed
        // form's, or a name is unknown or in another case.
        row("no space at the end", "--o=\"a\" --v=1", false);
        row("two spaces between options", "--o=\"a\"  --v=1 ", false);
        row("tab between options", "--o=\"a\"\t--v=1 ", false);
        row("doubled quote inside a value", "--project=\"a\"\"b\" ", false);
        row("odd trailing backslashes", "--o=\"C:\\Docs\\\" --v=0 ", false);
        row("text after the closing quote", "--o=\"a\"b --v=0 ", false);
        row("unquoted value", "--o=a ", false);
        row("quoted switch", "--v=\"1\" ", false);
        row("switch of two digits", "--v=10 ", false);
        row("non-ASCII digit", "--v=\u0661 ", false);
        row("unknown option", "--x=\"a\" ", false);
        row("name in another case", "--O=\"a\" ", false);
        row("unclosed value", "--o=\"a ", false);
        row("no equals sign", "--o --v=1 ", false);
        // The program path alone, with no options, is not in the composed form.
        QTest::newRow("program only") << QStringLiteral("\"C:\\T\\Scrivlet.exe\" ") << false;
    }

    void composedFormReadsAsItsSplit()
    {
        QFETCH(QString, line);
        QFETCH(bool, composed);
        // The oracle gives the values of a composed line as the C runtime splits it, or nothing
        // when the line is not in that form.
        const std::optional<ComposedFormOracle::Values> expected = ComposedFormOracle::values(line);
        QCOMPARE(expected.has_value(), composed);
        // The AsWritten reading must equal the oracle on composed lines and the plain pattern
        // reading on all others.
        const ToolLineOptions options(line, ToolLineOptions::Reading::AsWritten);
        const ToolLineOptions patterns(line);
        for (int option = 0; option < ToolLineOptions::OptionCount; ++option) {
            const auto id = ToolLineOptions::Option(option);
            // The oracle's values are indexed in the same order as Option.
            QVERIFY2(options.value(id) == (expected ? (*expected)[option] : patterns.value(id)),
                     qPrintable(ToolLineOptions::name(id)));
        }
    }

    // Each value is read as written or by its pattern on its own, so edits
    // between values leave escaped ones alone, and old lines, written before
    // values were escaped, read as they did where the two readings differ.
    void valuesReadOneByOne_data()
    {
        // Option text is appended after a quoted program path that itself contains "-v=0".
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");

        const auto row = [](const char *name, const char *options, const char *option,
                            const char *value) {
            QTest::newRow(name) << QString::fromUtf8(options) << QString::fromUtf8(option)
                                << QString::fromUtf8(value);
        };
        // An escaped trailing backslash is undone even though an unknown option follows it.
        row("escaped, then an unknown option", "--webroot=\"C:\\Web\\\\\" --extra=1 ", "webroot",
            "C:\\Web\\");
        row("escaped quotes, two blanks after", "--project=\"My \\\"Big\\\" Shop\"  --o=\"x\" ",
            "project", "My \"Big\" Shop");
        row("escaped, blanks around the equals sign", "--o = \"C:\\Docs\\\\\" --v=1 ", "o",
            "C:\\Docs\\");
        row("escaped, ending the line", "--o=\"x\" --project=\"a\\\"b\"", "project", "a\"b");
        row("style sheet ending the line", "--v=1 --css=\"blue.css\"", "css", "blue.css");
        // The "--v=0" inside an escaped value does not override the earlier --v=1.
        row("option text inside an escaped value, option moved",
            "--v=1 --project=\"a \\\"--v=0\\\" --o=\\\"y\\\"\" ", "v", "1");
        // The "-v=0" inside the quoted program path is not an option, so v stays absent.
        row("option text inside the quoted program", "--o=\"x\" ", "v", "<absent>");
        // Rows marked "old" are lines written before values were escaped. Where the two readings
        // differ, they read as the patterns do: a single trailing backslash stays and the next
        // option is still found.
        row("old: one trailing backslash", "--webroot=\"C:\\Web\\\" --project=\"Shop\" ", "webroot",
            "C:\\Web\\");
        row("old: one trailing backslash, next one", "--webroot=\"C:\\Web\\\" --project=\"Shop\" ",
            "project", "Shop");
        row("old: one trailing backslash before switches",
            "--musthave=\"bin\\\" --useincludes=1 --defaultlanguage=\"JScript\" ", "musthave",
            "bin\\");
        row("old: three trailing backslashes", "--o=\"C:\\\\\\\" --v=0 ", "o", "C:\\\\\\");
        // An unescaped quote ends the value, so only "My " is read.
        row("old: plain quote", "--project=\"My \"Big\" Shop\" --o=\"x\" ", "project", "My ");
        // An even run of trailing backslashes is read as escaped and halved: two become one.
        row("old: even trailing run, now halved", "--musthave=\"\\.asp$|bin\\\\\" --v=0 ",
            "musthave", "\\.asp$|bin\\");
        row("old: backslash and quote inside, now escaped", "--musthave=\"a\\\"b\" --v=0 ",
            "musthave", "a\"b");
        // Text after the closing quote ("c") is not an option, so the value is not read as
        // written; the pattern gives "a\".
        row("escaped value not followed by an option", "--project=\"a\\\"b\" c --o=\"x\" ",
            "project", "a\\");
        // An empty value does not replace the earlier "a".
        row("empty escaped value keeps the earlier one", "--o=\"a\" --o=\"\" ", "o", "a");
    }

    void valuesReadOneByOne()
    {
        QFETCH(QString, options);
        QFETCH(QString, option);
        QFETCH(QString, value);
        const ToolLineOptions read(QStringLiteral("\"C:\\T -v=0\\Scrivlet.exe\" ") + options,
                                   ToolLineOptions::Reading::AsWritten);
        // optionNamed gives -1 for an unknown name; the check stops such a row before the cast.
        const int id = ComposedFormOracle::optionNamed(option);
        QVERIFY(id >= 0);
        // value_or maps an absent option to "<absent>", so absence cannot be confused with an
        // empty value.
        QCOMPARE(read.value(ToolLineOptions::Option(id)).value_or(QStringLiteral("<absent>")),
                 value);
    }

    // A value for a one-line box that no run could take is refused, named with
    // its length; lists and shorter values are read as they are.
    void valuesLongerThanAnyRunAreRefused_data()
    {
        // project and mustHave are the expected fields; refused lists "option length" for each
        // value turned down.
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("mustHave");
        QTest::addColumn<QStringList>("refused");

        // Exactly 10 characters, the limit passed to readToolLine below, is still accepted.
        QTest::newRow("at the limit") << "--project=\"0123456789\" --musthave=\"a\" "
                                      << "0123456789"
                                      << "a" << QStringList();
        // Length is measured after unescaping. The project value ends in a doubled backslash,
        // which becomes one, leaving 10 characters, so it is accepted. The mustHave value becomes
        // 11 characters with its quote unescaped, so it is refused and left empty.
        QTest::newRow("over the limit, escapes undone first")
            << "--project=\"012345678\\\\\" --musthave=\"a\\\"bcdefghij\" "
            << "012345678\\"
            << "" << QStringList{"--musthave 11"};
        // The --i list item has 12 characters but is not refused, because lists are not limited.
        QTest::newRow("two over the limit")
            << "--project=\"0123456789a\" --musthave=\"0123456789ab\" --i=\"0123456789ab\" "
            << ""
            << "" << QStringList{"--project 11", "--musthave 12"};
    }

    void valuesLongerThanAnyRunAreRefused()
    {
        QFETCH(QString, options);
        QFETCH(QString, project);
        QFETCH(QString, mustHave);
        QFETCH(QStringList, refused);
        // Reads one tool line with C:\T as the application folder and 10 as the longest value
        // accepted.
        const ConfigurationSettings settings = readToolLine(
            QStringLiteral("\"C:\\T\\Scrivlet.exe\" ") + options, QStringLiteral("C:\\T"), 10);
        QCOMPARE(settings.projectName, project);
        QCOMPARE(settings.mustHave, mustHave);
        QStringList named;
        // refusedValues holds option and length pairs in line order, so --project comes before
        // --musthave.
        for (const auto &[option, length] : settings.refusedValues)
            named << option + QLatin1Char(' ') + QString::number(length);
        QCOMPARE(named, refused);
        // Only the rows with an --i list check its first folder, resolved under C:\T.
        if (options.contains(QLatin1String("--i=")))
            QCOMPARE(settings.inputFolders.at(0), QStringLiteral("C:\\T\\0123456789ab"));
    }

    void styleSheetEntry_data()
    {
        QTest::addColumn<QString>("styleSheet");
        QTest::addColumn<int>("entry");

        // Entries are compared without ".css" and regardless of case; "BLUE" equals both "blue"
        // and "Blue", and the later one, at 3, is returned.
        QTest::newRow("any case, last of equals") << "BLUE.css" << 3;
        QTest::newRow("exact") << "red.css" << 1;
        QTest::newRow("not listed") << "green.css" << -1;
        // An empty name gives -1, not the entry at 0.
        QTest::newRow("none given") << "" << -1;
    }

    void styleSheetEntry()
    {
        QFETCH(QString, styleSheet);
        QFETCH(int, entry);
        const QStringList entries = {"------------------none------------------", "red", "blue",
                                     "Blue"};
        QCOMPARE(styleSheetEntryFor(entries, styleSheet), entry);
    }
};

// The tests need no windows, so the application runs without a GUI; the moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestConfiguration)
#include "tst_configuration.moc"
