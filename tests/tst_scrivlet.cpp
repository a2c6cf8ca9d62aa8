// Runs the reference Scrivlet, as the configurator does, on a small ASP site.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

namespace {

// Both paths come from build definitions, so the tests run against the built program and the
// shipped test site.
const QString Program = QStringLiteral(SCRIVLET_APP_DIR "/Scrivlet.exe");
const QString Site = QStringLiteral(SCRIVLET_TEST_DATA "/site");

struct RunResult
{
    // The value stays -1 when the run times out or crashes, which the tests can tell apart from
    // any real exit code.
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

QString readText(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty string, so tests read emptiness as the file not
    // being written.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The arguments of the configurator's default command line, as the
// Windows C runtime splits them.
QStringList commandLine(const QString &input, const QString &output, bool text = true)
{
    // Input folders are joined with '|' in --i, as the failing and unreadable-folder rows do; text
    // sets --txt=1 or --txt=0.
    return {QStringLiteral("--i=") + input,
            QStringLiteral("--o=") + output,
            QStringLiteral("--project=Shop"),
            QStringLiteral("--htmlhelpprog=C:/Progra~1/HTMLHe~1/hhc.exe"),
            QStringLiteral(R"(--musthave=\.asa$|\.asp$|\.inc$|\.cls$|\.js$|\.css$)"),
            QStringLiteral("--mustnothave=_ScriptLibrary|_vti|postinfo|DataEnvironment.asa"),
            QStringLiteral("--useincludes=1"),
            QStringLiteral("--gsp=0"),
            QStringLiteral("--defaultlanguage=VBScript"),
            QStringLiteral("--cs=1"),
            QStringLiteral("--l=1"),
            QStringLiteral("--c=0"),
            QStringLiteral("--h=1"),
            QStringLiteral("--displaydescriptions=1"),
            QStringLiteral("--v=1"),
            QStringLiteral("--hh=0"),
            QStringLiteral("--txt=") + (text ? u'1' : u'0'),
            QStringLiteral("--e=0")};
}

RunResult runScrivlet(const QStringList &arguments, const QString &program = Program,
                      bool asOrdinaryUser = false)
{
    // The process is local to the call, so each run starts clean and its output is read only after
    // it ends.
    QProcess process;
    // Root reads any folder, so a permission case drops to an ordinary user.
    if (asOrdinaryUser && ::geteuid() == 0)
        process.start(QStringLiteral("setpriv"),
                      QStringList{QStringLiteral("--reuid=nobody"),
                                  QStringLiteral("--regid=nogroup"),
                                  QStringLiteral("--clear-groups"), program} +
                          arguments);
    else
        process.start(program, arguments);
    RunResult result;
    // After a 60 second timeout the result keeps exitCode -1 and empty output.
    if (!process.waitForFinished(60000))
        return result;
    // A crash counts as -1 too, so checks like exitCode > 0 only pass for a real failing exit.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

QString windowsForm(const QString &path)
{
    // On POSIX toNativeSeparators leaves slashes, so the replace does the work: /src/site becomes
    // \src\site.
    return QDir::toNativeSeparators(path).replace(u'/', u'\\');
}

// What the configurator's run log viewer shows as the time taken.
QString durationOf(const QString &log)
{
    // Each bracket class matches any character, so the pattern must cover the whole log and
    // captures the text between "took " and the next dot.
    static const QRegularExpression pattern(
        QStringLiteral(R"([\s|\w|\W|\S]+Documentation generation took ([^\.]+)\.[\s|\w|\W|\S]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(log);
    // The match must span the whole log, so "Documentation generation took 3 seconds." with text
    // before and after gives "3 seconds"; if the sentence opens or closes the log, the result is
    // empty.
    return match.hasMatch() && match.capturedLength() == log.size() ? match.captured(1) : QString();
}

} // namespace

class tst_Scrivlet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // initTestCase runs the shared normal run once; init and cleanup give each test its own
    // temporary folder.
    void initTestCase();
    void init();
    void cleanup();

    void normalRunCompletes();
    void declarationsAreDocumented_data();
    void declarationsAreDocumented();
    void unselectedCodeIsLeftOut_data();
    void unselectedCodeIsLeftOut();
    void failedRunsSayWhy_data();
    void failedRunsSayWhy();
    void textOutputOffWritesNoText();
    void windowsPathsAreMapped_data();
    void windowsPathsAreMapped();
    void styleSheetIsCopiedFromProgramFolder();
    void unreadableFoldersAreSkippedAndCounted();

private:
    // The normal run's folder and outputs live for the whole test case, so several tests check one
    // run instead of each starting the program.
    QTemporaryDir m_normalDir;
    RunResult m_normal;
    QString m_html;
    QString m_text;
    QString m_log;
    // A fresh folder is made in init and removed in cleanup for each test function and data row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_Scrivlet::initTestCase()
{
    // The program's path is the failure message, so a missing build says where it was looked for.
    QVERIFY2(QFile::exists(Program), qPrintable(Program));
    QVERIFY(m_normalDir.isValid());
    const QString output = m_normalDir.filePath(QStringLiteral("out"));
    m_normal = runScrivlet(commandLine(Site, output));
    // Missing outputs give empty strings here; normalRunCompletes is the test that fails on them.
    m_html = readText(output + QStringLiteral("/Shop.html"));
    m_text = readText(output + QStringLiteral("/Shop.txt"));
    m_log = readText(output + QStringLiteral("/Shop.log"));
}

void tst_Scrivlet::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_Scrivlet::cleanup()
{
    m_dir.reset();
}

void tst_Scrivlet::normalRunCompletes()
{
    QCOMPARE(m_normal.exitCode, 0);
    QVERIFY2(m_normal.standardError.isEmpty(), qPrintable(m_normal.standardError));
    QVERIFY(m_normal.standardOutput.contains(QStringLiteral("Scanning")));
    QVERIFY(m_html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(m_html.trimmed().endsWith(QStringLiteral("</html>")));
    QVERIFY(!m_text.isEmpty());

    QVERIFY(m_log.contains(QStringLiteral("DOCUMENTATION GENERATION COMPLETE")));
    // The duration must be a whole number of seconds, for example "1 second" or "3 seconds".
    QVERIFY2(
        QRegularExpression(QStringLiteral(R"(^\d+ seconds?$)")).match(durationOf(m_log)).hasMatch(),
        qPrintable(m_log));
    // Empty lines are dropped, so the last two lines are the timing and finish lines even when the
    // log ends with CRLF.
    const QStringList lines = m_log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 3);
    QVERIFY(lines.at(lines.size() - 2).startsWith(QStringLiteral("Documentation generation took")));
    QVERIFY(lines.last().startsWith(QStringLiteral("Finished at")));
}

void tst_Scrivlet::declarationsAreDocumented_data()
{
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("description");

    QTest::newRow("VBScript function in an ASP page")
        << "Function Greet(name)"
        << "Falls back to \"guest\" when the name is empty.";
    QTest::newRow("VBScript sub without comment") << "Sub ShowMenu()" << QString();
    QTest::newRow("VBScript class") << "Class Basket"
                                    << "Keeps the basket of one visitor.";
    QTest::newRow("public property") << "Public Property Get Count()"
                                     << "Number of items in the basket.";
    QTest::newRow("private sub in an include file")
        << "Private Sub LogLine(text)"
        << "Writes a line to the trace log when a < b & c.";
    QTest::newRow("server script block of global.asa") << "Sub Application_OnStart"
                                                       << "Runs when the application starts.";
    QTest::newRow("JScript file") << "function buildMenu(items)"
                                  << "from a list of items.";
    QTest::newRow("ASP page in JScript") << "function add(a, b)"
                                         << "Adds two numbers.";
}

void tst_Scrivlet::declarationsAreDocumented()
{
    QFETCH(QString, declaration);
    QFETCH(QString, description);

    QVERIFY2(m_text.contains(declaration), qPrintable(m_text));
    // The HTML must carry the escaped form, so raw markup characters in source comments cannot
    // break the page.
    QVERIFY(m_html.contains(declaration.toHtmlEscaped()));
    if (!description.isEmpty()) {
        QVERIFY(m_text.contains(description));
        QVERIFY(m_html.contains(description.toHtmlEscaped()));
    }
}

void tst_Scrivlet::unselectedCodeIsLeftOut_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("file in a _vti_cnf folder") << "ShouldNotAppear";
    QTest::newRow("file that --musthave does not select") << "NotSelected";
    QTest::newRow("client-side script") << "clientOnly";
    QTest::newRow("comment inside a procedure body") << "describes nothing";
    QTest::newRow("decoration comment line") << "=====";
}

void tst_Scrivlet::unselectedCodeIsLeftOut()
{
    QFETCH(QString, text);

    QVERIFY(!m_html.contains(text));
    QVERIFY(!m_text.contains(text));
}

void tst_Scrivlet::failedRunsSayWhy_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("logWritten");

    // Data rows are built before init makes m_dir, so {tmp} is a placeholder replaced inside the
    // test.
    const QString out = QStringLiteral("{tmp}/out");
    // The second input folder does not exist, while the first is the real site.
    QTest::newRow("missing input folder")
        << commandLine(Site + QStringLiteral("|{tmp}/missing"), out) << true;
    QTest::newRow("invalid --musthave pattern")
        << (commandLine(Site, out) << QStringLiteral("--musthave=(")) << true;
    // file is a plain file made in the test, so no folder can be created below it and no log can
    // be written.
    QTest::newRow("output folder below a file")
        << commandLine(Site, QStringLiteral("{tmp}/file/out")) << false;
    // Only the --i argument is kept, so the run has no output folder at all.
    QTest::newRow("no output folder") << commandLine(Site, out).mid(0, 1) << false;
}

void tst_Scrivlet::failedRunsSayWhy()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, logWritten);

