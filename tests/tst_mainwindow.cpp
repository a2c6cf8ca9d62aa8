/*
 * Exercises the main window Form1 and its text boxes against a FakePlatform, with a fresh
 * temporary program folder, reset globals and emptied database records for each test. The form is
 * built only when a test calls start() or constructs it itself, so files read at start-up can be
 * written first, and cleanup destroys it before the folder. Most tests drive the window through
 * real clicks, keys, focus moves and input-method events, then check the composed command line,
 * the status help text, which panels show and which View item is checked. The editing tests
 * compare a box changed step by step with one given the final text at once, down to their pixels.
 */
#include "common/Forms.h"
#include "common/Globals.h"
#include "databases/DatabaseProcedures.h"
#include "databases/KeyedTextTable.h"
#include "support/CaptionFit.h"
#include "support/ExampleCommandLines.h"
#include "support/FakePlatform.h"
#include "support/SystemKind.h"
#include "textbox/PlainTextBox.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/DatabaseList.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <memory>

namespace {

// Controls whose visibility follows the tab; shownControls reports them in this order, so the
// General tab's set is the first four plus CommandRemoveInputFolder, written as
// SwitchedControls.mid(0, 4) << SwitchedControls.last().
const QStringList SwitchedControls = {QStringLiteral("FrameGeneral"),
                                      QStringLiteral("FrameScriptingLanguage"),
                                      QStringLiteral("FrameFolderLocations"),
                                      QStringLiteral("FrameVisualBasicSettings"),
                                      QStringLiteral("FrameOutputFormats"),
                                      QStringLiteral("FrameOutputFormatting"),
                                      QStringLiteral("FrameHTMLHelp"),
                                      QStringLiteral("FrameDatabaseProperties"),
                                      QStringLiteral("FrameScrivletVersion"),
                                      QStringLiteral("FramePathInclusionsExclusions"),
                                      QStringLiteral("FrameStoredProcedures"),
                                      QStringLiteral("FrameExtras"),
                                      QStringLiteral("CommandRemoveInputFolder")};

// Creates or empties the file and writes the content, which is empty by default because most
// callers only need the file to exist; a failed open is recorded by QVERIFY, which returns from
// this helper only.
void writeFile(const QString &path, const QByteArray &content = QByteArray())
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

namespace {

// Counts the drags a box starts: each is a new object of the box's own.
class DragCounter : public QObject
{
public:
    // A scroll area takes its mouse events, and so starts its drags, on the viewport, so both the
    // box and its viewport are watched.
    explicit DragCounter(QWidget *box)
    {
        box->installEventFilter(this);
        if (auto *scroll = qobject_cast<QAbstractScrollArea *>(box))
            scroll->viewport()->installEventFilter(this);
    }

    int drags = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Any non-widget child added to the box or the viewport counts, not only a drag.
        if (event->type() == QEvent::ChildAdded &&
            !static_cast<QChildEvent *>(event)->child()->isWidgetType())
            ++drags;
        // Returning false passes every event on unchanged.
        return false;
    }
};

// The widget that takes a box's mouse events, and a point on its first line.
std::pair<QWidget *, QPoint> textPoint(QWidget *box)
{
    QWidget *surface = box;
    if (auto *scroll = qobject_cast<QAbstractScrollArea *>(box))
        surface = scroll->viewport();
    // For example, a font 16 pixels high gives the point (12, 12), inside the first line and past
    // the box's margin.
    return {surface, QPoint(12, box->fontMetrics().height() / 2 + 4)};
}

// Gives the box text and selects it all, as a triple click would.
void selectSomeText(QWidget *box)
{
    // Widgets of any other type are left as they are, with no selection.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        plain->setPlainText(QStringLiteral("dragged text"));
        plain->selectAll();
    } else if (auto *own = qobject_cast<PlainTextBox *>(box)) {
        own->setPlainText(QStringLiteral("dragged text"));
        own->selectAll();
    }
}

