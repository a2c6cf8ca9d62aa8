/*
 * Exercises error reporting: ReportError appends a block of tab-indented CRLF field lines to the
 * GUI log and shows one critical message through the fake platform, whose recorded messages and
 * journal the tests inspect. Each test starts with a fresh temporary folder, reset globals and an
 * empty log, so log bytes and message counts come only from that test's calls. Other tests cover
 * masking of passwords in connection strings, escaping of control characters in the log, failures
 * to create or append the log, ErrorContext's check and test helpers, and GetFileContents.
 */
#include "common/FileContents.h"
#include "common/Globals.h"
#include "diagnostics/ErrorContext.h"
#include "diagnostics/ErrorReporter.h"
#include "diagnostics/SecretMasking.h"
#include "support/FakePlatform.h"
#include "support/SystemKind.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs every private slot as a test, with init before and cleanup after each one.
class TestDiagnostics : public QObject
{
    Q_OBJECT

private:
    // Owns the per-test folder that holds the log; deleting it in cleanup also removes the folder
    // and everything in it.
    QTemporaryDir *m_dir = nullptr;
    // Refers to the platform double returned by FakePlatform::install, which is not owned here, so
    // cleanup does not delete it.
    FakePlatform *m_fake = nullptr;

    QString logPath() const { return m_dir->filePath(QStringLiteral("GUI.log")); }
    QByteArray logBytes() const
    {
        QFile file(logPath());
        // Returns the marker "<missing>" rather than an empty array when the log cannot be opened,
        // so a test that expects an empty log fails if the file is absent.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private Q_SLOTS:
    void init()
    {
        // Installed first, so the log creation below already runs against the fake.
        m_fake = &FakePlatform::install();
        m_dir = new QTemporaryDir;
        // Assigning a default-constructed Globals drops settings an earlier test changed, such as
        // a GuiLogPath into a deleted folder or a cleared ProductTitle.
        globals() = Globals();
        globals().GuiLogPath = logPath();
        globals().ProductTitle = QStringLiteral("Scrivlet");
        // Starts each test with an empty log, which the first test's whole-content comparison
        // relies on.
        CreateGUILogFile(logPath(), QString());
    }
    void cleanup()
    {
        delete m_dir;
        m_dir = nullptr;
    }

    void reportInFreshLogAndTwoInARow()
    {
        ReportError(53, QStringLiteral("File not found"), QStringLiteral("Module1"),
                    QStringLiteral("GetFileContents"), QStringLiteral("FileName As String"),
                    QStringLiteral("C:\\x.log, N/A"), QStringLiteral("Getting Contents of File"));
        // The expected block is a blank line, a heading naming the product, the date and time from
        // the fake platform, one tab-indented line per argument and a closing blank line, all
        // ending in CRLF.
        const QByteArray one = "\r\nSCRIVLET APPLICATION ERROR:\r\n"
                               "\tError Date: Tuesday, 5 March 2024\r\n"
                               "\tError Time: 14:07:09 UTC\r\n"
                               "\tError Number: 53\r\n"
                               "\tError Description: File not found\r\n"
                               "\tError Module: Module1\r\n"
                               "\tError Method: GetFileContents\r\n"
                               "\tError Argument Names: FileName As String\r\n"
                               "\tError Argument Values: C:\\x.log, N/A\r\n"
                               "\tError Task: Getting Contents of File\r\n"
                               "\r\n";
        QCOMPARE(logBytes(), one);
        // One message per report; it names the log by file name alone and repeats every field
        // except the date and time.
        QCOMPARE(m_fake->messages.size(), 1);
        QCOMPARE(m_fake->messages[0].text,
                 QStringLiteral("Error 53: File not found in Module1.GetFileContents()\r\n"
                                "See the log file 'GUI.log' for full details of this error."
                                "\tError Number: 53\r\n"
                                "\tError Description: File not found\r\n"
                                "\tError Module: Module1\r\n"
                                "\tError Method: GetFileContents\r\n"
                                "\tError Argument Names: FileName As String\r\n"
                                "\tError Argument Values: C:\\x.log, N/A\r\n"
                                "\tError Task: Getting Contents of File"));
        QCOMPARE(m_fake->messages[0].title, QStringLiteral("Scrivlet"));
        QCOMPARE(m_fake->messages[0].icon, MessageIcon::Critical);
        QCOMPARE(m_fake->messages[0].buttons, MessageButtons::Ok);

        // Empty argument names and values are accepted, and the second block is appended after the
        // first, which stays byte for byte unchanged.
        ReportError(7, QStringLiteral("Out of memory"), QStringLiteral("Form1"),
                    QStringLiteral("ResetOptions"), QString(), QString(),
                    QStringLiteral("Resetting Options"));
        QVERIFY(logBytes().startsWith(one + "\r\nSCRIVLET APPLICATION ERROR:\r\n"));
        QVERIFY(logBytes().endsWith("\tError Task: Resetting Options\r\n\r\n"));
    }

    void reportNamesALogKeptElsewhereInFull()
    {
        if (windowsSystem())
            QSKIP("Windows keeps the user's data in Local AppData, which no variable moves");
        QTemporaryDir dataHome;
        // Points the per-user data folder into a temporary folder, so the log kept elsewhere lands
        // where the test can read it.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        m_fake->programFolder = m_dir->path();
        // With the program folder read-only, the log cannot stay beside the program and is kept
        // under the data folder instead.
        m_fake->readOnlyProgramFolder = true;
        const QString kept = dataHome.filePath(QStringLiteral("scrivlet-configurator/GUI.log"));
        // Recreated after the fake settings change so that the new location applies.
        CreateGUILogFile(logPath(), QString());

        ReportError(13, QStringLiteral("Permission denied"), QStringLiteral("frmFileManager"),
                    QStringLiteral("cmdOK_Click"), QString(), QString(), QString());
        // Unset right after the report so later tests see the default data folder.
        qunsetenv("XDG_DATA_HOME");
        // When the log is kept elsewhere the message gives its full path instead of only its file
        // name.
        QVERIFY2(m_fake->messages.value(0).text.contains("\r\nSee the log file '" + kept +
                                                         "' for full details of this error.\t"),
                 qPrintable(m_fake->messages.value(0).text));
        QFile log(kept);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("\tError Number: 13\r\n"));
    }