    QFile blocker(m_dir->filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    arguments.replaceInStrings(QStringLiteral("{tmp}"), m_dir->path());

    const RunResult result = runScrivlet(arguments);
    // A value above zero rules out both success and the -1 of a crash or timeout.
    QVERIFY(result.exitCode > 0);
    QVERIFY(!result.standardError.isEmpty());
    const QString log = readText(m_dir->filePath(QStringLiteral("out/Shop.log")));
    QCOMPARE(!log.isEmpty(), logWritten);
    if (logWritten)
        QVERIFY(log.contains(result.standardError.section(u':', 1).trimmed()));
    QVERIFY(!log.contains(QStringLiteral("DOCUMENTATION GENERATION COMPLETE")));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("out/Shop.html"))));
}

void tst_Scrivlet::textOutputOffWritesNoText()
{
    const QString output = m_dir->filePath(QStringLiteral("out"));
    // With --txt=0 the HTML is still written but no text file is.
    QCOMPARE(runScrivlet(commandLine(Site, output, false)).exitCode, 0);
    QVERIFY(QFile::exists(output + QStringLiteral("/Shop.html")));
    QVERIFY(!QFile::exists(output + QStringLiteral("/Shop.txt")));
}

void tst_Scrivlet::windowsPathsAreMapped_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("outputPrefix");

    QTest::newRow("backslashes") << windowsForm(Site) << QString();
    // The same drive prefix goes on the output folder, so both paths use one Windows form.
    QTest::newRow("drive letter") << QStringLiteral("C:") + windowsForm(Site) << "C:";
    QTest::newRow("lower-case drive, trailing separator")
        << QStringLiteral("d:") + windowsForm(Site) + u'\\' << "d:";
}

