/*
 * Drives the configurator's main window and its file and folder picker through Qt Test. It uses
 * simulated clicks, keys, drops and menu actions, then checks the window's settings, the files
 * written and the messages reported. Before each test, init() builds a fresh temporary folder tree
 * and a fresh Form1, installs FakePlatform to record message boxes, hand out queued answers,
 * describe drives and inject failures, and clears the settings store; cleanup() closes any picker
 * still open and deletes the window and the tree. Helpers flatten the window into a name-to-value
 * map, open the picker through the control a user would press, and run save and load through the
 * picker's OK button. Data-driven tests pair a _data slot that fills named columns with a test
 * that QFETCHes them, once per row.
 */
#include "common/Forms.h"
#include "common/Globals.h"
#include "databases/KeyedTextTable.h"
#include "platform/ProcessLauncher.h"
#include "support/CaptionFit.h"
#include "support/FakePlatform.h"
#include "support/SystemKind.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/DatabaseList.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"
#include "ui/main/RecentConfigurations.h"
#include "ui/picker/FileList.h"
#include "ui/picker/FolderList.h"
#include "ui/picker/ParseConfigurationFile.h"
#include "ui/picker/frmFileManager.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

using Setup = std::function<void(Form1 &)>;

// Renders a check box or option button as "1" when checked and "0" otherwise, so windowState can
// hold every setting as text.
QString ticked(const QAbstractButton *button)
{
    return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Collects each item's text in row order; a list with no items gives an empty QStringList, which
// compares equal to QStringList().
QStringList rows(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Reads the database list through its own count() and text(row), in row order, so it compares as
// plain strings the same way the QListWidget overload does.
QStringList rows(const DatabaseList *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->text(row);
    return texts;
}

// Hands back the folders the list holds, converted with toList(), so input folders compare like
// the other lists.
QStringList rows(const InputFolderList *list)
{
    return list->folders().toList();
}

// The main window's settings as "name=value", lists joined by " ; ".
QMap<QString, QString> windowState(const Form1 &form)
{
    // The version entry folds two option buttons into one value: "pl" when optPerl is checked,
    // else "exe" when optExe is, else "none". A QMap compares equal only when every key and value
    // match, which loadsAsFileLoadDoes relies on when it compares whole window states.
    return {
        {"version", form.optPerl->isChecked() ? "pl" : (form.optExe->isChecked() ? "exe" : "none")},
        {"inputFolders", rows(form.ListInputFolders).join(" ; ")},
        {"databases", rows(form.ListDatabases).join(" ; ")},
        {"outputFolder", form.txtOutputFolder->text()},
        {"projectName", form.txtProjectName->text()},
        {"objectFolder", form.txtObjectFolder->text()},
        {"hhcLocation", form.txtHHCLocation->text()},
        {"jScript", ticked(form.optJScript)},
        {"vbScript", ticked(form.optVBScript)},
        {"colorCodeEntities", ticked(form.optColorCodeEntities)},
        {"hyperlinkEntities", ticked(form.optHyperlinkEntities)},
        {"verboseMode", ticked(form.chkVerboseMode)},
        {"textOutput", ticked(form.chkTextOutput)},
        {"styleSheet", form.ComboCSS->currentText()},
        {"status", form.txtStatus->toPlainText()},
    };
}

// The quoted tool path followed by one blank; test files built from it append their options
// straight after that blank and end with CRLF.
const QString ToolStart = QStringLiteral("\"C:\\Tools\\Scrivlet.exe\" ");

} // namespace

// Registers the std::function alias with Qt's meta-type system so it can be a QTest data column
// and be read back with QFETCH.
Q_DECLARE_METATYPE(Setup)

class TestPicker : public QObject
{
    Q_OBJECT

private:
    // Set from FakePlatform::install() in init() before each test; tests read its recorded
    // messages and queue answers, drives, failures and folder flags through it.
    FakePlatform *m_fake = nullptr;
    // The per-test tree that holds the app folder and the docs and hh folders; created in init()
    // and deleted in cleanup(), which removes the tree with it.
    QTemporaryDir *m_folder = nullptr;
    // The main window under test; restartWindow swaps it for a new one and cleanup() deletes it.
    Form1 *m_window = nullptr;
    // Holds the user-scope INI settings for the whole run. As a member it outlives every test, so
    // settings written by one test would reach the next if init() did not clear them.
    QTemporaryDir m_settings;

    // Paths as the picker shows them: in the system's own form.
    QString app() const { return path(QStringLiteral("app")); }
    // Joins the relative path onto the temporary root with '/' and then converts to native
    // separators. For example, with a root of /tmp/x, path("docs/inner") gives /tmp/x/docs/inner,
    // and on Windows the same path with backslashes.
    QString path(const QString &relative) const
    {
        return QDir::toNativeSeparators(m_folder->path() + '/' + relative);
    }

    // qobject_cast yields null unless the form found is a frmFileManager; tests treat a null
    // result as the picker having closed.
    frmFileManager *picker() const
    {
        return qobject_cast<frmFileManager *>(findForm(QStringLiteral("frmFileManager")));
    }

    // Creates any missing parent folders first, then checks that the file opened and that every
    // byte was written. QVERIFY and QCOMPARE return only from this helper, so a failure is
    // recorded while the calling test goes on.
    void write(const QString &file, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
    }

    // Gives the marker "<missing>" when the file cannot be opened for reading, so a test can check
    // for absence and for content with the same QCOMPARE.
    QByteArray contents(const QString &file) const
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    // Checks only the entries listed, so each data row names just the settings it cares about.
    // "<app>" in an expected entry stands for the app folder in native form.
    void expectWindow(const QStringList &expected)
    {
        const QMap<QString, QString> actual = windowState(*m_window);
        for (QString entry : expected) {
            entry.replace(QStringLiteral("<app>"), app());
            // The name is the text before the first '=', so a value may hold '=' itself. For
            // example, "status=" gives the name "status" and expects an empty value.
            const QString name = entry.section('=', 0, 0);
            // A name windowState does not produce fails here and prints that name, instead of
            // comparing against an empty value.
            QVERIFY2(actual.contains(name), qPrintable(name));
            // Comparing the rebuilt "name=value" strings makes a mismatch print both whole
            // entries.
            QCOMPARE(name + '=' + actual.value(name), entry);
        }
    }

    // Opens the picker the way its menu item or button does.
    frmFileManager *open(const QString &mode)
    {
        // Load and Save are menu actions and the folder modes are buttons. Any mode not matched
        // falls through to the help compiler button, which is what "HHCLocation" relies on.
        if (mode == QLatin1String("LoadFile"))
            m_window->Load->trigger();
        else if (mode == QLatin1String("SaveFile"))
            m_window->Save->trigger();
        else if (mode == QLatin1String("InputFolder"))
            QTest::mouseClick(m_window->btnInputFolder, Qt::LeftButton);
        else if (mode == QLatin1String("OutputFolder"))
            QTest::mouseClick(m_window->btnOutputFolder, Qt::LeftButton);
        else if (mode == QLatin1String("ObjectFolder"))
            QTest::mouseClick(m_window->btnObjectFolder, Qt::LeftButton);
        else
            QTest::mouseClick(m_window->btnHHCLocation, Qt::LeftButton);
        // Looked up after the trigger, so this is the picker the trigger opened, or null if none
        // appeared.
        frmFileManager *window = picker();
        // The lambda wraps QVERIFY because QVERIFY returns void and this function returns a
        // pointer; a failed wait is recorded and the window is still returned.
        if (window)
            [&] { QVERIFY(QTest::qWaitForWindowExposed(window)); }();
        return window;
    }

    // Finds exactly one entry with that exact name and scrolls it into view, so its rectangle is
    // on screen. It then clicks the centre of that rectangle in the viewport, as a user would, and
    // confirms the list took the entry as its selection.
    void clickFile(const QString &name)
    {
        FileList *files = picker()->File1;
        const QList<QListWidgetItem *> found = files->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        files->scrollToItem(found.first());
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(found.first()).center());
        QCOMPARE(files->selectedFileName(), name);
    }

    // Presses the picker's OK button with the mouse; callers check afterwards whether the picker
    // closed.
    void clickOK() { QTest::mouseClick(picker()->cmdOK, Qt::LeftButton); }

    // keyClicks types at the cursor, so this helper suits a name box that starts empty, as it does
    // before any load (see startLocations). Tests that may meet an offered name set the text
    // instead.
    void save(const QString &name)
    {
        QVERIFY(open(QStringLiteral("SaveFile")));
        QTest::keyClicks(picker()->txtFileName, name);
        clickOK();
    }

    // Loads as a user does: open File, Load, click the named file in the list, then press OK.
    void load(const QString &name)
    {
        QVERIFY(open(QStringLiteral("LoadFile")));
        clickFile(name);
        clickOK();
    }

    // Drags data onto a control and drops it there, as a file manager does;
    // returns whether the control took the drop.
    bool drop(QWidget *target, const QList<QUrl> &urls, const QString &text = QString())
    {
        // The mime data stays on the stack for the whole drag, because both events only point to
        // it.
        QMimeData data;
        // URLs and text are set only when given, so a plain-text drop carries no URLs and a file
        // drop carries no text unless a row adds some.
        if (!urls.isEmpty())
            data.setUrls(urls);
        if (!text.isNull())
            data.setText(text);
        // Both events aim at the control's centre, in the control's own coordinates.
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        // A control that refuses the enter event gets no drop, as a real drag would stop there.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
        // Lets queued events run before the caller looks at the result; loadsAsFileLoadDoes still
        // waits with QTRY_COMPARE for the window to settle.
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    }

    // A window started afresh, as the next run of the program starts.
    void restartWindow()
    {
        // Only the configuration file name is cleared from the globals, unlike init(), which
        // resets them all. The settings store is left alone, so the recent list carries over to
        // the new window, as recentConfigurations expects.
        delete m_window;
        globals().ConfigurationFileName.clear();
        databaseRecords().clear();
        m_window = new Form1;
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Messages raised while the new window was built are dropped, so the test counts only what
        // follows.
        m_fake->messages.clear();
    }

    // Emits the File menu's aboutToShow, as opening the menu would, before reading each caption in
    // the recent submenu. recentConfigurations also calls it once without using the result, just
    // to emit that signal before triggering an entry.
    QStringList recentMenu()
    {
        QMenu *file = m_window->findChild<QMenu *>(QStringLiteral("File"));
        Q_EMIT file->aboutToShow();
        QStringList captions;
        for (QAction *item : m_window->MenuRecentConfigurations->actions())
            captions << item->text();
        return captions;
    }

private Q_SLOTS:
    // Runs once before any init(); m_settings already exists here because members are built with
    // the test object.
    void initTestCase()
    {
        // The recent list goes to a folder of the tests' own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }

    // Runs before every test function and every data row, so each starts from the same tree,
    // globals and window.
    void init()
    {
        // Empties the user-scope INI store under these names before each test;
        // recentConfigurations relies on this when it expects an empty recent menu.
        QSettings(QSettings::IniFormat, QSettings::UserScope,
                  QStringLiteral("scrivlet-configurator"), QStringLiteral("scrivlet-configurator"))
            .clear();
        m_fake = &FakePlatform::install();
        m_folder = new QTemporaryDir;
        // The app folder gets an empty sub folder, which browsing opens and finds without files.
        QVERIFY(QDir().mkpath(app() + QStringLiteral("/sub")));
        // One style sheet, one .bat and one .txt: the load and save lists are expected to show
        // only a.bat, and the style sheet box to offer "blue".
        write(app() + QStringLiteral("/blue.css"), "body {}");
        write(app() + QStringLiteral("/a.bat"), "rem\r\n");
        write(app() + QStringLiteral("/b.txt"), "text");
        QVERIFY(QDir().mkpath(path(QStringLiteral("docs/inner"))));
        // other.exe sits beside hhc.exe, and startLocations expects the help compiler picker to
        // list only hhc.exe in that folder.
        write(path(QStringLiteral("hh/hhc.exe")), "");
        write(path(QStringLiteral("hh/other.exe")), "");
        // The fake reports the app folder as the program's own, so load and save pickers start
        // there and saved files land there.
        m_fake->programFolder = app();
        // Resets every global, including the last help compiler location and the loaded file name,
        // because globals outlive the window.
        globals() = Globals();
        databaseRecords().clear();
        m_window = new Form1;
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Messages raised while the window was built are dropped, so each test counts only its
        // own.
        m_fake->messages.clear();
    }

    // Closes a picker that a test left open before the window goes; deleting m_folder removes the
    // whole temporary tree.
    void cleanup()
    {
        if (QWidget *window = picker())
            window->close();
        delete m_window;
        m_window = nullptr;
        delete m_folder;
        m_folder = nullptr;
    }

    // Each row gives the file's bytes (a null array means no file is written), the window entries
    // expected after the parse, and how many reports it should raise.
    void loadIntoWindow_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("reports");

        // A full generated line. "Includes" has no drive, so it is shown under the app folder.
        // Names and types pair by position into "Shop - SQL" and "Stats - MySQL". "Blue.CSS"
        // selects the "blue" entry despite its case and extension.
        QTest::newRow("example with databases and style sheet")
            << (ToolStart + "--i=\"C:\\Web|Includes\" --o=\"C:\\Docs\" --project=\"Shop\" "
                            "--db=\"Shop|Stats\" --databasetypes=\"SQL|MySQL\" "
                            "--dsn=\"DSN=shop|DSN=stats\" --defaultlanguage=\"JScript\" --c=1 "
                            "--h=0 --v=0 --txt=0 --css=\"Blue.CSS\" \r\n")
                   .toUtf8()
            << QStringList{"version=exe",
                           "inputFolders=C:\\Web ; <app>\\Includes",
                           "outputFolder=C:\\Docs",
                           "projectName=Shop",
                           "objectFolder=",
                           "databases=Shop - SQL ; Stats - MySQL",
                           "jScript=1",
                           "vbScript=0",
                           "colorCodeEntities=1",
                           "hyperlinkEntities=0",
                           "verboseMode=0",
                           "textOutput=0",
                           "styleSheet=blue",
                           "status="}
            << 0;
        // A batch file with other lines around the tool's line and bare LF line ends; only the two
        // values read from the tool's line are checked.
        QTest::newRow("line feeds alone end lines")
            << QByteArray("@echo off\n\"C:\\T\\Scrivlet.exe\" --project=\"Lf\" --o=\"x\" \npause\n")
            << QStringList{"projectName=Lf", "outputFolder=x"} << 0;
        // No file is written, so the parse raises exactly one report. The folder and database the
        // test adds first are gone, so the lists are cleared even when the file cannot be read,
        // and the style sheet falls back to the none entry.
        QTest::newRow("missing file")
            << QByteArray()
            << QStringList{"version=exe",
                           "inputFolders=",
                           "databases=",
                           "projectName=",
                           "outputFolder=",
                           "hhcLocation=",
                           "styleSheet=------------------none------------------"}
            << 1;
        // The length is given so the embedded NULs stay in the array; 31 stops just before the
        // literal's final NUL. Per the expected value, the two high bytes become U+20AC and
        // U+0081, one character for each byte.
        QTest::newRow("binary bytes")
            << QByteArray("\x00\xff\xfe\r\r\n\x01scrivlet\x00--o=\"\x80\x81\" --v=0 \x00", 31)
            << QStringList{"outputFolder=\u20ac\u0081", "verboseMode=0", "projectName="} << 0;
        // The .pl extension on the tool path alone selects the Perl version.
        QTest::newRow("Perl script that is not installed")
            << QByteArray("\"C:\\T\\Scrivlet.pl\" --o=\"x\" \r\n") << QStringList{"version=pl"}
            << 0;
        // A style sheet that is not in the app folder falls back to the none entry and raises no
        // report.
        QTest::newRow("style sheet that is not in the folder")
            << QByteArray("Scrivlet --css=\"red.css\" \r\n")
            << QStringList{"styleSheet=------------------none------------------"} << 0;
    }

    // Pre-fills an input folder, a database record and the status box, so each row also shows what
    // the parse replaces or clears.
    void loadIntoWindow()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        QFETCH(int, reports);

        m_window->ListInputFolders->addItem(QStringLiteral("C:\\Old"));
        // add() returns a status, checked here; record 0 then holds "Old", and a parse that loads
        // databases must replace it.
        QVERIFY(databaseRecords().names.add(0, QStringLiteral("Old")).isOk());
        const QString name = app() + QStringLiteral("/project.bat");
        // For the missing-file row nothing is written, so the parse meets a path that does not
        // exist.
        if (!file.isNull())
            write(name, file);
        m_window->txtStatus->setPlainText(QStringLiteral("help"));

        // Called directly, not through the picker, so only the parse's own effects on the window
        // are checked.
        ParseConfigurationFile(name);

        expectWindow(expected);
        QCOMPARE(m_fake->messages.size(), reports);
        if (reports) {
            // The report names the failing method, followed by the argument values: the path, then
            // "N/A".
            QVERIFY(m_fake->messages.first().text.contains("Error Method: ParseConfigurationFile"));
            QVERIFY(
                m_fake->messages.first().text.contains("Error Argument Values: " + name + ", N/A"));
        }
    }

    // Record numbers are 16-bit: a longer list keeps its first 32,768 entries
    // and is reported once, each list on its own.
    void loadMoreRecordsThanKeys()
    {
        // 32,768 is the number of keys 0 through 32,767 that a 16-bit record number can reach.
        const int keys = 32768;
        QStringList names, connections;
        // The loop runs while record <= keys, so it makes 32,769 names and connection strings: one
        // more than the keys can hold.
        for (int record = 0; record <= keys; ++record) {
            names << QStringLiteral("n%1").arg(record);
            connections << QStringLiteral("DSN=d%1").arg(record);
        }
        const QString name = app() + QStringLiteral("/records.bat");
        // Only two types are given, so the types list fits while the other two lists overflow.
        write(name, "\"C:\\T\\Scrivlet.exe\" --db=\"" + names.join('|').toUtf8() +
                        "\" --databasetypes=\"SQL|MySQL\" --dsn=\"" +
                        connections.join('|').toUtf8() + "\" \r\n");

        ParseConfigurationFile(name);

        const DatabaseRecords &records = databaseRecords();
        // Names and connection strings keep entries 0 through 32,767, so the last one kept is
        // n32767; the types keep both of theirs.
        QCOMPARE(records.names.count(), keys);
        QCOMPARE(records.types.count(), 2);
        QCOMPARE(records.connectionStrings.count(), keys);
        QCOMPARE(records.names.get(keys - 1), QStringLiteral("n32767"));
        QCOMPARE(records.connectionStrings.get(keys - 1), QStringLiteral("DSN=d32767"));
        QCOMPARE(records.types.get(1), QStringLiteral("MySQL"));
        // No entry is stored under key -1, and get() gives an empty string for it.
        QCOMPARE(records.names.get(-1), QString());
        // Two overflow reports, one for the names and one for the connection strings; the types
        // raise none.
        QCOMPARE(m_fake->messages.size(), 2);
        for (const FakeMessage &message : m_fake->messages)
            QVERIFY(message.text.contains(QLatin1String("Overflow")));
        // The window's database list shows one row for each name kept: 32,768 rows.
        QCOMPARE(m_window->ListDatabases->count(), keys);
    }

    // A value that no run could take is not loaded into its box, where its
    // layout would hold up the window, and the report names it.
    void valueLongerThanAnyRunIsRefused()
    {
        // One character longer than the process launcher accepts for a single argument, so no run
        // could take this value.
        const qsizetype length = Platform::processLauncher().longestArgument() + 1;
        const QString name = app() + QStringLiteral("/huge.bat");
        write(name, "\"C:\\T\\Scrivlet.exe\" --o=\"C:\\Docs\" --project=\"" +
                        QByteArray(length, 'x') + "\" \r\n");

        ParseConfigurationFile(name);

        // The long project name is refused, while the output folder earlier on the same line still
        // loads.
        QCOMPARE(m_window->txtProjectName->text(), QString());
        QCOMPARE(m_window->txtOutputFolder->text(), QStringLiteral("C:\\Docs"));
        QCOMPARE(m_fake->messages.size(), 1);
        const QString report = m_fake->messages.first().text;
        // The length is formatted with English digit grouping, so a length of 32768 would read
        // "32,768".
        QVERIFY2(report.contains(QStringLiteral("The value of --project is ") +
                                 QLocale(QLocale::English).toString(qlonglong(length)) +
                                 QStringLiteral(" characters long")),
                 qPrintable(report));
        QVERIFY(report.contains(QLatin1String("Error Method: ParseConfigurationFile")));
    }

    // Each row changes the window; roundTrip then composes, saves, resets, loads and expects the
    // same line back.
    void roundTrip_data()
    {
        QTest::addColumn<Setup>("setup");

        QTest::newRow("defaults") << Setup([](Form1 &) {});
        QTest::newRow("every setting changed") << Setup([](Form1 &form) {
            // Trailing backslashes, an embedded blank and a UNC path in the input folders, with a
            // trailing blank in the output folder and a double blank in the project name, check
            // that quoting survives the trip.
            form.ListInputFolders->addItems({"C:\\Web\\", "D:\\Inc dir", "\\\\server\\share"});
            form.txtOutputFolder->setText("C:\\Out put ");
            form.txtProjectName->setText("My  Project");
            form.txtRootFolder->setText("C:\\Web\\");
            form.txtObjectFolder->setText("C:\\Com");
            form.txtHHCLocation->setText("C:\\HH\\hhc.exe");
            // These patterns contain backslashes and '|', which also separates list values such as
            // the input folders.
            form.txtMustHave->setText("\\.asp$|\\.js$");
            form.txtMustNotHave->setText("_vti");
            Form1::setOptionSelected(form.optJScript, true);
            Form1::setOptionSelected(form.optColorCodeEntities, true);
            // toggle() flips each box from its default, so this row differs from the defaults in
            // every box.
            for (QCheckBox *box : {form.chkParseIncludeFiles, form.CheckGuessStoredProcedureCalls,
                                   form.chkColorCoding, form.chkLineNumbering,
                                   form.chkDisplayDescriptions, form.chkVerboseMode,
                                   form.chkHTMLHelpOutput, form.chkTextOutput, form.CheckExtras})
                box->toggle();
            form.ComboCSS->setCurrentIndex(form.ComboCSS->findText("blue"));
        });
        QTest::newRow("databases") << Setup([](Form1 &) {
            // Records are written straight into keys 0 to 2; the empty connection string at key 1
            // checks that an empty value keeps its place.
            DatabaseRecords &records = databaseRecords();
            const QStringList names = {"Shop", "Stats", "Legacy"};
            const QStringList types = {"SQL Server", "MySQL", "Microsoft Access"};
            const QStringList dsns = {"DSN=shop;UID=sa", "", "DBQ=C:\\a b.mdb"};
            for (int key = 0; key < 3; ++key) {
                records.names.set(qint16(key), names.at(key));
                records.types.set(qint16(key), types.at(key));
                records.connectionStrings.set(qint16(key), dsns.at(key));
            }
        });
        QTest::newRow("Perl script, neither entity") << Setup([](Form1 &form) {
            Form1::setOptionSelected(form.optPerl, true);
            Form1::setOptionSelected(form.optHyperlinkEntities, false);
        });
    }

    void roundTrip()
    {
        QFETCH(Setup, setup);
        setup(*m_window);
        // Composing first makes the command line box match the setup before anything is saved.
        UpdateCommandLineOptions();
        const QString composed = m_window->txtCommandLineOptions->toPlainText();

        save(QStringLiteral("round.bat"));
        QVERIFY(!picker());
        // The saved file is the composed line in UTF-8 followed by CRLF.
        QCOMPARE(contents(app() + QStringLiteral("/round.bat")), composed.toUtf8() + "\r\n");

        // The lists and records are cleared as well as the options, so only the file can bring
        // them back.
        m_window->ResetOptions();
        m_window->ListInputFolders->clear();
        databaseRecords().clear();
        // Recomposing after the reset puts the default line in the box, so matching the composed
        // line later proves the load rewrote it.
        UpdateCommandLineOptions();
        load(QStringLiteral("round.bat"));
        QVERIFY(!picker());
        QCOMPARE(m_window->txtCommandLineOptions->toPlainText(), composed);
        // The stored configuration name is the bare file name, not its path.
        QCOMPARE(globals().ConfigurationFileName, QStringLiteral("round.bat"));
        QCOMPARE(m_fake->messages.size(), 0);
    }

    // Edits typed into the command line box between the values must leave the
    // values alone on every later save and load, escaped ones included.
    void handEditedLineKeepsItsValues_data()
    {
        // "typed" is appended at the end of the box; "from" is then replaced by "to" to mimic an
        // edit inside the line, and an empty "from" skips the replacement.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");

        QTest::newRow("unknown option typed at the end") << " --extra=1"
                                                         << ""
                                                         << "";
        QTest::newRow("blank before an equals sign") << ""
                                                     << "--project="
                                                     << "--project =";
        QTest::newRow("unknown option between values") << ""
                                                       << "--project="
                                                       << "-x --project=";
        QTest::newRow("trailing blank trimmed") << ""
                                                << "--e=0 "
                                                << "--e=0";
    }

    void handEditedLineKeepsItsValues()
    {
        QFETCH(QString, typed);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // A root ending in a backslash and a project name holding quotes are the values most
        // easily broken by escaping.
        const QString root = QStringLiteral("C:\\Inetpub\\wwwroot\\");
        const QString project = QStringLiteral("My \"Big\" Shop");
        m_window->txtRootFolder->setText(root);
        m_window->txtProjectName->setText(project);
        UpdateCommandLineOptions();
        const QString composed = m_window->txtCommandLineOptions->toPlainText();

        // Three cycles, so a line saved with the hand edit is loaded, edited, saved and loaded
        // again.
        for (int cycle = 1; cycle <= 3; ++cycle) {
            PlainTextBox *box = m_window->txtCommandLineOptions;
            box->setFocus();
            // Ctrl+End moves the cursor to the very end of the text, so "typed" lands after the
            // last value.
            QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(box, typed);
            if (!from.isEmpty()) {
                // The replacement target must be in the box, or the row would pass without editing
                // anything.
                QVERIFY(box->toPlainText().contains(from));
                box->setPlainText(box->toPlainText().replace(from, to));
            }
            // The name box offers the name loaded last, which is the same.
            QVERIFY(open(QStringLiteral("SaveFile")));
            // setText replaces the offered name, where typing would append to it.
            picker()->txtFileName->setText(QStringLiteral("edited.bat"));
            clickOK();
            QVERIFY(!picker());
            // New resets the options and the root box is cleared by hand; checking that the
            // project name changed proves the load has to restore both values.
            m_window->New->trigger();
            m_window->txtRootFolder->clear();
            QVERIFY(m_window->txtProjectName->text() != project);
            load(QStringLiteral("edited.bat"));
            QCOMPARE(m_window->txtRootFolder->text(), root);
            QCOMPARE(m_window->txtProjectName->text(), project);
            // After the load the box holds the freshly composed line, not the hand-edited one: the
            // edits are dropped and the values kept.
            QCOMPARE(m_window->txtCommandLineOptions->toPlainText(), composed);
        }
        // Only the questions whether to overwrite the file of the cycle before.
        QCOMPARE(m_fake->messages.size(), 2);
        // Each recorded message has no icon, as the overwrite question does; cycles two and three
        // overwrite edited.bat, which gives the two.
        for (const FakeMessage &message : m_fake->messages)
            QCOMPARE(message.icon, MessageIcon::None);
    }

    // A line break pasted into a one-line box becomes a blank, as typing cannot
    // make one, so the saved file stays one line.
    void pastedLineBreaksBecomeBlanks_data()
    {
        // One row per one-line box; names starting with "Text" belong to the add-database form
        // rather than the main window.
        QTest::addColumn<QString>("box");
        for (const char *box : {"txtProjectName", "txtOutputFolder", "txtObjectFolder",
                                "txtMustHave", "txtMustNotHave", "txtRootFolder", "txtHHCLocation",
                                "TextDatabaseName", "TextConnectionString"})
            QTest::newRow(box) << QString::fromLatin1(box);
    }

    void pastedLineBreaksBecomeBlanks()
    {
        QFETCH(QString, box);
        const bool database = box.startsWith(QLatin1String("Text"));
        QWidget *form = m_window;
        if (database) {
            // Opens the add-database form and fills each of its line edits with "x", so no box is
            // empty when Add is pressed.
            QTest::mouseClick(m_window->CommandAddDatabase, Qt::LeftButton);
            form = findForm(QStringLiteral("FormAddDatabase"));
            QVERIFY(form);
            for (QLineEdit *other : form->findChildren<QLineEdit *>())
                other->setText(QStringLiteral("x"));
        }
        auto *edit = form->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        // CRLF, a lone LF, a lone CR and U+2029 each stand for one line break here.
        QGuiApplication::clipboard()->setText(
            QStringLiteral("Shop\r\nSecond\nThird\rFourth\u2029Fifth"));
        edit->setFocus();
        // Selecting everything first makes the paste replace the current text.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        const QString pasted = QStringLiteral("Shop Second Third Fourth Fifth");
        QCOMPARE(edit->text(), pasted);
        // The cursor ends after the pasted text: "Shop Second Third Fourth Fifth" has 30
        // characters, so it sits at position 30.
        QCOMPARE(edit->cursorPosition(), pasted.size());
        // A database value reaches the line only once Add stores the record; the main window's
        // boxes need only a recomposition.
        if (database)
            QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("CommandAdd")),
                              Qt::LeftButton);
        else
            UpdateCommandLineOptions();

        save(QStringLiteral("pasted.bat"));
        const QByteArray saved = contents(app() + QStringLiteral("/pasted.bat"));
        // Exactly one LF, as the last byte, and one CR, so the file is a single CRLF-terminated
        // line.
        QVERIFY2(saved.indexOf('\n') == saved.size() - 1 && saved.count('\r') == 1,
                 saved.constData());
        QVERIFY(saved.contains(pasted.toUtf8()));
    }

    // The picker's OK composes once more after a load; that costs nothing only
    // while nothing changed, and gives what composing anew gives.
    void recompositionSeesEveryChange_data()
    {
        // Each row makes one change between two compositions inside a RecompositionScope.
        QTest::addColumn<Setup>("change");
        QTest::newRow("nothing") << Setup([](Form1 &) {});
        QTest::newRow("project name")
            << Setup([](Form1 &form) { form.txtProjectName->setText(QStringLiteral("Other")); });
        QTest::newRow("box edited by hand") << Setup([](Form1 &form) {
            form.txtCommandLineOptions->setPlainText(QStringLiteral("hand edit"));
        });
        // Selects the first database row; the test then checks that composing clears the
        // selection.
        QTest::newRow("database selected")
            << Setup([](Form1 &form) { form.ListDatabases->selectRow(0); });
        // Adds a second record at key 1, beside the "Shop" record the test creates.
        QTest::newRow("database added") << Setup([](Form1 &) {
            databaseRecords().names.set(1, QStringLiteral("Stats"));
            databaseRecords().types.set(1, QStringLiteral("MySQL"));
        });
        QTest::newRow("input folder added")
            << Setup([](Form1 &form) { form.ListInputFolders->addItem(QStringLiteral("C:\\A")); });
        QTest::newRow("tick") << Setup([](Form1 &form) { form.chkVerboseMode->toggle(); });
    }

    void recompositionSeesEveryChange()
    {
        QFETCH(Setup, change);
        // Record 0 is stored first, so the list has a row to select and the line carries a
        // database.
        databaseRecords().names.set(0, QStringLiteral("Shop"));
        databaseRecords().types.set(0, QStringLiteral("SQL Server"));
        QString line;
        {
            // While the scope lives, the second composition must still see the change made between
            // the two calls; its line is compared with one composed after the scope has ended.
            const RecompositionScope scope;
            UpdateCommandLineOptions();
            change(*m_window);
            // The status is set after the change, so the checks below show that composing clears
            // the status and the database selection and disables Remove, even inside the scope.
            m_window->txtStatus->setPlainText(QStringLiteral("help"));
            UpdateCommandLineOptions();
            line = m_window->txtCommandLineOptions->toPlainText();
            QCOMPARE(m_window->txtStatus->toPlainText(), QString());
            QCOMPARE(m_window->ListDatabases->selectedRow(), -1);
            QVERIFY(!m_window->CommandRemoveDatabase->isEnabled());
        }
        UpdateCommandLineOptions();
        QCOMPARE(line, m_window->txtCommandLineOptions->toPlainText());
    }

    void saveAndLoadWhereTheProgramFolderIsReadOnly()
    {
        if (windowsSystem())
            QSKIP("Windows keeps the user's data in Local AppData, which no variable moves");
        const QString dataFolder = path(QStringLiteral("data/scrivlet-configurator"));
        // Points the per-user data folder into the temporary tree; saves are then expected under
        // data/scrivlet-configurator there.
        qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data"))));
        // The fake reports the program folder as read-only, which sends saves to the data folder
        // instead.
        m_fake->readOnlyProgramFolder = true;
        m_window->txtProjectName->setText(QStringLiteral("Mine"));
        UpdateCommandLineOptions();
        const QString composed = m_window->txtCommandLineOptions->toPlainText();

        QVERIFY(open(QStringLiteral("SaveFile")));
        // The save picker opens in the data folder rather than the program folder.
        QCOMPARE(picker()->Dir1->path(), dataFolder);
        QTest::keyClicks(picker()->txtFileName, QStringLiteral("mine.bat"));
        clickOK();
        QVERIFY(!picker());
        QCOMPARE(contents(dataFolder + QStringLiteral("/mine.bat")), composed.toUtf8() + "\r\n");
        // Nothing is written beside the program.
        QVERIFY(!QFile::exists(app() + QStringLiteral("/mine.bat")));

        m_window->ResetOptions();
        // load() clicks mine.bat in the load picker's list, so the load picker must start in the
        // data folder too.
        load(QStringLiteral("mine.bat"));
        QCOMPARE(m_window->txtProjectName->text(), QStringLiteral("Mine"));
        QCOMPARE(m_fake->messages.size(), 0);
        qunsetenv("XDG_DATA_HOME");
    }

    // Columns: the opening mode, a setup run first, the start folder expected, the files listed,
    // the name box text and whether OK starts enabled.
    void startLocations_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<bool>("okEnabled");

        const Setup none = [](Form1 &) {};
        // Folder pickers with nothing set are expected to start at the process's current
        // directory.
        const QString current = QDir::currentPath();
        // A null name box is a hidden one; a null file list a hidden one.
        QTest::newRow("load") << "LoadFile" << none << "<app>" << QStringList{"a.bat"} << QString()
                              << true;
        // Before any load the name box is empty and OK disabled; after one, the box offers the
        // loaded name and OK is enabled.
        QTest::newRow("save before any load")
            << "SaveFile" << none << "<app>" << QStringList{"a.bat"} << "" << false;
        QTest::newRow("save after a load")
            << "SaveFile" << Setup([](Form1 &) { globals().ConfigurationFileName = "loaded.bat"; })
            << "<app>" << QStringList{"a.bat"} << "loaded.bat" << true;
        QTest::newRow("input folder, none listed")
            << "InputFolder" << none << current << QStringList() << QString() << true;
        // Of the two listed folders, the picker starts in the first, docs.
        QTest::newRow("input folder, first listed") << "InputFolder" << Setup([this](Form1 &form) {
            form.ListInputFolders->addItems({path("docs"), path("hh")});
        }) << "<root>/docs" << QStringList() << QString()
                                                    << true;
        // The output folder has a trailing slash, and the picker shows the folder without it.
        QTest::newRow("output folder")
            << "OutputFolder"
            << Setup([this](Form1 &form) { form.txtOutputFolder->setText(path("docs/inner/")); })
            << "<root>/docs/inner" << QStringList() << QString() << true;
        QTest::newRow("object folder, none set")
            << "ObjectFolder" << none << current << QStringList() << QString() << true;
        QTest::newRow("help compiler, none chosen")
            << "HHCLocation" << none << current << QStringList() << QString() << true;
        // The help compiler picker starts in the folder of the file chosen last and lists only
        // hhc.exe.
        QTest::newRow("help compiler, chosen before")
            << "HHCLocation"
            << Setup([this](Form1 &) { globals().LastHHCLocation = path("hh/hhc.exe"); })
            << "<root>/hh" << QStringList{"hhc.exe"} << QString() << true;
    }

    void startLocations()
    {
        QFETCH(QString, mode);
        QFETCH(Setup, setup);
        QFETCH(QString, folder);
        QFETCH(QStringList, files);
        QFETCH(QString, nameBox);
        QFETCH(bool, okEnabled);

        // Placeholders are filled in and then converted to native separators, matching how Dir1
        // reports its path.
        folder = QDir::toNativeSeparators(
            folder.replace("<app>", app()).replace("<root>", m_folder->path()));
        setup(*m_window);
        frmFileManager *window = open(mode);
        QVERIFY(window);
        QCOMPARE(window->Dir1->path(), folder);
        // The title shows the folder when the picker has moved away from the current directory,
        // and "Select File" otherwise.
        const bool moved = folder != QDir::toNativeSeparators(QDir::currentPath());
        QCOMPARE(window->windowTitle(), moved ? folder : QStringLiteral("Select File"));
        // The name box and its label are visible exactly when the row gives a non-null name.
        QCOMPARE(window->txtFileName->isVisible(), !nameBox.isNull());
        QCOMPARE(window->Label1->isVisible(), !nameBox.isNull());
        if (!nameBox.isNull())
            QCOMPARE(window->txtFileName->text(), nameBox);
        // Modes ending in "Folder" hide the file list; the others show it.
        const bool fileMode = !mode.endsWith("Folder");
        QCOMPARE(window->File1->isVisible(), fileMode);
        if (fileMode && !files.isEmpty())
            QCOMPARE(rows(window->File1), files);
        QCOMPARE(window->cmdOK->isEnabled(), okEnabled);
        QCOMPARE(m_fake->messages.size(), 0);
    }

    void drives()
    {
        // Three drives, of which only C: and E: are ready; E:'s root maps to the docs folder in
        // the tree.
        m_fake->drives = {"c: [System]", "d: [Removable]", "e: [Data]"};
        m_fake->readyDrives = {"C:", "E:"};
        m_fake->driveRoots.insert("E:", path("docs"));
        m_window->txtOutputFolder->setText(path("hh"));
        frmFileManager *window = open("OutputFolder");
        QVERIFY(window);

        // Index 1 is the d: entry. D: is not ready, so the title says so, OK is disabled and the
        // folder stays where it was.
        window->Drive1->setCurrentIndex(1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Drive D: is not ready"));
        QVERIFY(!window->cmdOK->isEnabled());
        QCOMPARE(window->Dir1->path(), path("hh"));

        // Index 2 is the e: entry. E: is ready, so the folder moves to its root and OK is enabled
        // again.
        window->Drive1->setCurrentIndex(2);
        QCOMPARE(window->windowTitle(), QStringLiteral("Select a folder on drive E:"));
        QVERIFY(window->cmdOK->isEnabled());
        QCOMPARE(window->Dir1->path(), path("docs"));
        QCOMPARE(m_fake->messages.size(), 0);

        clickOK();
        QCOMPARE(m_window->txtOutputFolder->text(), path("docs"));
        // OK puts the folder into the output box, and the composed line carries it quoted as --o.
        QVERIFY(m_window->txtCommandLineOptions->toPlainText().contains("--o=\"" + path("docs") +
                                                                        "\""));
    }

    void startOnUnusableDrive_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("drive");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("reports");

        // D: is known but not ready: the drive box stays on d:, the title says so, and one Error
        // 76 is reported.
        QTest::newRow("drive not ready")
            << "OutputFolder"
            << "d:\\Docs"
            << "d: [Removable]"
            << "Drive D: is not ready" << QStringList{"Error 76: Path not found"};
        // Q: is not among the drives: the box falls back to c:, and Error 68 is reported before
        // Error 76.
        QTest::newRow("no such drive")
            << "ObjectFolder"
            << "Q:\\Com"
            << "c: [System]"
            << "Select File"
            << QStringList{"Error 68: Device unavailable", "Error 76: Path not found"};
        // The input folder picker on a drive that is not ready ends on c:, with a title naming C:.
        QTest::newRow("input folder on a drive not ready")
            << "InputFolder"
            << "D:\\Web"
            << "c: [System]"
            << "Select a folder on drive C:" << QStringList{"Error 76: Path not found"};
    }

    void startOnUnusableDrive()
    {
        QFETCH(QString, mode);
        QFETCH(QString, start);
        QFETCH(QString, drive);
        QFETCH(QString, caption);
        QFETCH(QStringList, reports);

        // Only C: is ready, and its root maps to docs.
        m_fake->drives = {"c: [System]", "d: [Removable]"};
        m_fake->readyDrives = {"C:"};
        m_fake->driveRoots.insert("C:", path("docs"));
        // The same start goes into all three places, so whichever mode the row opens reads it.
        m_window->txtOutputFolder->setText(start);
        m_window->txtObjectFolder->setText(start);
        m_window->ListInputFolders->addItem(start);
        frmFileManager *window = open(mode);
        QVERIFY(window);
        QCOMPARE(window->Drive1->currentText(), drive);
        QCOMPARE(window->windowTitle(), caption);
        QStringList shown;
        for (const FakeMessage &message : m_fake->messages) {
            // The text before " in " is the error line itself, e.g. "Error 76: Path not found";
            // every report must come from Form_Load.
            shown << message.text.section(" in ", 0, 0);
            QVERIFY(message.text.contains("Error Method: Form_Load"));
        }
        QCOMPARE(shown, reports);
    }

    void saveNameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");

        // The extension check ignores case; "bat" alone has no ".bat" suffix, and a trailing blank
        // puts one after the extension.
        QTest::newRow("lower case") << "p.bat" << true;
        QTest::newRow("upper case") << "PROJECT.BAT" << true;
        QTest::newRow("other extension") << "p.txt" << false;
        QTest::newRow("three characters") << "bat" << false;
        QTest::newRow("trailing blank") << "p.bat " << false;
    }

    void saveNameRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // save() types the name into an empty box and presses OK.
        save(name);
        QCOMPARE(QFile::exists(app() + '/' + name), accepted);
        // An accepted name closes the picker; a refused one leaves it open after the error.
        QCOMPARE(!picker(), accepted);
        if (!accepted) {
            QCOMPARE(m_fake->messages.size(), 1);
            QCOMPARE(m_fake->messages.first().text,
                     QStringLiteral("Filename must have a .bat file extension"));
            QCOMPARE(m_fake->messages.first().title, QStringLiteral("Scrivlet"));
            QCOMPARE(m_fake->messages.first().icon, MessageIcon::Critical);
        } else {
            // On success the status names the saved file by its full native path.
            QCOMPARE(m_window->txtStatus->toPlainText(),
                     "Configuration file saved as " + path("app/" + name));
        }
    }

    void overwrite_data()
    {
        QTest::addColumn<MessageAnswer>("answer");
        // The answer is queued with the fake before the save and given to the overwrite question.
        QTest::newRow("cancel keeps the old file") << MessageAnswer::Cancel;
        QTest::newRow("OK replaces it") << MessageAnswer::Ok;
    }

    // A Tab into the file list highlights an entry, but only a click or an
    // arrow key chooses a file: the typed name is the one saved, and OK,
    // answered with Enter, overwrites nothing.
    void tabThroughThePickerKeepsTheTypedName_data()
    {
        // Backtab is sent with Shift held, as a keyboard sends it.
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Tab round the picker") << Qt::Key_Tab;
        QTest::newRow("Shift+Tab round the picker") << Qt::Key_Backtab;
    }
    void tabThroughThePickerKeepsTheTypedName()
    {
        QFETCH(Qt::Key, key);
        // A second .bat puts two entries in the list, so a highlighted entry could differ from the
        // typed name.
        write(app() + QStringLiteral("/b.bat"), "rem b\r\n");
        QVERIFY(open(QStringLiteral("SaveFile")));
        frmFileManager *window = picker();
        // Focus can move only once the picker is the active window; QTRY_COMPARE then waits for
        // focus to arrive.
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->txtFileName->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window->txtFileName);
        QTest::keyClicks(window->txtFileName, QStringLiteral("fresh.bat"));

        bool listReached = false;
        // Up to twelve presses round the focus chain, stopping once the name box is back;
        // listReached records whether the file list got focus on the way.
        for (int step = 0; step < 12; ++step) {
            QTest::keyClick(QApplication::focusWidget(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            listReached = listReached || QApplication::focusWidget() == window->File1;
            if (QApplication::focusWidget() == window->txtFileName)
                break;
        }
        QVERIFY(listReached);
        QCOMPARE(QApplication::focusWidget(), window->txtFileName);
        QCOMPARE(window->txtFileName->text(), QStringLiteral("fresh.bat"));

        // An Ok answer is queued in case a question is asked; the empty message list then shows
        // that none was.
        m_fake->answers << MessageAnswer::Ok;
        clickOK();
        QCOMPARE(m_fake->messageTexts(), QStringList());
        QVERIFY(!picker());
        QCOMPARE(contents(app() + QStringLiteral("/fresh.bat")),
                 m_window->txtCommandLineOptions->toPlainText().toUtf8() + "\r\n");
        // Neither listed file was touched; only the typed name was written.
        QCOMPARE(contents(app() + QStringLiteral("/a.bat")), QByteArray("rem\r\n"));
        QCOMPARE(contents(app() + QStringLiteral("/b.bat")), QByteArray("rem b\r\n"));
    }

    void arrowKeyInTheListTakesItsName()
    {
        write(app() + QStringLiteral("/b.bat"), "rem b\r\n");
        QVERIFY(open(QStringLiteral("SaveFile")));
        frmFileManager *window = picker();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClicks(window->txtFileName, QStringLiteral("fresh.bat"));
        // Focus by Tab highlights the first entry, a.bat, and leaves the typed name alone.
        window->File1->setFocus(Qt::TabFocusReason);
        QCOMPARE(window->File1->selectedFileName(), QStringLiteral("a.bat"));
        QCOMPARE(window->txtFileName->text(), QStringLiteral("fresh.bat"));
        // Arrow keys choose files, so each one copies the newly selected name into the box.
        QTest::keyClick(window->File1, Qt::Key_Down);
        QCOMPARE(window->txtFileName->text(), QStringLiteral("b.bat"));
        QTest::keyClick(window->File1, Qt::Key_Up);
        QCOMPARE(window->txtFileName->text(), QStringLiteral("a.bat"));
    }

    void clickOnSelectedFileTakesItsNameAgain()
    {
        QVERIFY(open("SaveFile"));
        clickFile("a.bat");
        // Clicking the entry that is already selected copies its name into the box again,
        // replacing what was typed.
        picker()->txtFileName->setText("other.bat");
        clickFile("a.bat");
        QCOMPARE(picker()->txtFileName->text(), QStringLiteral("a.bat"));
    }

    void overwrite()
    {
        QFETCH(MessageAnswer, answer);
        const QString file = app() + QStringLiteral("/a.bat");
        // The queued answer goes to the overwrite question that OK raises for the existing a.bat.
        m_fake->answers << answer;
        QVERIFY(open("SaveFile"));
        clickFile("a.bat");
        QCOMPARE(picker()->txtFileName->text(), QStringLiteral("a.bat"));
        QVERIFY(picker()->cmdOK->isEnabled());
        clickOK();

        QCOMPARE(m_fake->messages.size(), 1);
        const FakeMessage question = m_fake->messages.first();
        QCOMPARE(question.text, QStringLiteral("Overwrite existing file 'a.bat'?"));
        QCOMPARE(question.title, QStringLiteral("Scrivlet"));
        QCOMPARE(question.icon, MessageIcon::None);
        QCOMPARE(question.buttons, MessageButtons::OkCancel);
        // Ok replaces a.bat with the composed line and CRLF; Cancel leaves its original "rem"
        // line.
        const QByteArray expected =
            answer == MessageAnswer::Ok
                ? m_window->txtCommandLineOptions->toPlainText().toUtf8() + "\r\n"
                : QByteArray("rem\r\n");
        QCOMPARE(contents(file), expected);
        // Cancel leaves the picker open for another name; Ok closes it.
        QCOMPARE(!picker(), answer == MessageAnswer::Ok);
    }

    // A link that leads nowhere still holds the name: saving would create the
    // file it names, so the question comes first. The user's own link is then
    // followed.
    void overwriteAsksForALinkThatLeadsNowhere()
    {
        if (windowsSystem())
            QSKIP("A link made here is a Windows shortcut, an ordinary file");
        const QString link = app() + QStringLiteral("/b.bat");
        const QString target = path(QStringLiteral("elsewhere.bat"));
        // Makes b.bat a symbolic link to a file that does not exist yet.
        QVERIFY(QFile::link(target, link));
        // The first attempt is answered Cancel and the second Ok.
        m_fake->answers << MessageAnswer::Cancel << MessageAnswer::Ok;
        for (int attempt = 0; attempt < 2; ++attempt) {
            QVERIFY(open("SaveFile"));
            picker()->txtFileName->setText(QStringLiteral("b.bat"));
            clickOK();
            QCOMPARE(m_fake->messages.size(), attempt + 1);
            QCOMPARE(m_fake->messages.last().text,
                     QStringLiteral("Overwrite existing file 'b.bat'?"));
            // After Cancel the target is still absent; after Ok the write follows the link and
            // creates it.
            QCOMPARE(QFile::exists(target), attempt == 1);
        }
        QCOMPARE(contents(target),
                 m_window->txtCommandLineOptions->toPlainText().toUtf8() + "\r\n");
        // The link itself is still a link; only its target was written.
        QVERIFY(QFileInfo(link).isSymLink());
    }

    void failedSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("injected");
        // The first row injects a refusal when replacing a.bat; the second names a folder that
        // does not exist.
        QTest::newRow("write refused") << "a.bat" << true;
        QTest::newRow("folder missing") << "missing/x.bat" << false;
    }

    void failedSave()
    {
        QFETCH(QString, name);
        QFETCH(bool, injected);
        const QString file = path("app/" + name);
        // Failures are looked up by a key of the operation and the full path, here "replace:" plus
        // the file.
        if (injected)
            m_fake->failures.insert("replace:" + file, Status::failed(70, "Permission denied"));
        // A hand edit shows whether the box is recomposed after the failure.
        m_window->txtCommandLineOptions->setPlainText("hand edit");
        save(name);

        QVERIFY(!picker());
        // Saving over the existing a.bat asks the overwrite question first; the error report is
        // always the last message.
        const int question = QFile::exists(file) ? 1 : 0;
        QCOMPARE(m_fake->messages.size(), question + 1);
        const FakeMessage report = m_fake->messages.last();
        QCOMPARE(report.title, QStringLiteral("Scrivlet"));
        QCOMPARE(report.icon, MessageIcon::Critical);
        QVERIFY(report.text.contains("in frmFileManager.cmdOK_Click()"));
        QVERIFY(report.text.contains("Error Task: Saving Configuration File"));
        // The refused write leaves a.bat's old content; the missing folder leaves no file.
        QCOMPARE(contents(file), injected ? QByteArray("rem\r\n") : QByteArray("<missing>"));
        QCOMPARE(m_window->txtStatus->toPlainText(), QString());
        // After the failure the box holds a composed line again, which starts with the quoted tool
        // path.
        QVERIFY(m_window->txtCommandLineOptions->toPlainText().startsWith("\""));
    }

    void savedTextIsTheBoxAsTyped()
    {
        // The box's own text is saved, not a fresh composition; its LF is written as CRLF.
        m_window->txtCommandLineOptions->setPlainText("hand\nedited");
        save("typed.bat");
        QCOMPARE(contents(app() + "/typed.bat"), QByteArray("hand\r\nedited\r\n"));
        // After the save the box is recomposed, so the hand edit is gone.
        QVERIFY(m_window->txtCommandLineOptions->toPlainText().startsWith("\""));
    }

    void noFileSelected_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("staysOpen");
        // With no file chosen, the load picker closes and the help compiler picker stays open;
        // both raise the same error.
        QTest::newRow("load closes") << "LoadFile" << false;
        QTest::newRow("help compiler stays open") << "HHCLocation" << true;
    }

    void noFileSelected()
    {
        QFETCH(QString, mode);
        QFETCH(bool, staysOpen);
        m_window->txtProjectName->setText("Kept");
        QVERIFY(open(mode));
        // The hand edit is made while the picker is open, so the last check shows whether the
        // picker's OK recomposed the box.
        m_window->txtCommandLineOptions->setPlainText("hand edit");
        clickOK();
        QCOMPARE(m_fake->messages.size(), 1);
        QCOMPARE(m_fake->messages.first().text, QStringLiteral("Please select a filename"));
        QCOMPARE(m_fake->messages.first().title, QStringLiteral("Scrivlet Configurator"));
        QCOMPARE(m_fake->messages.first().icon, MessageIcon::Critical);
        QCOMPARE(bool(picker()), staysOpen);
        QCOMPARE(m_window->txtProjectName->text(), QStringLiteral("Kept"));
        // Going on means composing again, which replaces the hand edit.
        QCOMPARE(m_window->txtCommandLineOptions->toPlainText() == "hand edit", staysOpen);
    }

    void folderOutcomes()
    {
        // The same folder is chosen twice; both entries are kept, since adding does not merge
        // duplicates.
        for (int time = 0; time < 2; ++time) {
            QVERIFY(open("InputFolder"));
            QVERIFY(picker()->Dir1->setPath(path("docs")).isOk());
            clickOK();
        }
        QCOMPARE(rows(m_window->ListInputFolders), QStringList({path("docs"), path("docs")}));
        // Adding folders enables the Remove button.
        QVERIFY(m_window->CommandRemoveInputFolder->isEnabled());

        QVERIFY(open("ObjectFolder"));
        QVERIFY(picker()->Dir1->setPath(path("hh")).isOk());
        clickOK();
        QCOMPARE(m_window->txtObjectFolder->text(), path("hh"));
        // Input folders are joined with '|' in --i, and the object folder is given as --compath.
        QVERIFY(m_window->txtCommandLineOptions->toPlainText().contains(
            "--i=\"" + path("docs") + '|' + path("docs") + "\" "));
        QVERIFY(m_window->txtCommandLineOptions->toPlainText().contains("--compath=\"" +
                                                                        path("hh") + "\" "));
    }

    void helpCompiler_data()
    {
        QTest::addColumn<bool>("vanishes");
        QTest::newRow("short path of the chosen file") << false;
        QTest::newRow("file gone since listed") << true;
    }

    void helpCompiler()
    {
        QFETCH(bool, vanishes);
        globals().LastHHCLocation = path("hh/hhc.exe");
        QVERIFY(open("HHCLocation"));
        clickFile("hhc.exe");
        // The file is removed after it was clicked but before OK, so OK meets a file that is gone.
        if (vanishes)
            QVERIFY(QFile::remove(path("hh/hhc.exe")));
        clickOK();
        QVERIFY(!picker());
        // Where the system has short names, the chosen file's.
        const QString chosen =
            vanishes ? path("hh/hhc.exe") : Platform::fileSystem().shortPath(path("hh/hhc.exe"));
        // The box and the remembered location both take the chosen path; a vanished file keeps its
        // full path and reports Error 53.
        QCOMPARE(m_window->txtHHCLocation->text(), chosen);
        QCOMPARE(globals().LastHHCLocation, chosen);
        QCOMPARE(m_fake->messages.size(), vanishes ? 1 : 0);
        if (vanishes)
            QVERIFY(m_fake->messages.first().text.startsWith(
                "Error 53: File not found in frmFileManager.cmdOK_Click()"));
    }

    void browsing()
    {
        frmFileManager *window = open("LoadFile");
        FolderList *folders = window->Dir1;
        const QList<QTreeWidgetItem *> found =
            folders->findItems("sub", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        const QPoint where = folders->visualItemRect(found.first()).center();

        // A single click on sub leaves the open folder as it was: the path is still app and the
        // list still shows a.bat.
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, where);
        QCOMPARE(folders->path(), app());
        QCOMPARE(rows(window->File1), QStringList{"a.bat"});

        // A double click opens sub; the title follows the path, and the list is empty.
        QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, where);
        QCOMPARE(folders->path(), path(QStringLiteral("app/sub")));
        QCOMPARE(window->windowTitle(), path(QStringLiteral("app/sub")));
        QCOMPARE(rows(window->File1), QStringList());

        // The folders above the open one open in turn, from the keyboard too.
        const QList<QTreeWidgetItem *> above =
            folders->findItems("app", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(above.size(), 1);
        // Making app current does not open it; Return does, and the list shows a.bat again.
        folders->setCurrentItem(above.first());
        QCOMPARE(folders->path(), path(QStringLiteral("app/sub")));
        QTest::keyClick(folders, Qt::Key_Return);
        QCOMPARE(folders->path(), app());
        QCOMPARE(rows(window->File1), QStringList{"a.bat"});
    }

    void openerWhileOpenOnlyChangesMode()
    {
        frmFileManager *window = open("LoadFile");
        QVERIFY(window->Dir1->setPath(path("docs")).isOk());
        // Pressing the input folder button while the load picker is open keeps the same window and
        // folder; its OK then adds the folder as an input folder.
        QTest::mouseClick(m_window->btnInputFolder, Qt::LeftButton);
        QCOMPARE(picker(), window);
        QVERIFY(window->File1->isVisible());
        QCOMPARE(window->Dir1->path(), path("docs"));
        clickOK();
        QVERIFY(!picker());
        QCOMPARE(rows(m_window->ListInputFolders), QStringList{path("docs")});
    }

    void cancelAndCloseBox()
    {
        // Both ways of leaving, Cancel and the window's close, are checked in turn.
        for (const bool useCancel : {true, false}) {
            const QString before = m_window->txtCommandLineOptions->toPlainText();
            frmFileManager *window = open("OutputFolder");
            QVERIFY(window->Dir1->setPath(path("docs")).isOk());
            if (useCancel)
                QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
            else
                window->close();
            // Nothing changes on leaving: no picker is loaded, the line is the same and the output
            // folder was not set.
            QVERIFY(!IsFormLoaded("frmFileManager"));
            QCOMPARE(m_window->txtCommandLineOptions->toPlainText(), before);
            QVERIFY(!m_window->txtOutputFolder->text().contains("docs"));
        }
    }

    void removeInputFolder()
    {
        m_window->ListInputFolders->addItems({"C:\\A", "C:\\B"});
        UpdateCommandLineOptions();
        // With no row selected, Remove does nothing.
        QTest::mouseClick(m_window->CommandRemoveInputFolder, Qt::LeftButton);
        QCOMPARE(rows(m_window->ListInputFolders), QStringList({"C:\\A", "C:\\B"}));

        // Removing row 0 twice leaves "C:\B" and then nothing; after each removal the selection is
        // cleared and --i shows what remains.
        for (const QString &remaining : {QStringLiteral("C:\\B"), QString()}) {
            m_window->ListInputFolders->selectRow(0);
            QTest::mouseClick(m_window->CommandRemoveInputFolder, Qt::LeftButton);
            QCOMPARE(rows(m_window->ListInputFolders).join(""), remaining);
            QCOMPARE(m_window->ListInputFolders->selectedRow(), -1);
            QVERIFY(m_window->txtCommandLineOptions->toPlainText().contains("--i=\"" + remaining +
                                                                            "\" "));
        }
        // With the list empty, Remove is disabled.
        QVERIFY(!m_window->CommandRemoveInputFolder->isEnabled());
    }

    void newKeepsListsAndPutsProjectFirst()
    {
        m_window->ListInputFolders->addItem("C:\\Web");
        databaseRecords().names.set(0, "Shop");
        databaseRecords().types.set(0, "SQL");
        globals().ConfigurationFileName = "p.bat";
        m_window->txtProjectName->setText("Changed");
        m_window->chkVerboseMode->setChecked(false);

        // New resets the options to defaults (project name Project1, verbose mode on) but keeps
        // the input folders, the databases and the loaded file name.
        m_window->New->trigger();
        QCOMPARE(m_window->txtProjectName->text(), QStringLiteral("Project1"));
        QVERIFY(m_window->chkVerboseMode->isChecked());
        QCOMPARE(rows(m_window->ListInputFolders), QStringList{"C:\\Web"});
        QCOMPARE(rows(m_window->ListDatabases), QStringList{"Shop - SQL"});
        QCOMPARE(globals().ConfigurationFileName, QStringLiteral("p.bat"));

        // The first control that Tab reaches from the window itself.
        QWidget *first = m_window->nextInFocusChain();
        // Controls without Tab focus, or that pass focus to a proxy, are skipped until a control
        // that Tab would stop at is found.
        while (first != m_window && (!(first->focusPolicy() & Qt::TabFocus) || first->focusProxy()))
            first = first->nextInFocusChain();
        QCOMPARE(first, static_cast<QWidget *>(m_window->txtProjectName));
    }

    // A file named on the command line or dropped on the window loads as
    // File, Load's OK loads it: the same settings, name and reports.
    void loadsAsFileLoadDoes_data()
    {
        // Rows say how the file arrives, what it is named and whether it exists.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("present");
        QTest::newRow("named at start") << "start"
                                        << "shop.bat" << true;
        QTest::newRow("named at start, missing") << "start"
                                                 << "shop.bat" << false;
        QTest::newRow("dropped on the window") << "window"
                                               << "shop.bat" << true;
        QTest::newRow("dropped on a text box") << "text box"
                                               << "shop.bat" << true;
        // A capital extension is accepted on a drop, as it is in the picker.
        QTest::newRow("dropped, capital extension") << "window"
                                                    << "SHOP.BAT" << true;
    }

    void loadsAsFileLoadDoes()
    {
        QFETCH(QString, way);
        QFETCH(QString, name);
        QFETCH(bool, present);
        const QString file = app() + '/' + name;
        if (present)
            write(file, (ToolStart + "--i=\"C:\\Web\" --project=\"Shop\" --db=\"Shop\" "
                                     "--databasetypes=\"SQL\" --dsn=\"DSN=shop\" --v=0 \r\n")
                            .toUtf8());
        // What the picker's OK does with the file, or with one that has gone
        // since it was listed.
        if (present) {
            load(name);
        } else {
            // For a missing file, the same steps the picker's OK takes are made by hand: name it,
            // parse it and compose.
            globals().ConfigurationFileName = name;
            ParseConfigurationFile(file);
            UpdateCommandLineOptions();
        }
        // The window, the line and the reports from the reference load are kept, then compared
        // after the new way of loading.
        const QMap<QString, QString> expected = windowState(*m_window);
        const QString expectedLine = m_window->txtCommandLineOptions->toPlainText();
        const QStringList expectedReports = m_fake->messageTexts();
        // A fresh window with the same settings store, so the second load starts as a new run
        // would.
        restartWindow();

        if (way == QLatin1String("start"))
            m_window->openConfiguration(file);
        else
            QVERIFY(drop(way == QLatin1String("window") ? static_cast<QWidget *>(m_window)
                                                        : m_window->txtProjectName,
                         {QUrl::fromLocalFile(file)}));

        // QTRY_COMPARE waits, because a dropped file may finish loading after the drop returns.
        QTRY_COMPARE(windowState(*m_window), expected);
        QCOMPARE(m_window->txtCommandLineOptions->toPlainText(), expectedLine);
        QCOMPARE(globals().ConfigurationFileName, name);
        QCOMPARE(m_fake->messageTexts(), expectedReports);
        // Only a file that loaded joins the recent list, stored in native form.
        QCOMPARE(RecentConfigurations::list(),
                 present ? QStringList{QDir::toNativeSeparators(file)} : QStringList());
    }

    // Anything but one local configuration file is refused and changes
    // nothing; dragged text still goes into a text box.
    void otherDropsAreRefused_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("projectName");
        // One local .bat, used twice in a row that drops two files at once.
        const QUrl bat = QUrl::fromLocalFile(QStringLiteral("/tmp/a.bat"));
        // A .txt file with matching text; "name ending in bat" has no ".bat" extension, so it is
        // refused too.
        QTest::newRow("text file") << QList<QUrl>{QUrl::fromLocalFile("/tmp/notes.txt")}
                                   << QString("file:///tmp/notes.txt") << "Project";
        QTest::newRow("two configuration files") << QList<QUrl>{bat, bat} << QString() << "Project";
        QTest::newRow("remote configuration file")
            << QList<QUrl>{QUrl(QStringLiteral("https://example.com/a.bat"))} << QString()
            << "Project";
        QTest::newRow("name ending in bat")
            << QList<QUrl>{QUrl::fromLocalFile("/tmp/combat")} << QString() << "Project";
        QTest::newRow("plain text") << QList<QUrl>() << QString("Shop") << "ProjectShop";
    }

    void otherDropsAreRefused()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(QString, projectName);
        m_window->txtProjectName->setText(QStringLiteral("Project"));
        // The drop lands at the box's centre, past the end of "Project", so dropped text is
        // appended, giving "ProjectShop" though the cursor sits at 0.
        m_window->txtProjectName->setCursorPosition(0);
        const QString line = m_window->txtCommandLineOptions->toPlainText();

        // The window itself refuses every one of these drops.
        QCOMPARE(drop(m_window, urls, text), false);
        const bool typed = drop(m_window->txtProjectName, urls, text);

        // The text box takes a drop only when it carries no URLs; file drops it refuses change
        // nothing.
        QCOMPARE(typed, urls.isEmpty());
        QCOMPARE(m_window->txtProjectName->text(), projectName);
        QCOMPARE(globals().ConfigurationFileName, QString());
        QCOMPARE(m_window->txtCommandLineOptions->toPlainText(), line);
        QVERIFY(m_fake->messages.isEmpty());
    }

    // The last eight files loaded or saved, newest first and each once, are
    // kept from one run to the next; a file that has gone is reported and
    // leaves the list, the window unchanged.
    void recentConfigurations()
    {
        // With nothing loaded or saved, the recent menu has no entries and is disabled.
        QCOMPARE(recentMenu(), QStringList());
        QVERIFY(!m_window->MenuRecentConfigurations->isEnabled());
        QStringList files;
        // Nine files, p&0 to p&8, with each one prepended, so files.at(0) is p&8 and files.at(8)
        // is p&0.
        for (int n = 0; n < 9; ++n) {
            files.prepend(app() + QStringLiteral("/p&%1.bat").arg(n));
            write(files.first(),
                  (ToolStart + QStringLiteral("--project=\"P%1\" \r\n").arg(n)).toUtf8());
        }
        // Opening p&0 first and p&8 last leaves p&8 to p&1 in the list, since only eight are kept.
        // Reopening p&5 moves it to the front, and the save puts saved.bat ahead of it, which
        // pushes p&1 out.
        for (int n = 8; n >= 0; --n)
            m_window->openConfiguration(files.at(n));
        m_window->openConfiguration(files.at(3));
        QVERIFY(open(QStringLiteral("SaveFile")));
        picker()->txtFileName->setText(QStringLiteral("saved.bat"));
        clickOK();
        restartWindow();

        QStringList expected{app() + "/saved.bat", files.at(3), files.at(0), files.at(1),
                             files.at(2),          files.at(4), files.at(5), files.at(6)};
        for (QString &file : expected)
            file = QDir::toNativeSeparators(file);
        QCOMPARE(RecentConfigurations::list(), expected);
        const QStringList menu = recentMenu();
        QCOMPARE(menu.size(), 8);
        // Each caption is a numbered shortcut, then the path with every '&' doubled so it shows as
        // a character rather than marking a shortcut.
        QCOMPARE(menu.at(1), QStringLiteral("&2 ") + QString(expected.at(1)).replace("&", "&&"));

        // The third entry is p&8, which loads project P8 and moves to the front.
        m_window->MenuRecentConfigurations->actions().at(2)->trigger();
        QCOMPARE(m_window->txtProjectName->text(), QStringLiteral("P8"));
        QCOMPARE(globals().ConfigurationFileName, QStringLiteral("p&8.bat"));
        QCOMPARE(RecentConfigurations::list().first(), expected.at(2));

        // p&5 is now third in the list; removing its file makes that entry fail.
        QVERIFY(QFile::remove(files.at(3)));
        // An added folder shows whether the failed load leaves the window unchanged.
        m_window->ListInputFolders->addItem(QStringLiteral("C:\\Kept"));
        recentMenu();
        const QString line = m_window->txtCommandLineOptions->toPlainText();
        m_window->MenuRecentConfigurations->actions().at(2)->trigger();
        QCOMPARE(m_fake->messages.size(), 1);
        QVERIFY(m_fake->messages.first().text.contains("File not found"));
        // The report names the missing path, and that entry leaves the list and the menu, which
        // now has seven entries.
        QVERIFY(m_fake->messages.first().text.contains("Error Argument Values: " + expected.at(1)));
        QVERIFY(!RecentConfigurations::list().contains(expected.at(1)));
        QCOMPARE(recentMenu().size(), 7);
        QCOMPARE(m_window->txtProjectName->text(), QStringLiteral("P8"));
        QCOMPARE(m_window->txtCommandLineOptions->toPlainText(), line);
    }

    // The real program answers --help and --version without a window.
    void programOptions_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        // Each row gives the option, the exit code expected and text the merged output must
        // contain.
        QTest::newRow("help") << "--help" << 0 << "[file]";
        QTest::newRow("version") << "--version" << 0 << "scrivlet-configurator 8.2";
        QTest::newRow("unknown option") << "--frobnicate" << 1 << "frobnicate";
    }

    void programOptions()
    {
        QFETCH(QString, option);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        // A Windows window program shows these in a message box instead.
        if (windowsSystem())
            QSKIP("Shown in a message box on Windows");
        QProcess program;
        // Merging the output channels lets the check find the text whether the program writes it
        // to stdout or stderr.
        program.setProcessChannelMode(QProcess::MergedChannels);
        // Runs the built program from the folder given by SCRIVLET_APP_DIR.
        program.start(QStringLiteral(SCRIVLET_APP_DIR "/scrivlet-configurator"), {option});
        // Waits up to 30 seconds for the program to exit.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), exitCode);
        QVERIFY2(QString::fromUtf8(program.readAll()).contains(says), qPrintable(says));
    }

    // Tabbing into a list selects its current entry, as a click would, so
    // Down moves on from the entry shown; Enter and Escape still press no
    // button.
    void tabIntoListsSelects()
    {
        write(app() + QStringLiteral("/b.bat"), "rem\r\n");
        write(app() + QStringLiteral("/c.bat"), "rem\r\n");
        QVERIFY(open(QStringLiteral("LoadFile")));
        frmFileManager *window = picker();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->Dir1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window->Dir1);
        // Tab from the folder tree into the file list selects its first entry, a.bat, so Down then
        // moves to b.bat.
        QTest::keyClick(window->Dir1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->File1);
        QCOMPARE(window->File1->selectedFileName(), QStringLiteral("a.bat"));
        QTest::keyClick(window->File1, Qt::Key_Down);
        QCOMPARE(window->File1->selectedFileName(), QStringLiteral("b.bat"));
        // None of these keys presses OK or Cancel: the picker stays open and nothing is loaded.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(window->File1, key);
        QCOMPARE(picker(), window);
        QCOMPARE(globals().ConfigurationFileName, QString());

        // Shift+Tab back into the tree selects its current item without changing the open folder.
        QTest::keyClick(window->File1, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), window->Dir1);
        QVERIFY(window->Dir1->currentItem());
        QVERIFY(window->Dir1->currentItem()->isSelected());
        QCOMPARE(window->Dir1->path(), app());
    }

    void captionsFit_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("save") << "SaveFile";
        QTest::newRow("folder") << "InputFolder";
    }

    void captionsFit()
    {
        if (underWine())
            QSKIP("Wine's fonts measure text unlike Windows' own");
        QFETCH(QString, mode);
        frmFileManager *window = open(mode);
        QVERIFY(window);
        // clippedCaptions lists captions that do not fit their controls; none may.
        QCOMPARE(clippedCaptions(window), QStringList());
        // Every control stays inside the window.
        for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Each visible direct child's geometry, in the window's coordinates, must lie within
            // the window's rectangle.
            if (control->isVisible())
                QVERIFY2(window->rect().contains(control->geometry()),
                         qPrintable(control->objectName()));
        }
    }
};

// Builds the application object and runs each private slot as a test; the moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TestPicker)
#include "tst_picker.moc"
