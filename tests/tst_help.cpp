/*
 * Tests the Help menu and the About window of Form1 against a FakePlatform, which records the
 * documents it opens, the help files it shows and the messages it raises instead of passing them
 * to the system. init builds a fresh temporary program folder, reset globals and a newly shown
 * Form1. cleanup closes and deletes every top-level window, so no window from one test reaches the
 * next. The menu rows check that each item hands exactly one address or help file to the fake and
 * stays silent even when the fake reports failure. The About tests check its texts and link, each
 * way it closes, that a second opening reuses the loaded window, and that quitting the main window
 * unloads every form opened from it.
 */
#include "common/Forms.h"
#include "common/Globals.h"
#include "platform/PathMapping.h"
#include "run/RunLogPath.h"
#include "support/CaptionFit.h"
#include "support/FakePlatform.h"
#include "ui/help/frmAbout.h"
#include "ui/main/Form1.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

class TestHelp : public QObject
{
    Q_OBJECT

private:
    // Owned temporary folder, made in init and deleted last in cleanup; the fake reports it as the
    // program folder, so GUI.log, the run log and the help file path all fall inside it.
    QTemporaryDir *m_dir = nullptr;
    // Only the address of the instance install() hands back is kept; this class never deletes it.
    FakePlatform *m_fake = nullptr;
    // A QPointer clears itself if the form is destroyed elsewhere, so the delete in cleanup then
    // acts on null and does nothing.
    QPointer<Form1> m_form;