// Presses on the selected text of `source`, leaves it at once, as a quick
// hand leaves a small box, and lets go over `target`. Through the window
// system, so that the program knows the button's state as it would.
void dragSelectedText(QWidget *source, QWidget *target)
{
    selectSomeText(source);
    // The events go through the top-level QWindow, so both points are mapped into that window's
    // coordinates.
    QWindow *window = source->window()->windowHandle();
    const auto [from, at] = textPoint(source);
    const auto [to, over] = textPoint(target);
    const QPoint start = from->mapTo(source->window(), at);
    const QPoint end = to->mapTo(source->window(), over);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // The first move goes straight down by the press surface's whole height, off the source at
    // once, before it reaches the target.
    QTest::mouseMove(window, start + QPoint(0, from->height()));
    QTest::mouseMove(window, end);
    QTest::mouseRelease(window, Qt::LeftButton, {}, end);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Only the address of the instance install() hands back is kept; it is never deleted here.
    FakePlatform *m_fake = nullptr;
    // cleanup resets the form before the folder, whatever order the members would be destroyed in.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Form1> m_form;
    // The application font at the start of the run, restored after each test because
    // noClippedCaptions enlarges it.
    QFont m_defaultFont;

    QString inFolder(const QString &name) const { return m_dir->filePath(name); }
    // The example lines name C:\Tools as the program folder; only that prefix is swapped for the
    // temporary folder, and the backslashes after it stay.
    QString lineFor(const QString &line) const
    {
        return QString(line).replace(QStringLiteral("C:\\Tools"), m_dir->path());
    }

    // The form is built only here, so a test can first write files the start-up reads; the result
    // tells whether the window became active, which the keyboard and focus checks need.
    bool start()
    {
        m_form = std::make_unique<Form1>();
        m_form->show();
        return QTest::qWaitForWindowActive(m_form.get());
    }

    // isHidden reports the control's own hidden flag, whatever its parents show; names with no
    // matching child are skipped.
    QStringList shownControls() const
    {
        QStringList shown;
        for (const QString &name : SwitchedControls) {
            auto *control = m_form->findChild<QWidget *>(name);
            if (control && !control->isHidden())
                shown << name;
        }
        return shown;
    }

    QStringList checkedViewItems() const
    {
        QStringList checked;
        // Listed in this fixed order, whatever order they were checked in.
        for (QAction *item :
             {m_form->General, m_form->Formatting, m_form->Database, m_form->Miscellaneous}) {
            if (item->isChecked())
                checked << item->objectName();
        }
        return checked;
    }

    // Brings the tab that shows the control to the front.
    void bringForward(QWidget *control)
    {
        // Tries tabs 0 to 3 in turn and stops at the first that shows the control; if none does,
        // the strip is left on tab 3, and if the control already shows, nothing changes.
        for (int tab = 0; tab < 4 && !control->isVisible(); ++tab)
            m_form->TabStrip1->setCurrentIndex(tab);
    }

    void focus(QWidget *control)
    {
        bringForward(control);
        control->setFocus();
        // Focus can arrive only after events are processed, so the comparison is retried.
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }

private Q_SLOTS:
    void initTestCase() { m_defaultFont = QApplication::font(); }

    void init()
    {
        // The form is not built here; each test calls start() or builds it itself.
        m_fake = &FakePlatform::install();
        m_dir = std::make_unique<QTemporaryDir>();
        m_fake->programFolder = m_dir->path();
        globals() = Globals();
        databaseRecords().clear();
    }

    void cleanup()
    {
        // The form goes before the folder it may write into.
        m_form.reset();
        m_dir.reset();
        QApplication::setFont(m_defaultFont);
    }

    void startUp_data()
    {
        QTest::addColumn<bool>("perlScript");
        QTest::addColumn<bool>("checkFails");
        QTest::addColumn<QString>("caption");
        QTest::newRow("without the Perl script")
            << false << false << QStringLiteral("Scrivlet\u2122 - Standard Edition");
        QTest::newRow("with the Perl script")
            << true << false << QStringLiteral("Scrivlet\u2122 - Premium Edition");
        // A check that fails counts as finding the script.
        QTest::newRow("the check for the script fails")
            << true << true << QStringLiteral("Scrivlet\u2122 - Premium Edition");
    }

    void startUp()
    {
        QFETCH(bool, perlScript);
        QFETCH(bool, checkFails);
        QFETCH(QString, caption);
        // A failure keyed "probe:" plus the script path makes the fake's check for the script
        // fail; that row also has perlScript true, so the Perl option is expected enabled.
        if (checkFails)
            m_fake->failures.insert(QStringLiteral("probe:") +
                                        inFolder(QStringLiteral("Scrivlet.pl")),
                                    Status::fromErrno(EACCES));
        else if (perlScript)
            writeFile(inFolder(QStringLiteral("Scrivlet.pl")));
        // The log starts holding an error entry; start-up must empty it to zero bytes without
        // raising a message.
        writeFile(inFolder(QStringLiteral("GUI.log")), "\r\nSCRIVLET APPLICATION ERROR:\r\n");

        QVERIFY(start());
        QCOMPARE(m_form->windowTitle(), caption);
        QCOMPARE(m_form->optPerl->isEnabled(), perlScript);
        QVERIFY(!m_form->optPerl->isChecked());
        QVERIFY(m_form->optExe->isChecked());

        QCOMPARE(QFileInfo(inFolder(QStringLiteral("GUI.log"))).size(), 0);
        QVERIFY(m_fake->messages.isEmpty());
        QCOMPARE(globals().GuiLogPath, m_dir->path() + QStringLiteral("/GUI.log"));
        QCOMPARE(globals().ApplicationFolder, m_dir->path());
        QVERIFY(globals().ConfigurationFileName.isEmpty());
        QVERIFY(globals().UpdateCheckUrl.endsWith(
            QStringLiteral("/w/Upgrades.asp?Code=Scrivlet&Version=8.2")));
        QVERIFY(globals().ProductPageUrl.endsWith(QStringLiteral("/w/Products.Scrivlet.asp")));

        // The new project line, with C:\Tools turned into this test's folder.
        QCOMPARE(m_form->txtCommandLineOptions->toPlainText(), lineFor(NewProjectLine));
        QCOMPARE(m_form->TabStrip1->currentIndex(), 0);
        QCOMPARE(shownControls(), SwitchedControls.mid(0, 4) << SwitchedControls.last());
        QCOMPARE(checkedViewItems(), QStringList{QStringLiteral("General")});
        QVERIFY(m_form->MenuUpdateCheck->isEnabled() && m_form->MenuUpdateCheck->isVisible());

        QVERIFY(!m_form->CommandRemoveInputFolder->isEnabled());
        QVERIFY(!m_form->CommandEditDatabase->isEnabled());
        QVERIFY(!m_form->CommandRemoveDatabase->isEnabled());
        QVERIFY(m_form->btnViewOutput->isEnabled());
        // The project name box takes the focus, and the status shows its help.
        QTRY_COMPARE(QApplication::focusWidget(), m_form->txtProjectName);
        QCOMPARE(m_form->txtStatus->toPlainText(),
                 QStringLiteral("Specifies a name for the project."));
        QCOMPARE(m_form->btnQuit->toolTip(), QStringLiteral("Quit Application"));
    }

    void perlProjectThroughTheWindow()
    {
        writeFile(inFolder(QStringLiteral("Scrivlet.pl")));
        writeFile(inFolder(QStringLiteral("blue.css")));
        QVERIFY(start());
        Form1 &f = *m_form;

        f.optPerl->click();
        f.ListInputFolders->addItems(
            {QStringLiteral("C:\\Web\\"), QStringLiteral("D:\\Shared\\Includes")});
        f.txtOutputFolder->setText(QStringLiteral("C:\\Docs\\"));
        f.txtProjectName->setText(QStringLiteral("Shop"));
        f.txtRootFolder->setText(QStringLiteral("C:\\Inetpub\\wwwroot"));
        f.txtObjectFolder->setText(QStringLiteral("C:\\Com\\"));
        f.txtMustNotHave->clear();
        DatabaseRecords &records = databaseRecords();
        // Records are filled by index; the list shows each as "name - type".
        records.names.set(0, QStringLiteral("Shop"));
        records.types.set(0, QStringLiteral("SQL Server"));
        records.connectionStrings.set(0, QStringLiteral("DSN=shop"));
        records.names.set(1, QStringLiteral("Stats"));
        records.types.set(1, QStringLiteral("MySQL"));
        records.connectionStrings.set(1, QStringLiteral("DSN=stats"));
        for (QCheckBox *box :
             {f.chkParseIncludeFiles, f.chkLineNumbering, f.chkVerboseMode, f.chkTextOutput})
            box->setChecked(false);
        for (QCheckBox *box :
             {f.CheckGuessStoredProcedureCalls, f.chkHTMLHelpOutput, f.CheckExtras})
            box->setChecked(true);
        f.optJScript->click();
        f.optColorCodeEntities->click();
        f.ComboCSS->setCurrentIndex(f.ComboCSS->findText(QStringLiteral("blue")));
        f.ListDatabases->setCurrentRow(0);
        // One composition after all the direct changes, because text set in a box is composed only
        // when the box is left.
        UpdateCommandLineOptions();

        QCOMPARE(f.txtCommandLineOptions->toPlainText(), lineFor(PerlProjectLine));
        QCOMPARE(f.ListDatabases->count(), 2);
        QCOMPARE(f.ListDatabases->text(0), QStringLiteral("Shop - SQL Server"));
        QCOMPARE(f.ListDatabases->text(1), QStringLiteral("Stats - MySQL"));
        // No row is selected, yet Edit is enabled while Remove is not.
        QCOMPARE(f.ListDatabases->selectedRow(), -1);
        QVERIFY(f.CommandEditDatabase->isEnabled());
        QVERIFY(!f.CommandRemoveDatabase->isEnabled());
        QVERIFY(f.CommandRemoveInputFolder->isEnabled());
        QVERIFY(f.txtStatus->toPlainText().isEmpty());

        // An empty output folder disables View Output once the line is composed again.
        f.txtOutputFolder->clear();
        UpdateCommandLineOptions();
        QVERIFY(!f.btnViewOutput->isEnabled());
    }

    void styleSheetList()
    {
        // Only names ending in ".css", in any case and directly inside the program folder, are
        // listed, lower-cased and without the extension: "Blue.CSS" appears as "blue" and
        // "a.css.css" as "a", while ".css", "style.css.bak" and the file in sub are left out.
        for (const char *name : {"Blue.CSS", "print.css", "a.css.css", ".css", "style.css.bak"})
            writeFile(inFolder(QLatin1String(name)));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
        writeFile(inFolder(QStringLiteral("sub/deep.css")));
        QVERIFY(start());

        QStringList entries;
        for (int i = 1; i < m_form->ComboCSS->count(); ++i)
            entries << m_form->ComboCSS->itemText(i);
        // Sorted before the comparison, so the test does not depend on the listing order.
        entries.sort();
        QCOMPARE(m_form->ComboCSS->itemText(0),
                 QStringLiteral("------------------none------------------"));
        QCOMPARE(entries, QStringList({QStringLiteral("a"), QStringLiteral("blue"),
                                       QStringLiteral("print")}));
        // Entry 0 is the placeholder, and it stays selected.
        QCOMPARE(m_form->ComboCSS->currentIndex(), 0);
    }

    void styleSheetListingFails()
    {
        // A failure keyed "list:" plus the folder makes listing the program folder fail, with code
        // 76 and its text.
        m_fake->failures.insert(QStringLiteral("list:") + m_dir->path(),
                                Status::failed(76, QStringLiteral("Path not found")));
        writeFile(inFolder(QStringLiteral("blue.css")));
        QVERIFY(start());

        // Only the placeholder remains.
        QCOMPARE(m_form->ComboCSS->count(), 1);
        QCOMPARE(m_form->ComboCSS->currentIndex(), 0);
        // Once from the reset and once more at the end of start-up.
        QCOMPARE(m_fake->messages.size(), 2);
        // The message names the failing procedure, and the log records the task that failed.
        QVERIFY(m_fake->messages[0].text.startsWith(
            QStringLiteral("Error 76: Path not found in Module1.PopulateCSSDropDownList()\r\n")));
        QFile log(inFolder(QStringLiteral("GUI.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("\tError Task: Populating CSS Drop Down List\r\n"));
    }

    void tabs_data()
    {
        // The rows name the panels each tab shows; the View item for tab 2 is "Database", not
        // "Databases".
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("viewItem");
        QTest::newRow("General") << 0 << (SwitchedControls.mid(0, 4) << SwitchedControls.last())
                                 << QStringLiteral("General");
        QTest::newRow("Formatting")
            << 1
            << QStringList{QStringLiteral("FrameOutputFormats"),
                           QStringLiteral("FrameOutputFormatting"), QStringLiteral("FrameExtras")}
            << QStringLiteral("Formatting");
        QTest::newRow("Databases") << 2 << QStringList{QStringLiteral("FrameDatabaseProperties")}
                                   << QStringLiteral("Database");
        QTest::newRow("Miscellaneous")
            << 3
            << QStringList{QStringLiteral("FrameHTMLHelp"), QStringLiteral("FrameScrivletVersion"),
                           QStringLiteral("FramePathInclusionsExclusions"),
                           QStringLiteral("FrameStoredProcedures")}
            << QStringLiteral("Miscellaneous");
    }

    void tabs()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, shown);
        QFETCH(QString, viewItem);
        QVERIFY(start());

        // Away and back again, so every row switches the panels.
        m_form->TabStrip1->setCurrentIndex((tab + 1) % 4);
        QTest::mouseClick(m_form->TabStrip1, Qt::LeftButton, {},
                          m_form->TabStrip1->tabRect(tab).center());
        QCOMPARE(m_form->TabStrip1->currentIndex(), tab);
        QCOMPARE(shownControls(), shown);
        // A click on the strip leaves the View check on General.
        QCOMPARE(checkedViewItems(), QStringList{QStringLiteral("General")});

        m_form->TabStrip1->setCurrentIndex((tab + 1) % 4);
        // Choosing through the View menu moves the check mark to that item and shows the same
        // panels.
        m_form->findChild<QAction *>(viewItem)->trigger();
        QCOMPARE(m_form->TabStrip1->currentIndex(), tab);
        QCOMPARE(shownControls(), shown);
        QCOMPARE(checkedViewItems(), QStringList{viewItem});

        // Choosing the shown tab again changes nothing.
        m_form->findChild<QAction *>(viewItem)->trigger();
        QCOMPARE(shownControls(), shown);
        QCOMPARE(checkedViewItems(), QStringList{viewItem});
    }

    void tabClickLeavesViewCheckMark()
    {
        QVERIFY(start());
        // Database is checked through View, then tab 0 is clicked: the General panels show while
        // the check stays on Database.
        m_form->Database->trigger();
        QTest::mouseClick(m_form->TabStrip1, Qt::LeftButton, {},
                          m_form->TabStrip1->tabRect(0).center());
        QCOMPARE(shownControls(), SwitchedControls.mid(0, 4) << SwitchedControls.last());
        QCOMPARE(checkedViewItems(), QStringList{QStringLiteral("Database")});
    }

    void helpTexts_data()
    {
        // Rows are named after their control; the texts keep "\r\n" as the program writes them,
        // and the ones naming Shop or C:\Tools rely on helpTexts setting both.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        const auto row = [](const char *control, const QString &text) {
            QTest::newRow(control) << QString::fromLatin1(control) << text;
        };
        row("txtProjectName", QStringLiteral("Specifies a name for the project."));
        row("ListInputFolders",
            QStringLiteral(
                "Specifies the input folders where the ASP source code files are located"));
        row("txtOutputFolder", QStringLiteral("Output folder where the report should be placed"));
        row("txtObjectFolder",
            QStringLiteral(
                "Path containing the Visual Basic 6.0 files that are to be documented.\r\n"
                "Use a vertical bar to specify more than one input folder (useful if your "
                "source code files are in separate locations)"));
        row("txtMustHave", QStringLiteral("Filename or path to each file being documented must "
                                          "contain this regular expression."));
        row("txtMustNotHave", QStringLiteral("Filename or path to each file being documented must "
                                             "not contain this regular expression."));
        row("txtRootFolder",
            QStringLiteral(
                "The root folder of the website (usually C:\\Inetpub\\wwwroot or "
                "D:\\Inetpub\\wwwroot). This configuration option is only required if "
                "virtual include files are used in the project and the website is not in "
                "a sub-folder of a folder called 'wwwroot'"));
        row("txtHHCLocation",
            QStringLiteral(
                "Filename and path for the HTML Help compiler supplied with the HTML Help "
                "Workshop (hhc.exe). This will only need to be modified if it isn't in "
                "the folder C:\\Program Files\\HTML Help Workshop. Note that the short "
                "filename must be used"));
        row("ListDatabases", QStringLiteral("Lists the Microsoft Access, SQL Server and MySQL "
                                            "databases associated with the project"));
        row("chkVerboseMode", QStringLiteral("Verbose mode outputs script status to console."));
        row("chkParseIncludeFiles",
            QStringLiteral("If checked the Scrivlet will parse include files of type 'file' "
                           "('virtual' include files are not yet supported)"));
        row("CheckGuessStoredProcedureCalls",
            QStringLiteral("If checked the Scrivlet will attempt to guess where stored procedures "
                           "are called from in code"));
        row("chkColorCoding",
            QStringLiteral("Specifies whether the source code of ASP pages and SQL stored "
                           "procedures should by color coded and syntax highlighted."));
        row("chkLineNumbering",
            QStringLiteral("Whether the source code pages should display line numbers."));
        row("chkDisplayDescriptions",
            QStringLiteral("If checked this option allows comments associated with ASP Function "
                           "and Subroutines to appear in the documentation."));
        row("chkHTMLHelpOutput", QStringLiteral("Whether the output should be compiled in HTML "
                                                "Help format (using the filename Shop.chm)."));
        row("chkTextOutput", QStringLiteral("Whether the report should be exported as plain text "
                                            "format (using the filename Shop.txt)."));
        row("CheckExtras",
            QStringLiteral("If checked the Scrivlet will create the optional Extras report"));
        row("optVBScript",
            QStringLiteral(
                "Since it is possible to set the default ASP language in IIS,\r\nthe Scrivlet "
                "may not be able to determine the default language for pages. This option "
                "can, therefore, be used to specify the default language as VBScript."));
        row("optJScript",
            QStringLiteral(
                "Since it is possible to set the default ASP language in IIS,\r\nthe Scrivlet "
                "may not be able to determine the default language for pages. This option "
                "can, therefore, be used to specify the default language as JScript."));
        row("optColorCodeEntities",
            QStringLiteral("Whether entities in the source code should be color coded."));
        row("optHyperlinkEntities",
            QStringLiteral("Whether entities in the source code should be hyperlinked."));
        row("optExe",
            QStringLiteral(
                "Run the Scrivlet using the Executable version (C:\\Tools\\Scrivlet.exe)"));
        row("optPerl",
            QStringLiteral(
                "Run the Scrivlet using the Perl script version (C:\\Tools\\Scrivlet.pl)"));
    }

    void helpTexts()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        // The script file makes the Perl option enabled, so it can be clicked.
        writeFile(inFolder(QStringLiteral("Scrivlet.pl")));
        QVERIFY(start());
        // Set after start-up, so the option texts name C:\Tools whatever the temporary folder is.
        globals().ApplicationFolder = QStringLiteral("C:\\Tools");
        m_form->txtProjectName->setText(QStringLiteral("Shop"));
        // Focus moves to Quit and the status is cleared, so any help text shown afterwards comes
        // from the control under test.
        focus(m_form->btnQuit);
        m_form->txtStatus->clear();

        QWidget *widget = m_form->findChild<QWidget *>(control);
        QVERIFY(widget);
        const QString lineBefore = m_form->txtCommandLineOptions->toPlainText();
        if (auto *box = qobject_cast<QCheckBox *>(widget)) {
            box->click();
            // The click composes first, from the new tick.
            QVERIFY(m_form->txtCommandLineOptions->toPlainText() != lineBefore);
        } else if (auto *option = qobject_cast<QRadioButton *>(widget)) {
            // Cleared first, so the click selects the option and acts.
            Form1::setOptionSelected(option, false);
            option->click();
        } else if (widget == m_form->ListInputFolders) {
            // The list needs a row for the click to land on.
            m_form->ListInputFolders->addItem(QStringLiteral("C:\\Web"));
            QTest::mouseClick(m_form->ListInputFolders->viewport(), Qt::LeftButton, {},
                              m_form->ListInputFolders->rowRect(0).center());
        } else {
            focus(widget);
        }
        // The box shows each line break as one.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(m_form->txtStatus->toPlainText(), text);
        // A help text already shown keeps the project name it was made with.
        m_form->txtProjectName->setText(QStringLiteral("Other"));
        QCOMPARE(m_form->txtStatus->toPlainText(), text);
    }

    void optionPairs()
    {
        QVERIFY(start());
        Form1 &f = *m_form;
        f.optColorCodeEntities->click();
        QVERIFY(!f.optHyperlinkEntities->isChecked());
        // An option pair is written as its two flags side by side: "--c=1 --h=0" when colour
        // coding of entities is chosen.
        QVERIFY(f.txtCommandLineOptions->toPlainText().contains(QStringLiteral(" --c=1 --h=0 ")));

        // Ticking colour coding enables both options and keeps the chosen one.
        f.chkColorCoding->click();
        QVERIFY(f.optColorCodeEntities->isChecked() && f.optColorCodeEntities->isEnabled());
        QVERIFY(f.optHyperlinkEntities->isEnabled());

        // The program may clear a pair; the user's choice keeps it exclusive afterwards.
        Form1::setOptionSelected(f.optColorCodeEntities, false);
        UpdateCommandLineOptions();
        // With both options cleared by code, both flags read 0.
        QVERIFY(f.txtCommandLineOptions->toPlainText().contains(QStringLiteral(" --c=0 --h=0 ")));
        f.optHyperlinkEntities->click();
        f.optColorCodeEntities->click();
        QVERIFY(f.optColorCodeEntities->isChecked());
        // After the user's two clicks, only the last one stays checked.
        QVERIFY(!f.optHyperlinkEntities->isChecked());

        // Unticking HTML Help output from code composes and explains, as a run's check does.
        f.chkHTMLHelpOutput->setChecked(true);
        f.chkHTMLHelpOutput->setChecked(false);
        // setChecked from code, not a click, still composes "--hh=0" and shows the option's help.
        QVERIFY(f.txtCommandLineOptions->toPlainText().contains(QStringLiteral(" --hh=0 ")));
        QVERIFY(f.txtStatus->toPlainText().startsWith(
            QStringLiteral("Whether the output should be compiled")));
    }

    void leavingControls()
    {
        QVERIFY(start());
        Form1 &f = *m_form;
        focus(f.txtProjectName);
        f.txtProjectName->setText(QStringLiteral("Shop"));
        // Typing has not composed yet: the line holds the default name until the box is left.
        QVERIFY(f.txtCommandLineOptions->toPlainText().contains(
            QStringLiteral("--project=\"Project1\"")));

        focus(f.txtMustHave);
        // Leaving the name box composes the new name, and the box now focused shows its help.
        QVERIFY(
            f.txtCommandLineOptions->toPlainText().contains(QStringLiteral("--project=\"Shop\"")));
        QCOMPARE(f.txtStatus->toPlainText(),
                 QStringLiteral("Filename or path to each file being documented must contain this "
                                "regular expression."));

        f.txtMustHave->setText(QStringLiteral("\\.asp$"));
        focus(f.chkParseIncludeFiles);
        QVERIFY(f.txtCommandLineOptions->toPlainText().contains(
            QStringLiteral("--musthave=\"\\.asp$\"")));
        // Once focus has moved on, the pattern is in the line and the status is empty.
        QVERIFY(f.txtStatus->toPlainText().isEmpty());

        // Create Extras Report has no lost-focus handling: its help stays.
        focus(f.CheckExtras);
        f.CheckExtras->click();
        focus(f.optExe);
        QCOMPARE(f.txtStatus->toPlainText(),
                 QStringLiteral("If checked the Scrivlet will create the optional Extras report"));

        // Typing into the command line box lasts only until the next composition.
        const QString composed = f.txtCommandLineOptions->toPlainText();
        f.txtCommandLineOptions->setPlainText(QStringLiteral("edited by hand"));
        UpdateCommandLineOptions();
        // Composing replaces any hand-typed line with the composed one.
        QCOMPARE(f.txtCommandLineOptions->toPlainText(), composed);
    }

    void hugeValueDoesNotFreezeTheWindow()
    {
        // A loaded file can hold a value megabytes long with no break in it;
        // laying it out must stay linear, or the window hangs for minutes.
        QVERIFY(start());
        // One mebibyte of characters with no break in it.
        const QString name(1024 * 1024, QLatin1Char('x'));
        m_form->ListInputFolders->addItem(name);
        UpdateCommandLineOptions();
        QVERIFY(m_form->txtCommandLineOptions->toPlainText().contains(name));
        // Events are processed so that layout and painting run inside the test.
        QCoreApplication::processEvents();
    }

    // The command-line box is a light view of its own: it must still be a
    // text box in every way a user notices.
    void commandLineBoxEditing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        // The line holds a no-break space, U+00A0, which must not turn into an ordinary space.
        const QString line = QStringLiteral("\"C:\\Tools\\Scrivlet.exe\" --o=\"C:\\My") +
                             QChar(0x00A0) + QStringLiteral("Docs\" --v=0");
        // Typing lands at the start, where setPlainText leaves the caret.
        QTest::newRow("no-break space kept, typing at the start")
            << line << QStringLiteral("ab") << QStringLiteral("ab") + line;
        // "\r\n", "\r" and the paragraph separator U+2029 each become one "\n".
        QTest::newRow("breaks of every kind become line feeds")
            << QStringLiteral("a\r\nb\rc") + QChar(QChar::ParagraphSeparator) + QStringLiteral("d")
            << QString() << QStringLiteral("a\nb\nc\nd");
        // A surrogate pair must survive unsplit.
        QTest::newRow("character outside the basic plane")
            << QStringLiteral("\U0001F600x") << QString() << QStringLiteral("\U0001F600x");
    }
    void commandLineBoxEditing()
    {
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QVERIFY(start());
        CommandLineBox *box = m_form->txtCommandLineOptions;
        // Leaving another control composes the line again, so the box is focused first.
        focus(box);
        box->setPlainText(text);
        QTest::keyClicks(box, keys);
        QCOMPARE(box->toPlainText(), expected);
    }

    void commandLineBoxKeys()
    {
        QVERIFY(start());
        CommandLineBox *box = m_form->txtCommandLineOptions;
        // The spy is attached before any edit, so every change from here on is counted.
        QSignalSpy changed(box, &CommandLineBox::textChanged);
        focus(box);
        box->setPlainText(QStringLiteral("one two"));

        // Traced: "one two"; End and Backspace give "one tw"; Shift+Left selects "w"; "00"
        // replaces it, giving "one t00"; Home and Delete give "ne t00"; Return gives "\nne t00".
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(box->selectedText(), QStringLiteral("w"));
        QTest::keyClicks(box, QStringLiteral("00"));
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->toPlainText(), QStringLiteral("\nne t00"));

        // Select all and copy, cut to empty, then paste twice; the edits from setPlainText onwards
        // emit textChanged at least 8 times.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("\nne t00"));
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QString());
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QStringLiteral("\nne t00\nne t00"));
        QVERIFY(changed.count() >= 8);
    }

    void commandLineBoxScrollsAndSelectsWithTheMouse()
    {
        QVERIFY(start());
        CommandLineBox *box = m_form->txtCommandLineOptions;
        // Each repeat is 21 characters with no line break, so the 42000 characters wrap into many
        // rows.
        const QString line = QStringLiteral("--i=\"C:\\Sites\\part|\" ").repeated(2000);
        focus(box);
        box->setPlainText(line);
        QScrollBar *bar = box->verticalScrollBar();
        // The scroll bar must span more than 100 steps.
        QVERIFY(bar->maximum() > 100);
        QTest::keyClick(box, Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        // The last row is in view; a blank at its end may hang past the right
        // edge, as in Qt's box.
        const QRect caret = box->characterRect(box->cursorPosition());
        QVERIFY2(caret.top() >= 0 && caret.bottom() < box->viewport()->height(),
                 qPrintable(QStringLiteral("caret %1,%2 %3x%4 in %5x%6, bar %7 of %8")
                                .arg(caret.x())
                                .arg(caret.y())
                                .arg(caret.width())
                                .arg(caret.height())
                                .arg(box->viewport()->width())
                                .arg(box->viewport()->height())
                                .arg(bar->value())
                                .arg(bar->maximum())));
        // Ctrl+End puts the caret after the last of the 42000 characters.
        QCOMPARE(box->cursorPosition(), line.size());
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(bar->value(), 0);

        // A drag from the start selects what it passes over.
        QWidget *view = box->viewport();
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(1, 5));
        // QTest::mouseMove carries no pressed button, so the move is sent by hand with the left
        // button held, as a drag reports it.
        QMouseEvent drag(QEvent::MouseMove, QPointF(view->width() / 2, 5),
                         view->mapToGlobal(QPointF(view->width() / 2, 5)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drag);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() / 2, 5));
        const QString selected = box->selectedText();
        QVERIFY(selected.size() > 3);
        // The selection runs from the start of the text.
        QVERIFY(line.startsWith(selected));
    }

    void commandLineBoxInputMethod_data()
    {
        // A preedit "e" is sent before each commit; replacementStart is counted from the caret.
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<int>("replacementStart");
        QTest::addColumn<int>("replacementLength");
        QTest::addColumn<QString>("expected");
        // The preedit is dropped and the commit added: "--o=caf" becomes "--o=café".
        QTest::newRow("dead key") << false << QStringLiteral("é") << 0 << 0
                                  << QStringLiteral("--o=café");
        QTest::newRow("commit replaces the selection")
            << true << QStringLiteral("ü") << 0 << 0 << QStringLiteral("ü");
        // Start -2 with length 2 replaces "af" before the caret: "--o=caf" becomes "--o=cñ".
        QTest::newRow("commit replaces text before the caret")
            << false << QStringLiteral("ñ") << -2 << 2 << QStringLiteral("--o=cñ");
    }
    void commandLineBoxInputMethod()
    {
        QFETCH(bool, selectAll);
        QFETCH(QString, commit);
        QFETCH(int, replacementStart);
        QFETCH(int, replacementLength);
        QFETCH(QString, expected);
        QVERIFY(start());
        CommandLineBox *box = m_form->txtCommandLineOptions;
        focus(box);
        box->setPlainText(QStringLiteral("--o=caf"));
        // The caret goes after the final "f", so commits land at the end of the text.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        if (selectAll)
            box->selectAll();
        // The box must report input methods as enabled.
        QVERIFY(box->inputMethodQuery(Qt::ImEnabled).toBool());

        QInputMethodEvent composing(QStringLiteral("e"), {});
        QCoreApplication::sendEvent(box, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(commit, replacementStart, replacementLength);
        QCoreApplication::sendEvent(box, &committed);
        QCOMPARE(box->toPlainText(), expected);
        // The input-method queries must agree with the box: the same text, and the caret at its
        // end.
        QCOMPARE(box->inputMethodQuery(Qt::ImSurroundingText).toString(), expected);
        QCOMPARE(box->inputMethodQuery(Qt::ImCursorPosition).toInt(), expected.size());
        QVERIFY(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().isValid());
    }

    void commandLineBoxTypesWithEveryModifier_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        // Ctrl+Alt types the text, as AltGr arrives that way; Ctrl alone or with Shift is a
        // command and types nothing.
        const int altGr = Qt::ControlModifier | Qt::AltModifier;
        QTest::newRow("AltGr reported as Ctrl+Alt")
            << QStringLiteral("@") << altGr << QStringLiteral("@");
        QTest::newRow("AltGr with Shift")
            << QStringLiteral("|") << int(altGr | Qt::ShiftModifier) << QStringLiteral("|");
        QTest::newRow("Ctrl is a command")
            << QStringLiteral("k") << int(Qt::ControlModifier) << QString();
        QTest::newRow("Ctrl+Shift is a command")
            << QStringLiteral("K") << int(Qt::ControlModifier | Qt::ShiftModifier) << QString();
        // A control character types nothing, even with Ctrl+Alt.
        QTest::newRow("control character") << QStringLiteral("\x01") << altGr << QString();
    }
    void commandLineBoxTypesWithEveryModifier()
    {
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        QVERIFY(start());
        CommandLineBox *box = m_form->txtCommandLineOptions;
        focus(box);
        box->setPlainText(QString());
        // Key_unknown leaves the text and modifiers alone to decide what happens.
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, text,
                            Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box->toPlainText(), expected);
    }

    void commandLineBoxMovesAboveTheView_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("up") << int(Qt::Key_Up);
        QTest::newRow("page up") << int(Qt::Key_PageUp);
    }
    void commandLineBoxMovesAboveTheView()
    {
        QFETCH(int, key);
        QVERIFY(start());
        CommandLineBox *box = m_form->txtCommandLineOptions;
        focus(box);
        // 300 repeats of 21 characters, 6300 in all, wrap into more rows than one view holds.
        box->setPlainText(QStringLiteral("--i=\"C:\\Sites\\part|\" ").repeated(300));
        QScrollBar *bar = box->verticalScrollBar();
        // From the end, up to pageStep + 2 presses carry the caret past the row at the top of the
        // view it started in, and each press must move the caret back.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        // Past the top row of the view, every press still moves and scrolls.
        for (int press = 0; press < bar->pageStep() + 2; ++press) {
            const qsizetype before = box->cursorPosition();
            QTest::keyClick(box, Qt::Key(key));
            QVERIFY2(box->cursorPosition() < before, qPrintable(QString::number(press)));
            // On the first row the caret stays, as in Qt's box.
            if (box->characterRect(box->cursorPosition()).top() == box->characterRect(0).top())
                break;
        }
        // The view has scrolled up from the bottom.
        QVERIFY(bar->value() < bar->maximum());
    }

    void commandLineBoxWrappedRows()
    {
        QVERIFY(start());
        CommandLineBox *box = m_form->txtCommandLineOptions;
        focus(box);
        box->setPlainText(QStringLiteral("--i=\"C:\\Sites\\part|\" ").repeated(300));

        // A selection across rows is highlighted to the end of each row.
        box->selectAll();
        // Grabbed after select all, so every row is highlighted.
        const QImage view = box->viewport()->grab().toImage();
        const QColor highlight = box->palette().color(QPalette::Highlight);
        const int rowHeight = QFontMetrics(box->font()).lineSpacing();
        int highlighted = 0;
        for (int x = 0; x < view.width(); ++x) {
            bool column = false;
            // Scans the first row's band, from y 4 for one line spacing; a column counts if any
            // pixel in it has the highlight colour.
            for (int y = 4; y < 4 + rowHeight && !column; ++y)
                column = view.pixelColor(x, y) == highlight;
            highlighted += column;
        }
        // More than half the view's width must be highlighted on that row.
        QVERIFY2(highlighted > view.width() / 2, qPrintable(QString::number(highlighted)));
    }

    // A box filled piece by piece and then edited rewraps only part of its
    // text; it must show what a box given the whole result at once shows.
    void boxRewrapsAsTheWholeText_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        // Five repeats make one long paragraph; lines is three such paragraphs, each ended by
        // "\n".
        const QString words =
            QStringLiteral("Documented C:\\Sites\\Shop\\page.asp: 14 procedures, 3 files. ")
                .repeated(5);
        const QString lines = (words + u'\n').repeated(3);
        // Pieces of 50, 333 and the rest, cut at places inside words and lines.
        const QStringList cut{lines.first(50), lines.sliced(50, 333), lines.sliced(383)};
        QTest::newRow("pieces cut inside words and lines") << cut << 0 << QString();
        // Joined, these are "a\r\nb\r\r\n", with the first CR LF split between two pieces.
        QTest::newRow("CR LF cut between pieces")
            << QStringList{QStringLiteral("a\r"), QStringLiteral("\nb\r"), QStringLiteral("\r\n")}
            << 0 << QString();
        QTest::newRow("characters removed") << cut << 5 << QString();
        QTest::newRow("line break typed") << QStringList{lines} << 0 << QStringLiteral("\n");
        QTest::newRow("word typed") << QStringList{lines} << 0 << QStringLiteral("recorded ");
        // Removes more than one paragraph, so the change crosses a line break.
        QTest::newRow("paragraphs replaced")
            << QStringList{lines} << int(words.size()) + 20 << QStringLiteral("a\nb c");
    }
    void boxRewrapsAsTheWholeText()
    {
        QFETCH(QStringList, pieces);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        const QString text = pieces.join(QString());
        PlainTextBox edited;
        PlainTextBox whole;
        for (PlainTextBox *box : {&edited, &whole}) {
            // No caret: it would stand elsewhere in each box.
            box->setFocusPolicy(Qt::NoFocus);
            box->resize(300, 150);
            box->show();
        }
        const auto view = [](PlainTextBox *box, int row) {
            box->verticalScrollBar()->setValue(row);
            return box->viewport()->grab().toImage();
        };
        // Every place of the change, so that some fall at a row's start or end.
        for (qsizetype from = 0; from + removed <= text.size(); from += 7) {
            // Each position, in steps of 7 while from + removed stays within the text, starts from
            // a box refilled piece by piece.
            edited.clear();
            for (const QString &piece : pieces)
                edited.appendText(piece);
            // With the caret at 0, replacementStart counts from the text's start, so the commit
            // replaces removed characters at from.
            QTest::keyClick(&edited, Qt::Key_Home, Qt::ControlModifier);
            QInputMethodEvent change;
            change.setCommitString(inserted, int(from), removed);
            QCoreApplication::sendEvent(&edited, &change);
            // The other box gets the same result in one call.
            whole.setPlainText(QString(text).replace(from, removed, inserted));

            QCOMPARE(edited.toPlainText(), whole.toPlainText());
            const int rows = whole.verticalScrollBar()->maximum();
            // Both boxes must have the same number of rows.
            QCOMPARE(edited.verticalScrollBar()->maximum(), rows);
            for (const int row : {0, rows / 2, rows})
                QVERIFY2(view(&edited, row) == view(&whole, row),
                         qPrintable(QStringLiteral("change at %1, row %2").arg(from).arg(row)));
            // With no change, every position gives the same result, so one pass is enough.
            if (removed == 0 && inserted.isEmpty())
                break;
        }
    }

    // A new font wraps a long text again a slice at a time; typing meanwhile,
    // before and after the part already done, must still end in the layout a
    // box given the result at once has.
    void boxRewrapsALongTextInSlices()
    {
        const QString line =
            QStringLiteral("Documented C:\\Sites\\Shop\\page.asp: 14 procedures. ").repeated(40);
        // 1200 lines of 40 repeats each, long enough that wrapping with the new font takes several
        // slices.
        const QString text = (line + u'\n').repeated(1200);
        PlainTextBox edited;
        PlainTextBox whole;
        QFont font = edited.font();
        font.setPointSizeF(font.pointSizeF() + 3);
        for (PlainTextBox *box : {&edited, &whole}) {
            box->setFocusPolicy(Qt::NoFocus);
            // A scroll bar that comes later would start the wrapping again.
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box->resize(300, 150);
            box->show();
        }
        edited.setPlainText(text);
        // The new font starts the rewrap; the two edits below are typed while it is still running.
        edited.setFont(font);
        const auto type = [&edited](qsizetype at, const QString &typed) {
            QTest::keyClick(&edited, Qt::Key_Home, Qt::ControlModifier);
            QInputMethodEvent change;
            change.setCommitString(typed, int(at), 0);
            QCoreApplication::sendEvent(&edited, &change);
        };
        // The late insertion comes first, so both text.size() - 100 and 3 count in the original
        // text; whole applies them in the same order.
        type(text.size() - 100, QStringLiteral("late "));
        type(3, QStringLiteral("\nearly "));
        whole.setFont(font);
        whole.setPlainText(QString(text)
                               .insert(text.size() - 100, QStringLiteral("late "))
                               .insert(3, QStringLiteral("\nearly ")));

        const int rows = whole.verticalScrollBar()->maximum();
        // Retried until the sliced rewrap has finished and the row counts agree.
        QTRY_COMPARE(edited.verticalScrollBar()->maximum(), rows);
        QCOMPARE(edited.toPlainText(), whole.toPlainText());
        for (const int row : {0, rows / 3, rows / 2, rows}) {
            edited.verticalScrollBar()->setValue(row);
            whole.verticalScrollBar()->setValue(row);
            QVERIFY2(edited.viewport()->grab().toImage() == whole.viewport()->grab().toImage(),
                     qPrintable(QString::number(row)));
        }
    }

    void commandLineBoxStepsOverWholeCharacters()
    {
        QVERIFY(start());
        CommandLineBox *box = m_form->txtCommandLineOptions;
        focus(box);
        // The face is one character but two UTF-16 units, so the text is four units long.
        box->setPlainText(QStringLiteral("a\U0001F600b"));
        QTest::keyClick(box, Qt::Key_Right);
        QTest::keyClick(box, Qt::Key_Right);
        // Two presses pass "a" and the whole face: the caret stands at 3, not 2.
        QCOMPARE(box->cursorPosition(), 3);
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(box->selectedText(), QStringLiteral("\U0001F600"));
        QTest::keyClick(box, Qt::Key_Right);
        // Backspace removes both units of the face at once.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->toPlainText(), QStringLiteral("ab"));
    }

    void commandLineBoxUndo()
    {
        QVERIFY(start());
        CommandLineBox *box = m_form->txtCommandLineOptions;
        focus(box);
        // setPlainText starts a history with nothing to undo.
        box->setPlainText(QStringLiteral("--v"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QStringLiteral("--v"));

        // Traced: "=10" gives "--v=10"; Home and Delete give "-v=10"; select all and cut give "";
        // two pastes give "-v=10-v=10". steps lists these newest first, and each Ctrl+Z goes back
        // one entry, the three typed characters counting as one step.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral("=10"));
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        const QStringList steps{
            QStringLiteral("-v=10-v=10"), QStringLiteral("-v=10"),  QString(),
            QStringLiteral("-v=10"),      QStringLiteral("--v=10"), QStringLiteral("--v")};
        for (qsizetype i = 1; i < steps.size(); ++i) {
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(box->toPlainText(), steps[i]);
        }
        // Ctrl+Y and Ctrl+Shift+Z both redo, one step each.
        QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), steps[steps.size() - 2]);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(box->toPlainText(), steps[steps.size() - 3]);

        // The menu offers the same, and a new text starts a new history.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                box->viewport()->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(box->viewport(), &click);
        auto *menu = box->findChild<QMenu *>();
        QVERIFY(menu);
        // The menu's first action undoes here, from "-v=10" back to "--v=10".
        menu->actions().constFirst()->trigger();
        QCOMPARE(box->toPlainText(), steps[steps.size() - 2]);
        menu->close();
        // New text from the program clears the history.
        box->setPlainText(QStringLiteral("x"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QStringLiteral("x"));
    }

    void commandLineBoxTab_data()
    {
        QTest::addColumn<bool>("tabChangesFocus");
        QTest::newRow("tab typed") << false;
        QTest::newRow("tab moves the focus") << true;
    }
    void commandLineBoxTab()
    {
        QFETCH(bool, tabChangesFocus);
        QVERIFY(start());
        CommandLineBox *box = m_form->txtCommandLineOptions;
        // Set before the box is focused; the rows differ only in this setting.
        box->setTabChangesFocus(tabChangesFocus);
        focus(box);
        box->setPlainText(QStringLiteral("x"));
        QTest::keyClick(box, Qt::Key_Tab);
        // A typed tab goes in at the caret, which setPlainText left at the start.
        QCOMPARE(box->toPlainText(), tabChangesFocus ? QStringLiteral("x") : QStringLiteral("\tx"));
        QCOMPARE(box->hasFocus(), !tabChangesFocus);
    }

    void newKeepsWhatItKeeps()
    {
        writeFile(inFolder(QStringLiteral("blue.css")));
        QVERIFY(start());
        Form1 &f = *m_form;
        f.ListInputFolders->addItem(QStringLiteral("C:\\Web"));
        f.txtRootFolder->setText(QStringLiteral("C:\\Root"));
        databaseRecords().names.set(0, QStringLiteral("Shop"));
        databaseRecords().types.set(0, QStringLiteral("SQL"));
        databaseRecords().connectionStrings.set(0, QStringLiteral("DSN=shop"));
        f.CheckGuessStoredProcedureCalls->setChecked(true);
        f.CheckExtras->setChecked(true);

        f.txtProjectName->setText(QStringLiteral("Other"));
        f.txtOutputFolder->setText(QStringLiteral("D:\\Out"));
        f.txtObjectFolder->setText(QStringLiteral("C:\\Com"));
        f.txtHHCLocation->setText(QStringLiteral("hhc.exe"));
        f.txtMustHave->setText(QStringLiteral("a"));
        f.txtMustNotHave->setText(QStringLiteral("b"));
        f.optJScript->click();
        f.optColorCodeEntities->click();
        for (QCheckBox *box :
             {f.chkVerboseMode, f.chkTextOutput, f.chkColorCoding, f.chkLineNumbering,
              f.chkParseIncludeFiles, f.chkDisplayDescriptions, f.chkHTMLHelpOutput})
            box->click();
        f.ComboCSS->setCurrentIndex(1);

        // ResetOptions keeps the input folders, root folder, databases, stored procedure guessing
        // and Extras; every other control returns to its new-project value.
        f.ResetOptions();
        // The expected line is the new project line with only the kept values put in.
        QString expected = lineFor(NewProjectLine);
        expected.replace(QStringLiteral("--i=\"\""), QStringLiteral("--i=\"C:\\Web\""));
        expected.replace(
            QStringLiteral("--project=\"Project1\" "),
            QStringLiteral("--project=\"Project1\" --webroot=\"C:\\Root\" --db=\"Shop\" "
                           "--databasetypes=\"SQL\" --dsn=\"DSN=shop\" "));
        expected.replace(QStringLiteral("--gsp=0"), QStringLiteral("--gsp=1"));
        expected.replace(QStringLiteral("--e=0"), QStringLiteral("--e=1"));
        QCOMPARE(f.txtCommandLineOptions->toPlainText(), expected);
        // The database is still listed, and no help is shown.
        QCOMPARE(f.ListDatabases->count(), 1);
        QVERIFY(f.txtStatus->toPlainText().isEmpty());
    }

    void closingEndsEverything_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("Quit button") << QStringLiteral("button");
        QTest::newRow("File, Quit") << QStringLiteral("menu");
        QTest::newRow("close box") << QStringLiteral("close");
    }

    void closingEndsEverything()
    {
        QFETCH(QString, route);
        QVERIFY(start());
        std::vector<std::unique_ptr<QWidget>> others;
        // Plain widgets given the forms' object names: closing must hide windows named so,
        // whatever created them.
        for (const char *name : {"frmAbout", "frmFileManager", "frmViewLog", "FormAddDatabase"}) {
            others.push_back(std::make_unique<QWidget>());
            others.back()->setObjectName(QLatin1String(name));
            others.back()->show();
        }

        if (route == QLatin1String("button"))
            m_form->btnQuit->click();
        else if (route == QLatin1String("menu"))
            m_form->Quit->trigger();
        else
            m_form->close();

        QVERIFY(!m_form->isVisible());
        for (const auto &window : others)
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        // No route raises a message.
        QVERIFY(m_fake->messages.isEmpty());
    }

    void menusActOnWhatTheWindowShows_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("File, Save") << QStringLiteral("menu");
        QTest::newRow("Ctrl+S") << QStringLiteral("shortcut");
    }

    void menusActOnWhatTheWindowShows()
    {
        QFETCH(QString, route);
        QVERIFY(start());
        Form1 &f = *m_form;
        focus(f.txtProjectName);
        f.txtProjectName->selectAll();
        QTest::keyClicks(f.txtProjectName, QStringLiteral("Shop"));
        // The menu does not take the focus, yet Save must see the new name.
        // A menu's pop-up hands the focus back to the box before its item acts.
        QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(f.txtProjectName, &back);
        if (route == QLatin1String("menu"))
            f.Save->trigger();
        else
            QTest::keySequence(&f, QKeySequence(QStringLiteral("Ctrl+S")));
        // Save's picker mode shows that it ran.
        QCOMPARE(globals().PickerMode, QStringLiteral("SaveFile"));
        QVERIFY(
            f.txtCommandLineOptions->toPlainText().contains(QStringLiteral("--project=\"Shop\"")));

        // A hand edit of the line itself is what Save takes, so it stays.
        focus(f.txtCommandLineOptions);
        f.txtCommandLineOptions->setPlainText(QStringLiteral("edited by hand"));
        f.Save->trigger();
        QCOMPARE(f.txtCommandLineOptions->toPlainText(), QStringLiteral("edited by hand"));
    }

    void shortcuts_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("effect");
        // The effect says what the keys must cause: a reset project name, a picker mode, a help
        // file or message, or a hidden window.
        QTest::newRow("New") << QStringLiteral("Ctrl+N") << QStringLiteral("reset");
        QTest::newRow("Load") << QStringLiteral("Ctrl+O") << QStringLiteral("LoadFile");
        QTest::newRow("Save") << QStringLiteral("Ctrl+S") << QStringLiteral("SaveFile");
        QTest::newRow("Documentation") << QStringLiteral("F1") << QStringLiteral("help");
        QTest::newRow("Quit") << QStringLiteral("Ctrl+Q") << QStringLiteral("closed");
    }

    void shortcuts()
    {
        QFETCH(QString, keys);
        QFETCH(QString, effect);
        QVERIFY(start());
        Form1 &f = *m_form;
        // The name is changed first, so New is seen to put back Project1.
        f.txtProjectName->setText(QStringLiteral("Shop"));
        focus(f.chkVerboseMode);
        QTest::keySequence(&f, QKeySequence(keys));
        // For help, either the file is shown or a message is raised, exactly one of the two in
        // all.
        if (effect == QLatin1String("reset"))
            QCOMPARE(f.txtProjectName->text(), QStringLiteral("Project1"));
        else if (effect == QLatin1String("help"))
            QCOMPARE(m_fake->shownHelpFiles.size() + m_fake->messages.size(), 1);
        else if (effect == QLatin1String("closed"))
            QTRY_VERIFY(!f.isVisible());
        else
            QCOMPARE(globals().PickerMode, effect);
        // The menus show the keys.
        bool shown = false;
        // Some action in the window must carry the same shortcut, so that the menus show it.
        for (QAction *item : f.findChildren<QAction *>())
            shown = shown || item->shortcut() == QKeySequence(keys);
        QVERIFY(shown);
    }

    void keyboardWalk_data()
    {
        QTest::addColumn<bool>("afterNew");
        QTest::newRow("at start-up") << false;
        QTest::newRow("after File, New") << true;
    }

    // Tab from the tab strip walks the shown tab's settings in reading order,
    // then the boxes and buttons below, and comes back; it never types a tab.
    void keyboardWalk()
    {
        QFETCH(bool, afterNew);
        QVERIFY(start());
        Form1 &f = *m_form;
        if (afterNew)
            f.New->trigger();
        // For each tab, its settings in reading order; other stops may fall between them.
        const QList<QStringList> settings = {
            {"txtProjectName", "chkVerboseMode", "optVBScript", "ListInputFolders",
             "btnInputFolder", "txtOutputFolder", "btnOutputFolder", "txtObjectFolder",
             "btnObjectFolder"},
            {"chkColorCoding", "chkLineNumbering", "optColorCodeEntities", "chkDisplayDescriptions",
             "ComboCSS", "chkHTMLHelpOutput", "chkTextOutput", "CheckExtras"},
            {"ListDatabases", "CommandAddDatabase"},
            {"optExe", "CheckGuessStoredProcedureCalls", "txtMustHave", "txtMustNotHave",
             "chkParseIncludeFiles", "txtRootFolder", "txtHHCLocation", "btnHHCLocation"}};
        const QString line = f.txtCommandLineOptions->toPlainText();
        for (int tab = 0; tab < 4; ++tab) {
            f.TabStrip1->setCurrentIndex(tab);
            focus(f.TabStrip1);
            QStringList walked;
            // At most 60 steps, so a walk that never returns to the strip still ends.
            for (int step = 0; step < 60; ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                if (QApplication::focusWidget() == f.TabStrip1)
                    break;
                // An option pair is one stop, at either of its buttons.
                walked << QApplication::focusWidget()
                              ->objectName()
                              .replace(QStringLiteral("optJScript"), QStringLiteral("optVBScript"))
                              .replace(QStringLiteral("optHyperlinkEntities"),
                                       QStringLiteral("optColorCodeEntities"))
                              .replace(QStringLiteral("optPerl"), QStringLiteral("optExe"));
            }
            // The first stop after the strip must be the tab's first setting.
            QVERIFY2(!walked.isEmpty() && walked.first() == settings[tab].first(),
                     qPrintable(walked.join(QLatin1Char(' '))));
            // Each setting is reached, in order, before the boxes and buttons.
            qsizetype at = -1;
            for (const QString &name : settings[tab]) {
                // A setting never reached gives -1, which is never greater than at, so it fails as
                // well.
                const qsizetype next = walked.indexOf(name);
                QVERIFY2(next > at,
                         qPrintable(name + QStringLiteral(": ") + walked.join(QLatin1Char(' '))));
                at = next;
            }
            // From the command line box on, the walk must be exactly these six stops, then back to
            // the strip.
            QCOMPARE(walked.mid(walked.indexOf(QStringLiteral("txtCommandLineOptions"))),
                     (QStringList{"txtCommandLineOptions", "txtStatus", "btnRunTask",
                                  "btnViewOutput", "btnViewLogfile", "btnQuit"}));
        }
        // No tab was typed anywhere, and the line did not change.
        QVERIFY(!f.txtCommandLineOptions->toPlainText().contains(QLatin1Char('\t')));
        QVERIFY(!f.txtStatus->toPlainText().contains(QLatin1Char('\t')));
        QCOMPARE(f.txtCommandLineOptions->toPlainText(), line);
    }

    // Every control the keyboard reaches looks different with the focus:
    // empty lists and the read-only help box too.
    void focusIsVisible()
    {
        QVERIFY(start());
        Form1 &f = *m_form;
        QCOMPARE(f.ListInputFolders->count(), 0);
        // As after a key has moved the focus, when styles draw focus marks.
        f.setAttribute(Qt::WA_KeyboardFocusChange);
        QStringList unmarked;
        for (QWidget *control : f.findChildren<QWidget *>()) {
            // Skips controls the keyboard cannot reach, and hidden, disabled or unnamed ones, or
            // ones in another window.
            if (!(control->focusPolicy() & Qt::TabFocus) || control->isHidden() ||
                !control->isEnabled() || control->objectName().isEmpty() || control->window() != &f)
                continue;
            bringForward(control);
            // A control that no tab shows is left out.
            if (!control->isVisible())
                continue;
            // Focus goes elsewhere first, to Run Task when the control is Quit itself, so the
            // first grab shows the control without focus.
            f.btnQuit->setFocus();
            if (control == f.btnQuit)
                f.btnRunTask->setFocus();
            // Pending repaints run before each grab.
            QCoreApplication::processEvents();
            const QImage without = control->grab().toImage();
            focus(control);
            QCoreApplication::processEvents();
            if (control->grab().toImage() == without)
                unmarked << control->objectName();
        }
        QCOMPARE(unmarked, QStringList());
    }

    // Tabbing into the folder list selects the folder shown as current, so
    // Down moves on from it, and Remove Selected acts on it.
    void tabIntoFolderListSelects()
    {
        QVERIFY(start());
        Form1 &f = *m_form;
        f.ListInputFolders->addItem(QStringLiteral("C:\\One"));
        f.ListInputFolders->addItem(QStringLiteral("C:\\Two"));
        focus(f.optVBScript);
        QTest::keyClick(f.optVBScript, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.ListInputFolders);
        // QTRY, since the selection may follow the focus only after events run.
        QTRY_COMPARE(f.ListInputFolders->selectedRow(), 0);
        QTest::keyClick(f.ListInputFolders, Qt::Key_Down);
        QCOMPARE(f.ListInputFolders->selectedRow(), 1);
        QTest::keyClick(f.ListInputFolders, Qt::Key_Tab);
        // Shift+Tab back from the next control keeps row 1 rather than returning to row 0.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(f.ListInputFolders->selectedRow(), 1);
    }

    // Into every list, Shift+Tab selects the current entry as Tab does, so
    // the buttons beside it act on the entry shown.
    void tabIntoEveryListSelects_data()
    {
        // from is the control next to the list in the tab order: before it for Tab, after it for
        // Shift+Tab.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::newRow("folders, Tab") << "ListInputFolders"
                                      << "optJScript" << int(Qt::Key_Tab);
        QTest::newRow("folders, Shift+Tab") << "ListInputFolders"
                                            << "btnInputFolder" << int(Qt::Key_Backtab);
        QTest::newRow("databases, Tab") << "ListDatabases"
                                        << "TabStrip1" << int(Qt::Key_Tab);
        QTest::newRow("databases, Shift+Tab") << "ListDatabases"
                                              << "CommandAddDatabase" << int(Qt::Key_Backtab);
    }
    void tabIntoEveryListSelects()
    {
        QFETCH(QString, list);
        QFETCH(QString, from);
        QFETCH(int, key);
        QVERIFY(start());
        Form1 &f = *m_form;
        f.ListInputFolders->addItem(QStringLiteral("C:\\One"));
        f.ListInputFolders->addItem(QStringLiteral("C:\\Two"));
        // Two databases are added and composed, so the list has rows.
        AddDatabase(QStringLiteral("Shop"), QStringLiteral("MySQL"), QStringLiteral("DSN=shop"));
        AddDatabase(QStringLiteral("Stock"), QStringLiteral("MySQL"), QStringLiteral("DSN=stock"));
        UpdateCommandLineOptions();
        auto *view = f.findChild<PlainRowList *>(list);
        QVERIFY(view);
        bringForward(view);
        focus(f.findChild<QWidget *>(from));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), view);
        QTRY_COMPARE(view->selectedRow(), 0);
        if (list == QLatin1String("ListDatabases")) {
            // A selected database enables Remove, and Edit opens the database form, which is
            // closed again at once.
            QVERIFY(f.CommandRemoveDatabase->isEnabled());
            f.CommandEditDatabase->click();
            QWidget *dialog = findForm(QStringLiteral("FormAddDatabase"));
            QVERIFY(dialog);
            dialog->close();
        }
    }

    // A drag of selected text from any box into any box ends with its drop,
    // even where the box's text is rewritten meanwhile, and leaves the window
    // answering the keyboard. The help box keeps the text of a control that
    // does not compose on leaving, so it can be dragged from too.
    void everyDragEndsWithItsDrop()
    {
        QVERIFY(start());
        Form1 &f = *m_form;
        // The boxes that allow a drag of their text, and every box that takes
        // a drop; the settings boxes, like any line box, start no drag.
        const QList<QWidget *> sources = {f.txtCommandLineOptions, f.txtStatus};
        const QList<QWidget *> targets = {f.txtProjectName, f.txtOutputFolder, f.txtObjectFolder,
                                          f.txtCommandLineOptions, f.txtStatus};
        QStringList faults;
        for (QWidget *source : sources) {
            for (QWidget *target : targets) {
                if (target == source)
                    continue;
                // A button composes nothing when it loses the focus, so the
                // press keeps the text it lands on, as after a click on
                // "Create Extras Report".
                focus(f.btnViewLogfile);
                DragCounter counter(source);
                dragSelectedText(source, target);
                // Read before the wait; any drag counted later began after the button was
                // released.
                const int started = counter.drags;
                // Long enough for a drag that starts again by itself.
                QTest::qWait(500);
                const QString pair =
                    source->objectName() + QLatin1String(" > ") + target->objectName();
                if (started == 0)
                    faults << pair + QLatin1String(": no drag");
                if (counter.drags != started)
                    faults << pair + QStringLiteral(": %1 more drags after the button was up")
                                         .arg(counter.drags - started);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
        // Ctrl+Q still closing the window shows that the keyboard answers after all the drags.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!f.isVisible());
    }

    // The tab keys choose tabs from anywhere in the window, round the ends,
    // as a click on the strip does: the View menu keeps its mark.
    void tabKeys_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("startTab");
        // startTab is the tab shown before the key is pressed.
        QTest::addColumn<int>("tab");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // Rows starting on tab 3 with Ctrl+Tab, or on tab 0 with Ctrl+Shift+Tab, check the wrap
        // round the ends, to 0 and 3.
        QTest::newRow("Ctrl+Tab on a bottom button")
            << "btnQuit" << int(Qt::Key_Tab) << ctrl << 0 << 1;
        QTest::newRow("Ctrl+Tab in a text box")
            << "txtProjectName" << int(Qt::Key_Tab) << ctrl << 0 << 1;
        QTest::newRow("Ctrl+Tab in the line box")
            << "txtCommandLineOptions" << int(Qt::Key_Tab) << ctrl << 3 << 0;
        QTest::newRow("Ctrl+Shift+Tab in the help box")
            << "txtStatus" << int(Qt::Key_Backtab) << ctrlShift << 0 << 3;
        QTest::newRow("Ctrl+PgDn on the strip")
            << "TabStrip1" << int(Qt::Key_PageDown) << ctrl << 1 << 2;
        QTest::newRow("Ctrl+PgUp in the folder list")
            << "ListInputFolders" << int(Qt::Key_PageUp) << ctrl << 0 << 3;
    }

    void tabKeys()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, startTab);
        QFETCH(int, tab);
        QVERIFY(start());
        Form1 &f = *m_form;
        f.TabStrip1->setCurrentIndex(startTab);
        QWidget *control = f.findChild<QWidget *>(from);
        focus(control);
        QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.TabStrip1->currentIndex(), tab);
        QCOMPARE(f.FrameGeneral->isVisible(), tab == 0);
        QCOMPARE(f.FrameDatabaseProperties->isVisible(), tab == 2);
        // The keys change the tab without moving the View check off General.
        QCOMPARE(checkedViewItems(), QStringList{"General"});
        // The focus must end on a widget that is still visible.
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->isVisible());
    }

    void choosingATabTakesTheFocus()
    {
        QVERIFY(start());
        Form1 &f = *m_form;
        focus(f.txtOutputFolder);
        f.txtOutputFolder->setText(QStringLiteral("D:\\Docs"));
        // Clicking a tab moves the focus to the strip; the output folder box is left, so its text
        // is composed and the status cleared.
        QTest::mouseClick(f.TabStrip1, Qt::LeftButton, {}, f.TabStrip1->tabRect(1).center());
        QCOMPARE(f.TabStrip1->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), f.TabStrip1);
        QVERIFY(
            f.txtCommandLineOptions->toPlainText().contains(QStringLiteral("--o=\"D:\\Docs\"")));
        QVERIFY(f.txtStatus->toPlainText().isEmpty());

        focus(f.txtMustHave);
        // A View item does the same: the focus goes to the strip and the status stays empty.
        f.Database->trigger();
        QCOMPARE(QApplication::focusWidget(), f.TabStrip1);
        QVERIFY(f.txtStatus->toPlainText().isEmpty());
    }

    void longValuesAreKept()
    {
        // A configuration file can hold values of any length; no box may cut them.
        QVERIFY(start());
        const QString value(40000, QLatin1Char('v'));
        // Every single-line box in the window, hidden ones included.
        for (QLineEdit *box : m_form->findChildren<QLineEdit *>()) {
            box->clear();
            // Inserted into the emptied box; each box must keep all 40000 characters.
            box->insert(value);
            QVERIFY2(box->text() == value, qPrintable(box->objectName()));
        }
        UpdateCommandLineOptions();
        QVERIFY(m_form->txtCommandLineOptions->toPlainText().contains(
            QStringLiteral("--project=\"") + value + QLatin1Char('"')));
    }

    void noClippedCaptions_data()
    {
        QTest::addColumn<double>("fontScale");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("font twice as large") << 2.0;
    }

    void noClippedCaptions()
    {
        if (underWine())
            QSKIP("Wine's fonts measure text unlike Windows' own");
        QFETCH(double, fontScale);
        QFont font = m_defaultFont;
        // Scaled from the font saved at the start, not the current one, so the rows do not
        // compound.
        font.setPointSizeF(font.pointSizeF() * fontScale);
        QApplication::setFont(font);
        // A new form is built after the font change, so its layout uses the new font; it is never
        // shown.
        m_form = std::make_unique<Form1>();
        // clippedCaptions must report nothing, and any names it lists are printed on failure.
        const QStringList clipped = clippedCaptions(m_form.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