void tst_Scrivlet::windowsPathsAreMapped()
{
    QFETCH(QString, input);
    QFETCH(QString, outputPrefix);

    const QString output = m_dir->filePath(QStringLiteral("out"));
    const RunResult result =
        runScrivlet(commandLine(input, outputPrefix + windowsForm(output), false));
    QCOMPARE(result.exitCode, 0);
    const QString html = readText(output + QStringLiteral("/Shop.html"));
    // Greet comes from an ASP page and buildMenu from a JScript file, so both kinds were found
    // through the mapped path.
    QVERIFY(html.contains(QStringLiteral("Greet")));
    QVERIFY(html.contains(QStringLiteral("buildMenu")));
}

void tst_Scrivlet::styleSheetIsCopiedFromProgramFolder()
{
    // A copy of the program, so that a style sheet can lie beside it.
    const QString folder = m_dir->filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/Scrivlet.exe");
    // The copy runs from its own folder, which is where --css=plain.css is looked up.
    QVERIFY(QFile::copy(Program, program));
    QFile sheet(folder + QStringLiteral("/plain.css"));
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write("body { color: black; }\n");
    sheet.close();

    const QString output = m_dir->filePath(QStringLiteral("out"));
    const RunResult result =
        runScrivlet(commandLine(Site, output) << QStringLiteral("--css=plain.css"), program);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(readText(output + QStringLiteral("/plain.css")),
             QStringLiteral("body { color: black; }\n"));
    // The sheet is referenced by its bare name, which works because it is copied beside the HTML.
    QVERIFY(readText(output + QStringLiteral("/Shop.html"))
                .contains(QStringLiteral("<link rel=\"stylesheet\" href=\"plain.css\">")));
}