    // Reads the whole log on each call; a log that cannot be opened yields the fixed text
    // "<missing>", so a before and after comparison still holds when no log exists.
    QByteArray guiLog() const
    {
        QFile file(m_dir->filePath(QStringLiteral("GUI.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Maps a row's item name to the form's action; any name not matched gives About.
    QAction *menuItem(const QString &name) const
    {
        if (name == QLatin1String("MenuUpdateCheck"))
            return m_form->MenuUpdateCheck;
        if (name == QLatin1String("ProductWebsite"))
            return m_form->ProductWebsite;
        if (name == QLatin1String("Documentation"))
            return m_form->Documentation;
        return m_form->About;
    }

    // Returns null when findForm finds no window of that name or finds one that is not a frmAbout,
    // so callers check the result before use.
    frmAbout *openAbout()
    {
        m_form->About->trigger();
        return qobject_cast<frmAbout *>(findForm(QStringLiteral("frmAbout")));
    }

    // A hidden window of that name is not counted; each visible match adds the bool result, 0 or
    // 1.
    static int openWindowsNamed(const QString &name)
    {
        int count = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            count += window->objectName() == name && window->isVisible();
        return count;
    }

private Q_SLOTS:
    // The fake, its program folder and the reset globals all come before Form1 is built, so the
    // form starts against this test's folder and values.
    void init()
    {
        m_fake = &FakePlatform::install();
        m_dir = new QTemporaryDir;
        m_fake->programFolder = m_dir->path();
        globals() = Globals();
        m_form = new Form1;
        m_form->show();
    }
    void cleanup()
    {
        // Closing may queue deferred deletions; sending them at once destroys those windows before
        // the deletes below, which then meet a null m_form and no such widget among the top-level
        // ones.
        QApplication::closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_form;
        qDeleteAll(QApplication::topLevelWidgets());
        // The folder goes last, after every window that could still write into it.
        delete m_dir;
        m_dir = nullptr;
    }

    void productAddresses()
    {
        // Read from globals freshly reset in init, with no form action involved.
        const Globals &values = globals();
        QVERIFY(values.UpdateCheckUrl.endsWith(
            QLatin1String("/w/Upgrades.asp?Code=Scrivlet&Version=8.2")));
        // A single '?' means the query part was added once.
        QCOMPARE(values.UpdateCheckUrl.count(QLatin1Char('?')), 1);
        QVERIFY(values.ProductPageUrl.endsWith(QLatin1String("/w/Products.Scrivlet.asp")));
        // Both pages lie on the same site.
        const QString site = values.ProductPageUrl.left(values.ProductPageUrl.indexOf("/w/"));
        QVERIFY(site.startsWith(QLatin1String("https://")));
        QVERIFY(values.UpdateCheckUrl.startsWith(site + QLatin1String("/w/")));
    }

    void menuItems_data()
    {
        // Each item has one row where the fake succeeds and one where it fails; target names the
        // globals field holding the address, or "help" for the help file.
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("target");
        QTest::newRow("check for updates") << "MenuUpdateCheck" << false << "UpdateCheckUrl";
        QTest::newRow("check for updates, no browser")
            << "MenuUpdateCheck" << true << "UpdateCheckUrl";
        QTest::newRow("product website") << "ProductWebsite" << false << "ProductPageUrl";
        QTest::newRow("product website, address refused")
            << "ProductWebsite" << true << "ProductPageUrl";
        QTest::newRow("documentation") << "Documentation" << false << "help";
        QTest::newRow("documentation, help file missing") << "Documentation" << true << "help";
    }
    void menuItems()
    {
        QFETCH(QString, item);
        QFETCH(bool, fails);
        QFETCH(QString, target);
        const Status failure = Status::failed(ENOENT, QStringLiteral("No such file or directory"));
        // One status goes to both the open and the help routes, so whichever route the item takes,
        // it fails.
        if (fails) {
            m_fake->openStatus = failure;
            m_fake->helpStatus = failure;
        }
        // Captured before the trigger, so the check below proves the item adds nothing to the log,
        // not that the log is empty.
        const QByteArray logBefore = guiLog();

        menuItem(item)->trigger();

        // The help item goes only through the help route: nothing is opened as a document, and
        // exactly one file, the .chm in the program folder, is shown.
        if (target == QLatin1String("help")) {
            QCOMPARE(m_fake->openedDocuments, QStringList());
            QCOMPARE(m_fake->shownHelpFiles.size(), 1);
            QCOMPARE(nativePath(m_fake->shownHelpFiles[0]),
                     m_dir->filePath(QStringLiteral("Scrivlet.chm")));
        } else {
            // The address is read from globals at run time, so the row names the field and not its
            // text.
            const QString address = target == QLatin1String("UpdateCheckUrl")
                                        ? globals().UpdateCheckUrl
                                        : globals().ProductPageUrl;
            QVERIFY(!address.isEmpty());
            QCOMPARE(m_fake->openedDocuments, QStringList{address});
            QCOMPARE(m_fake->shownHelpFiles, QStringList());
        }
        // Failures here are silent: no message and nothing in the log.
        QCOMPARE(m_fake->messageTexts(), QStringList());
        QCOMPARE(guiLog(), logBefore);
    }

    void aboutWindowTexts()
    {
        frmAbout *about = openAbout();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(about->lblTitle->text(), QStringLiteral("Scrivlet"));
        QCOMPARE(about->lblVersion->text(), QStringLiteral("Version 8.2"));
        QVERIFY(about->lblDescription->text().contains(QStringLiteral("All rights reserved")));
        QCOMPARE(about->cmdOK->text(), QStringLiteral("OK"));
        QVERIFY(!about->picIcon->pixmap().isNull());
        // Neither a minimise nor a maximise button may be offered.
        QVERIFY(!(about->windowFlags() & Qt::WindowMinMaxButtonsHint));
        // The label must be findable by its object name and be the same object as the member.
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label1")), about->Label1);
        QCOMPARE(clippedCaptions(about), QStringList());
        QCOMPARE(m_fake->messageTexts(), QStringList());
    }

    void homePageLink_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("browser opens it") << false;
        QTest::newRow("no browser") << true;
    }
    void homePageLink()
    {
        QFETCH(bool, fails);
        // ENOEXEC stands for a missing browser here; the click must still pass the address on and
        // raise no message.
        if (fails)
            m_fake->openStatus = Status::failed(ENOEXEC, QStringLiteral("No program"));
        frmAbout *about = openAbout();
        QVERIFY(about);
        QTest::mouseClick(about->Label1, Qt::LeftButton);
        QCOMPARE(m_fake->openedDocuments, QStringList{frmAbout::HomePageUrl});
        QCOMPARE(m_fake->messageTexts(), QStringList());
        // A failed open leaves the About window loaded.
        QVERIFY(IsFormLoaded(QStringLiteral("frmAbout")));
    }

    void aboutCloses_data()
    {
        // Positive values are keys sent to the focused widget, 0 means a click on OK, and -1 a
        // direct close().
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("OK button") << 0;
        QTest::newRow("close box") << -1;
    }
    void aboutCloses()
    {
        QFETCH(int, key);
        QPointer<frmAbout> about = openAbout();
        QVERIFY(about);
        // Keys go to QApplication::focusWidget(), which lies in About only once that window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(about));
        if (key > 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        else if (key == 0)
            QTest::mouseClick(about->cmdOK, Qt::LeftButton);
        else
            about->close();
        // The form counts as unloaded at once, while the object itself may go only after events
        // run, hence QTRY for the pointer.
        QVERIFY(!IsFormLoaded(QStringLiteral("frmAbout")));
        QTRY_VERIFY(about.isNull());
        QVERIFY(m_form->isVisible());
    }

    void aboutOpenedTwiceIsOneWindow()
    {
        frmAbout *first = openAbout();
        QVERIFY(first);
        // A second opening shows the same window without loading it again.
        first->lblTitle->setText(QStringLiteral("kept"));
        first->hide();
        frmAbout *second = openAbout();
        QCOMPARE(second, first);
        QVERIFY(second->isVisible());
        QCOMPARE(second->lblTitle->text(), QStringLiteral("kept"));
        QCOMPARE(openWindowsNamed(QStringLiteral("frmAbout")), 1);

        // Once closed, it is loaded afresh.
        QPointer<frmAbout> closed = second;
        // The window is destroyed some time after close(), so the QPointer watching it is polled
        // with QTRY.
        second->close();
        QTRY_VERIFY(closed.isNull());
        frmAbout *third = openAbout();
        QVERIFY(third);
        QCOMPARE(third->lblTitle->text(), QStringLiteral("Scrivlet"));
        QCOMPARE(openWindowsNamed(QStringLiteral("frmAbout")), 1);
    }

    void quitClosesEveryWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Quit button") << "button";
        QTest::newRow("File, Quit") << "menu";
        QTest::newRow("close box") << "close";
    }
    void quitClosesEveryWindow()
    {
        QFETCH(QString, how);
        // The run log is written where RunLogPath puts it for this folder and the project "Demo",
        // and the two boxes are then set to that same folder and name before View Log is clicked.
        QFile log(RunLogPath(m_dir->path(), QStringLiteral("Demo")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("DOCUMENTATION GENERATION COMPLETE\r\n");
        log.close();
        m_form->txtOutputFolder->setText(m_dir->path());
        m_form->txtProjectName->setText(QStringLiteral("Demo"));

        m_form->About->trigger();
        m_form->Load->trigger();
        m_form->CommandAddDatabase->click();
        m_form->btnViewLogfile->click();
        // All four forms must be loaded first, so that the quit route is what unloads them.
        const QStringList names{"frmAbout", "frmFileManager", "FormAddDatabase", "frmViewLog"};
        for (const QString &name : names)
            QVERIFY2(IsFormLoaded(name), qPrintable(name));

        if (how == QLatin1String("button"))
            m_form->btnQuit->click();
        else if (how == QLatin1String("menu"))
            m_form->Quit->trigger();
        else
            m_form->close();

        // QTRY because each window may unload only after events are processed.
        for (const QString &name : names)
            QTRY_VERIFY2(!IsFormLoaded(name), qPrintable(name));
        QVERIFY(!m_form->isVisible());
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