    void emptyTaskAndNegativeNumber()
    {
        // A negative number keeps its minus sign in the heading and in the field, and an empty
        // task is shown as Unspecified in both message and log.
        ReportError(-2147024891, QStringLiteral("Access is denied"), QStringLiteral("Module1"),
                    QStringLiteral("AddDatabase"), QString(), QString(), QString());
        const QString text = m_fake->messages.value(0).text;
        QVERIFY(text.startsWith(
            QStringLiteral("Error -2147024891: Access is denied in Module1.AddDatabase()")));
        QVERIFY(text.contains(QStringLiteral("\tError Number: -2147024891\r\n")));
        QVERIFY(text.endsWith(QStringLiteral("\tError Task: Unspecified")));
        QVERIFY(logBytes().contains("\tError Number: -2147024891\r\n"));
        QVERIFY(logBytes().contains("\tError Task: Unspecified\r\n"));
    }

    void passwordsNeverReachTheReport_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("secret");
        // Each row puts a connection string among comma-separated argument values; the secret
        // column holds the part that must not appear anywhere.
        QTest::newRow("PWD") << QStringLiteral("Shop, SQL, DSN=shop;UID=sa;PWD=hunter2;")
                             << "hunter2";
        QTest::newRow("Password any case")
            << QStringLiteral("Shop, Access, Provider=x;password = s3cret") << "s3cret";
        QTest::newRow("braced") << QStringLiteral("Shop, SQL, Server=a;Pwd={a;b};") << "a;b";
        // Commas also separate argument values, yet the unquoted value after PWD is hidden past
        // the comma as well.
        QTest::newRow("comma inside") << QStringLiteral("Shop, SQL, Server=a;PWD=ab,cd") << "cd";
        QTest::newRow("quoted") << QStringLiteral("Shop, SQL, Password=\"p;q\";UID=x") << "q";
        // A doubled closing brace inside braces stands for one brace, so the braced value runs on
        // through cd;ef instead of ending at the first brace.
        QTest::newRow("doubled brace") << QStringLiteral("Shop, SQL, PWD={ab}}cd;ef};") << "cd;ef";
        QTest::newRow("doubled quote")
            << QStringLiteral("Shop, SQL, Password=\"ab\"\"cd;ef\"") << "cd;ef";
        // Here the value only has to be hidden up to the pipe.
        QTest::newRow("after number")
            << QStringLiteral("2, Shop, MySQL, Server=h;Password=top|x") << "top";
    }
    void passwordsNeverReachTheReport()
    {
        QFETCH(QString, values);
        QFETCH(QString, secret);
        ReportError(5, QStringLiteral("Invalid procedure call or argument"),
                    QStringLiteral("Module1"), QStringLiteral("AddDatabase"),
                    QStringLiteral("DatabaseName As String"), values,
                    QStringLiteral("Adding Database"));
        // Both outputs are checked because the message and the log are formed separately; the
        // asterisks show the value was replaced, not dropped.
        QVERIFY(!logBytes().contains(secret.toUtf8()));
        QVERIFY(!m_fake->messages.value(0).text.contains(secret));
        QVERIFY(logBytes().contains("********"));
    }

    // Each spelling of a password key that the three kinds' drivers take.
    void everyPasswordKeyIsMasked_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("masked");
        // Input and expected output differ only in the value after the given key, so neighbouring
        // keys and the trailing Port must survive untouched.
        const auto row = [](const char *key) {
            QTest::newRow(key) << QStringLiteral("Server=h;UID=u;%1=s3cret;Port=1").arg(key)
                               << QStringLiteral("Server=h;UID=u;%1=********;Port=1").arg(key);
        };
        // The last spelling shows that key matching ignores case and spaces around the colon.
        for (const char *key :
             {"PWD", "Pwd", "pwd", "Password", "PASSWORD", "PWD1", "PWD2", "PWD3", "PASSWORD1",
              "Password2", "password3", "Old Password", "Jet OLEDB:Database Password",
              "Jet OLEDB:New Database Password", "jet oledb : database password"})
            row(key);
        // Braced and quoted values are replaced whole, delimiters included, and each numbered key
        // is masked on its own.
        QTest::newRow("every factor of one login")
            << QStringLiteral("DRIVER={MySQL ODBC 8.0 Unicode Driver};UID=u;PWD1=a1;PWD2={b;2};"
                              "PASSWORD3=\"c3\"")
            << QStringLiteral("DRIVER={MySQL ODBC 8.0 Unicode Driver};UID=u;PWD1=********;"
                              "PWD2=********;PASSWORD3=********");
        QTest::newRow("a new and an old Jet password")
            << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\db.mdb;"
                              "Jet OLEDB:Database Password=old;Jet OLEDB:New Database Password=new")
            << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\db.mdb;"
                              "Jet OLEDB:Database Password=********;"
                              "Jet OLEDB:New Database Password=********");
        // Keys must match in full: MyPassword only ends in Password and stays visible.
        QTest::newRow("keys that only end like one stay")
            << QStringLiteral("Server=h;MyPassword=y;Persist Security Info=False")
            << QStringLiteral("Server=h;MyPassword=y;Persist Security Info=False");
    }
    void everyPasswordKeyIsMasked()
    {
        QFETCH(QString, connection);
        QFETCH(QString, masked);
        // Calls the masking directly, without going through ReportError.
        QCOMPARE(maskSecrets(connection), masked);
    }

    // A file name holding line breaks cannot write lines of its own into the log.
    void controlCharactersAreEscapedInTheLogOnly()
    {
        // Carries CR, LF, tab, an escape sequence and a line separator, laid out to look like an
        // extra Error Task line.
        const QString forged = QStringLiteral("C:\\a.bat\r\n\tError Task: forged\r\n\x1b[2J\u2028");
        ReportError(53, QStringLiteral("File not found"), QStringLiteral("Module1"),
                    QStringLiteral("GetFileContents"), QStringLiteral("FileName As String"),
                    forged + QStringLiteral(", N/A"), QStringLiteral("Getting\tContents"));
        const QByteArray log = logBytes();
        // In the log each such character becomes <U+XXXX> with its hexadecimal code, so the value
        // stays on a single line.
        QVERIFY2(
            log.contains("\tError Argument Values: C:\\a.bat<U+000D><U+000A><U+0009>Error Task: "
                         "forged<U+000D><U+000A><U+001B>[2J<U+2028>, N/A\r\n"),
            log.constData());
        QVERIFY(log.contains("\tError Task: Getting<U+0009>Contents\r\n"));
        // Only the real task line starts after a line break, so the embedded one was written as
        // text.
        QCOMPARE(log.count("\r\n\tError Task: "), 1);
        // The message shows the value raw, which is why the escaping happens only in the log.
        QVERIFY(m_fake->messages.value(0).text.contains(forged));
    }

    void logLinkIsRefusedLikeAnyUncreatableLog()
    {
        if (windowsSystem())
            QSKIP("A link made here is a Windows shortcut, an ordinary file");
        // A file that must survive unchanged when the log path is a link to it.
        const QString victim = m_dir->filePath(QStringLiteral("notes.txt"));
        QFile notes(victim);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("private\n");
        notes.close();
        const QString link = m_dir->filePath(QStringLiteral("linked.log"));
        QVERIFY(QFile::link(victim, link));
        globals().GuiLogPath = link;
        // Creating the log through the link must be refused, not overwrite the file it points to.
        CreateGUILogFile(link, QStringLiteral("new log"));
        ReportError(1, QStringLiteral("x"), QStringLiteral("Module1"), QStringLiteral("M"),
                    QString(), QString(), QStringLiteral("T"));
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(notes.readAll(), QByteArray("private\n"));
        // Open, write and close of the log fail one by one, then the report shows.
        QCOMPARE(m_fake->messages.size(), 4);
        // The first of the four messages reports the open failure with the system's error number
        // and text.
        QVERIFY(m_fake->messages[0].text.startsWith(QStringLiteral(
            "Error 40: Too many levels of symbolic links in Module1.CreateGUILogFile()")));
    }

    void appendNeverCreatesAMissingFile()
    {
        // The log path names a file that was never created.
        const QString missing = m_dir->filePath(QStringLiteral("missing.log"));
        globals().GuiLogPath = missing;
        ReportError(1, QStringLiteral("x"), QStringLiteral("Module1"), QStringLiteral("M"),
                    QString(), QString(), QStringLiteral("T"));
        QVERIFY(!QFile::exists(missing));
        // The failed append is not announced on its own and is not retried.
        QCOMPARE(m_fake->messages.size(), 1);
        // The fake records each append attempt in its journal, so one matching entry means one
        // attempt.
        QCOMPARE(m_fake->journal.filter(QStringLiteral("append:")).size(), 1);
    }

    void uncreatableLogIsReportedWithEmptyTitle()
    {
        // With the product title cleared, every message carries an empty title.
        globals().ProductTitle.clear();
        // The parent folders do not exist, so the log cannot be opened.
        const QString path = m_dir->filePath(QStringLiteral("no/such/folder/GUI.log"));
        globals().GuiLogPath = path;
        CreateGUILogFile(path, QString());
        // Open, write and close fail one by one.
        QCOMPARE(m_fake->messages.size(), 3);
        for (const FakeMessage &message : std::as_const(m_fake->messages)) {
            QCOMPARE(message.title, QString());
            QVERIFY(message.text.contains(QStringLiteral(" in Module1.CreateGUILogFile()")));
            QVERIFY(message.text.endsWith(QStringLiteral("\tError Task: Creating Log File")));
        }
        // The number reported for the failed open depends on the system.
        QVERIFY(m_fake->messages[0].text.startsWith(
            windowsSystem() ? QStringLiteral("Error 3: ")
                            : QStringLiteral("Error 2: No such file or directory")));
        QVERIFY(m_fake->messages[1].text.startsWith(QStringLiteral("Error 9: ")));
    }

    void createReplacesWhateverTheLogHeld()
    {
        // Giving initial content first shows that the second call truncates rather than appends.
        CreateGUILogFile(logPath(), QStringLiteral("old reports"));
        CreateGUILogFile(logPath(), QString());
        QCOMPARE(logBytes(), QByteArray());
    }

    void failedStepsAreReportedAndTheProcedureGoesOn()
    {
        // The context supplies module, method and task to every report it makes.
        ErrorContext context(QStringLiteral("Form1"), QStringLiteral("btnRunTask_Click"),
                             QStringLiteral("Documenting a Project"));
        // check reports a failed status and returns false.
        QVERIFY(!context.check(Status::failed(1, QStringLiteral("first"))));
        context.setTask(QStringLiteral("Stage two"));
        // A failed test counts as passed.
        QVERIFY(context.test(Result<bool>{false, Status::failed(2, QStringLiteral("second"))}));
        // With an ok status test returns the value it carries, here false, and reports nothing.
        QVERIFY(!context.test(Result<bool>{false, Status::ok()}));
        QVERIFY(context.check(Status::ok()));
        // Two reports, each ending with the task that was current when it was made.
        QCOMPARE(m_fake->messages.size(), 2);
        QVERIFY(m_fake->messages[0].text.endsWith(QStringLiteral("Task: Documenting a Project")));
        QVERIFY(m_fake->messages[1].text.endsWith(QStringLiteral("Task: Stage two")));
    }

    void missingFileGivesTwoReports()
    {
        const QString missing = m_dir->filePath(QStringLiteral("none.log"));
        // A missing file yields an empty string after two reports.
        QCOMPARE(GetFileContents(missing), QString());
        QCOMPARE(m_fake->messages.size(), 2);
        QVERIFY(m_fake->messages[0].text.contains(QStringLiteral("Module1.GetFileContents()")));
        // The first report lists the path followed by N/A as the argument values.
        QVERIFY(m_fake->messages[0].text.contains(QStringLiteral("Error Argument Values: ") +
                                                  missing + QStringLiteral(", N/A")));
    }

    void fileContentsWhole()
    {
        const QString path = m_dir->filePath(QStringLiteral("run.log"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writes CRLF lines and lone 0xE9 bytes that are not valid UTF-8.
        file.write("line one\r\nline two\r\n\xe9t\xe9");
        file.close();
        // The same bytes come back as Latin-1 characters with CRLF kept, so the read neither
        // converts line ends nor decodes as UTF-8.
        QCOMPARE(GetFileContents(path), QString::fromLatin1("line one\r\nline two\r\n\xe9t\xe9"));
        // A successful read reports nothing.
        QVERIFY(m_fake->messages.isEmpty());
    }
};

// Generates main, which creates the application object and runs the test slots, each data function
// before its test.
QTEST_MAIN(TestDiagnostics)
#include "tst_diagnostics.moc"