QTEST_GUILESS_MAIN(tst_Scrivlet)
#include "tst_scrivlet.moc"

void tst_Scrivlet::unreadableFoldersAreSkippedAndCounted()
{
    const QString root = m_dir->path();
    const auto writeFile = [](const QString &path) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<% Function Shown()\r\nEnd Function %>\r\n");
    };
    writeFile(root + QStringLiteral("/site/page.asp"));
    writeFile(root + QStringLiteral("/site/closed/hidden.asp"));
    writeFile(root + QStringLiteral("/locked/other.asp"));
    // 0x7777 sets every Qt permission flag, so the ordinary user the run drops to can reach the
    // folders below root.
    QVERIFY(QFile::setPermissions(root, QFile::Permissions(0x7777)));
    // With only write permission the owner can neither list nor enter these folders.
    for (const QString &folder : {QStringLiteral("/site/closed"), QStringLiteral("/locked")})
        QVERIFY(QFile::setPermissions(root + folder, QFile::WriteOwner));

    const QString output = root + QStringLiteral("/out");
    // The site and the locked folder are two inputs joined with '|', and the run drops to an
    // ordinary user because root could read them anyway.
    const RunResult result = runScrivlet(
        commandLine(root + QStringLiteral("/site|") + root + QStringLiteral("/locked"), output),
        Program, true);
    // Permissions are restored before any check can end the test, so the temporary folder can
    // still be removed.
    for (const QString &folder : {QStringLiteral("/site/closed"), QStringLiteral("/locked")})
        QFile::setPermissions(root + folder,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(result.exitCode, 0);
    const QString log = readText(output + QStringLiteral("/Shop.log"));
    QVERIFY2(
        log.contains(
            QStringLiteral("Skipped %1/site/closed: the folder cannot be read.\r\n").arg(root)),
        qPrintable(log));
    QVERIFY(log.contains(
        QStringLiteral("Skipped %1/locked: the folder cannot be read.\r\n").arg(root)));
    // Only page.asp is readable, so one file is read and the two closed folders are counted.
    QVERIFY(log.contains(QStringLiteral("1 file read, 2 folders skipped as unreadable.\r\n")));
    const QStringList lines = log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The summary lines come before the completion line, which stays third from last, ahead of the
    // timing and finish lines.
    QCOMPARE(lines.at(lines.size() - 3), QStringLiteral("DOCUMENTATION GENERATION COMPLETE"));
    QVERIFY(readText(output + QStringLiteral("/Shop.html")).contains(QStringLiteral("Shown")));
}
