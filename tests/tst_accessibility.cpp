// What a screen reader learns of every window through Qt's accessibility:
// names, descriptions and roles of the controls, the link in About, and the
// colours of the labels in a dark theme.

#include "common/ColourContrast.h"
#include "common/Forms.h"
#include "common/Globals.h"
#include "common/LinkLabel.h"
#include "platform/QtMessageBoxes.h"
#include "support/FakePlatform.h"
#include "support/Screenshots.h"
#include "support/StandardText.h"
#include "textbox/PlainTextBox.h"
#include "textbox/TextBoundaries.h"
#include "ui/help/frmAbout.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/Form1.h"
#include "ui/main/HelpTexts.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <memory>

namespace {

using Opener = std::function<void(Form1 &)>;

QAccessibleInterface *accessibleOf(QObject *object)
{
    // A missing interface aborts the whole test program with qFatal, because every later check
    // would dereference it.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// Every focusable control under `iface` that a reader would announce without a name.
void collectUnnamed(QAccessibleInterface *iface, QStringList &unnamed)
{
    // Depth-first walk over the accessible tree. A null child is skipped, but its siblings are
    // still visited. A child with no object is listed as "<item>".
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child)
            continue;
        if (child->state().focusable && child->text(QAccessible::Name).trimmed().isEmpty()) {
            const QObject *object = child->object();
            unnamed << QStringLiteral("%1 (role %2)")
                           .arg(object ? object->objectName() : QStringLiteral("<item>"))
                           .arg(int(child->role()));
        }
        // Recurses into every child, named or not, so a named group cannot hide unnamed controls
        // inside it.
        collectUnnamed(child, unnamed);
    }
}

// The three text roles share one colour. Base is the window colour made darker by darker(120),
// which divides its brightness by 1.2: a window of 0x35 gives about 0x2c.
QPalette darkPalette(const QColor &window, const QColor &text, const QColor &link)
{
    // QPalette built from one colour derives its other roles from that colour; only the roles set
    // below are then replaced.
    QPalette palette(window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Base, window.darker(120));
    palette.setColor(QPalette::Link, link);
    return palette;
}

// Puts the dialog buttons in the order a desktop gives them.
class ButtonOrderStyle : public QProxyStyle
{
public:
    // Wraps the named base style, so everything except the dialog button layout is drawn as that
    // style draws it.
    ButtonOrderStyle(const QString &base, int layout)
        : QProxyStyle(QStyleFactory::create(base))
        , m_layout(layout)
    {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        // Answers with the given QDialogButtonBox layout, which sets the order of OK and Cancel in
        // message boxes.
        if (hint == SH_DialogButtonLayout)
            return m_layout;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    int m_layout;
};

} // namespace

// Each test gets a fresh fake platform, temporary folder and main window from init. cleanup closes
// every window, deletes deferred objects and restores the default palette before it removes the
// folder.
class TestAccessibility : public QObject
{
    Q_OBJECT

private:
    // The temporary folder serves as both program folder and output folder for the current test.
    std::unique_ptr<QTemporaryDir> m_dir;
    FakePlatform *m_fake = nullptr;
    // The main window under test, built anew in init for each test function.
    std::unique_ptr<Form1> m_form;

    // Shared data rows. Each gives a window's object name and the main-window handler that opens
    // it; the main window itself needs no handler.
    static void addWindowRows()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Opener>("open");
        QTest::newRow("main window") << QStringLiteral("Form1") << Opener([](Form1 &) {});
        QTest::newRow("picker, save")
            << QStringLiteral("frmFileManager") << Opener(&Form1::Save_Click);
        QTest::newRow("picker, input folder")
            << QStringLiteral("frmFileManager") << Opener(&Form1::btnInputFolder_Click);
        QTest::newRow("database dialog")
            << QStringLiteral("FormAddDatabase") << Opener(&Form1::CommandAddDatabase_Click);
        QTest::newRow("run log viewer")
            << QStringLiteral("frmViewLog") << Opener(&Form1::btnViewLogfile_Click);
        QTest::newRow("About") << QStringLiteral("frmAbout") << Opener(&Form1::About_Click);
    }

    // Runs the opener on the main window, then finds the window by object name and shows it.
    // Returns null when no such window exists, and callers check that with QVERIFY.
    QWidget *openWindow(const QString &name, const Opener &open)
    {
        open(*m_form);
        QWidget *window = findForm(name);
        if (window)
            window->show();
        return window;
    }

private Q_SLOTS:
    void init()
    {
        // Fresh fakes for every test, so journals, scripted answers and opened documents do not
        // carry over.
        m_fake = &FakePlatform::install();
        m_dir = std::make_unique<QTemporaryDir>();
        m_fake->programFolder = m_dir->path();
        m_fake->defaultOutputFolder = QDir::toNativeSeparators(m_dir->path());
        // A run log with Windows line ends, written into the temporary folder.
        QFile log(m_dir->filePath(QStringLiteral("Project1.log")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("Scrivlet 8.2\r\nDOCUMENTATION GENERATION COMPLETE\r\n"
                  "Documentation generation took 3 seconds.\r\n");
        log.close();
        // Resets the shared program state before the form is built, so one test's settings cannot
        // reach the next.
        globals() = Globals();
        m_form = std::make_unique<Form1>();
        m_form->show();
    }

    void cleanup()
    {
        // Windows are closed first. Delivering DeferredDelete then destroys those scheduled with
        // deleteLater before the main window is reset.
        QApplication::closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_form.reset();
        // Restores the default palette that theme tests replace, and lets pending events run
        // before the temporary folder is removed.
        QApplication::setPalette(QPalette());
        QCoreApplication::processEvents();
        m_dir.reset();
    }

    void everyFocusableControlIsNamed_data() { addWindowRows(); }
    void everyFocusableControlIsNamed()
    {
        QFETCH(QString, window);
        QFETCH(Opener, open);
        QWidget *shown = openWindow(window, open);
        QVERIFY(shown);
        // Hidden panels count too: the walk reaches the controls of every tab.
        QStringList unnamed;
        collectUnnamed(accessibleOf(shown), unnamed);
        // The failure message lists each unnamed control with its role number, for example
        // "txtProjectName (role 42)".
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
    }

    // Each row pairs a control with the accessible name it must carry. Where a label leads to the
    // control, the row also names that label, whose buddy the control must be.
    void controlsNamedByCaption_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // The label beside the control, which leads to it; empty where a frame names it.
        QTest::addColumn<QString>("label");
        const Opener main = [](Form1 &) {};
        // Converts the Latin-1 literals and adds one row, so each row fits on one line.
        const auto row = [](const char *tag, const char *window, const Opener &open,
                            const char *control, const char *name, const char *label) {
            QTest::newRow(tag) << QString::fromLatin1(window) << open
                               << QString::fromLatin1(control) << QString::fromLatin1(name)
                               << QString::fromLatin1(label);
        };
        row("project name", "Form1", main, "txtProjectName", "Project Name", "lblProjectName");
        row("input folders", "Form1", main, "ListInputFolders", "Input Folders", "lblInputFolder");
        row("output folder", "Form1", main, "txtOutputFolder", "Output Folder", "lblOutputFolder");
        row("object folder", "Form1", main, "txtObjectFolder", "Object Folder", "Label3");
        row("style sheet", "Form1", main, "ComboCSS", "Cascading Style Sheet", "LabelCSS");
        row("must contain", "Form1", main, "txtMustHave", "Must Contain", "Label2");
        row("must not contain", "Form1", main, "txtMustNotHave", "Must Not Contain", "Label5");
        row("root folder", "Form1", main, "txtRootFolder", "Root Folder", "lblRootFolder");
        row("help compiler", "Form1", main, "txtHHCLocation", "HTML Help Compiler Location",
            "Label1");
        row("databases", "Form1", main, "ListDatabases", "Databases", "");
        row("command line", "Form1", main, "txtCommandLineOptions",
            "Resulting Command Line Options", "");
        row("help box", "Form1", main, "txtStatus", "Help", "");
        row("verbose mode", "Form1", main, "chkVerboseMode", "Verbose Mode", "");
        row("option button", "Form1", main, "optExe", "Scrivlet.exe", "");
        const Opener save = &Form1::Save_Click;
        row("file name", "frmFileManager", save, "txtFileName", "File Name", "Label1");
        row("folder list", "frmFileManager", save, "Dir1", "Folders", "");
        row("file list", "frmFileManager", save, "File1", "Files", "");
        row("drive list", "frmFileManager", save, "Drive1", "Drive", "");
        const Opener database = &Form1::CommandAddDatabase_Click;
        row("database name", "FormAddDatabase", database, "TextDatabaseName", "Database Name",
            "LabelDatabaseName");
        row("database type", "FormAddDatabase", database, "ComboDatabaseType", "Database Type",
            "Label1");
        row("connection string", "FormAddDatabase", database, "TextConnectionString",
            "Connection String", "Label2");
        row("run log", "frmViewLog", &Form1::btnViewLogfile_Click, "txtLogFileContent",
            "Log File Contents", "");
        row("web address", "frmAbout", &Form1::About_Click, "Label1", "www.example.com", "");
    }
    void controlsNamedByCaption()
    {
        QFETCH(QString, window);
        QFETCH(Opener, open);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QWidget *shown = openWindow(window, open);
        QVERIFY(shown);
        auto *widget = shown->findChild<QWidget *>(control);
        QVERIFY(widget);
        // The accessible name must equal the expected caption exactly.
        QCOMPARE(accessibleOf(widget)->text(QAccessible::Name), name);
        if (!label.isEmpty()) {
            auto *caption = shown->findChild<QLabel *>(label);
            QVERIFY(caption);
            // The buddy is the control that the label's mnemonic moves focus to; it ties the label
            // and the control together.
            QCOMPARE(caption->buddy(), widget);
        }
    }

    // One row per control whose accessible description is checked against its help text.
    void helpTextsAreDescriptions_data()
    {
        QTest::addColumn<QString>("control");
        for (const char *name : {"txtProjectName",
                                 "ListInputFolders",
                                 "txtOutputFolder",
                                 "txtObjectFolder",
                                 "txtMustHave",
                                 "txtMustNotHave",
                                 "txtRootFolder",
                                 "txtHHCLocation",
                                 "ListDatabases",
                                 "chkVerboseMode",
                                 "chkParseIncludeFiles",
                                 "CheckGuessStoredProcedureCalls",
                                 "chkColorCoding",
                                 "chkLineNumbering",
                                 "chkDisplayDescriptions",
                                 "chkHTMLHelpOutput",
                                 "chkTextOutput",
                                 "CheckExtras",
                                 "optVBScript",
                                 "optJScript",
                                 "optColorCodeEntities",
                                 "optHyperlinkEntities",
                                 "optExe",
                                 "optPerl"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void helpTextsAreDescriptions()
    {
        QFETCH(QString, control);
        auto *widget = m_form->findChild<QWidget *>(control);
        QVERIFY(widget);
        // Texts that name the project's files follow the project name.
        m_form->txtProjectName->setText(QStringLiteral("Shop"));
        const QString help =
            HelpTexts::forControl(control, QStringLiteral("Shop"), globals().ApplicationFolder);
        QVERIFY(!help.isEmpty());
        // The description a reader hears must match the help text word for word.
        QCOMPARE(accessibleOf(widget)->text(QAccessible::Description), help);
    }

    void helpBoxStillShowsHelpOnFocus()
    {
        // The descriptions add to the help box; they do not replace it.
        m_form->activateWindow();
        // Focus changes only take effect in an active window, so the test waits for activation
        // first.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        // Focusing two controls in turn checks that the second one's help replaces the first's in
        // the help box.
        m_form->txtMustHave->setFocus(Qt::TabFocusReason);
        m_form->txtMustNotHave->setFocus(Qt::TabFocusReason);
        // The expected text is built with an empty project name and folder.
        QCOMPARE(m_form->txtStatus->toPlainText(),
                 HelpTexts::forControl(QStringLiteral("txtMustNotHave"), QString(), QString()));
    }

    void secondaryWindowsAreDialogs_data() { addWindowRows(); }
    void secondaryWindowsAreDialogs()
    {
        QFETCH(QString, window);
        QFETCH(Opener, open);
        QWidget *shown = openWindow(window, open);
        QVERIFY(shown);
        QAccessibleInterface *iface = accessibleOf(shown);
        // The main window must report the Window role, and every secondary window the Dialog role.
        if (window == QLatin1String("Form1"))
            QCOMPARE(iface->role(), QAccessible::Window);
        else
            QCOMPARE(iface->role(), QAccessible::Dialog);
        // A reader announces a window by its name, so the name must match the title.
        QCOMPARE(iface->text(QAccessible::Name), shown->windowTitle());
    }

    void aboutTellsNameAndVersion()
    {
        // Opens About through its action rather than by calling a handler directly.
        m_form->About->trigger();
        QWidget *about = findForm(QStringLiteral("frmAbout"));
        QVERIFY(about);
        QCOMPARE(accessibleOf(about)->text(QAccessible::Description),
                 QStringLiteral("Scrivlet Version 8.2"));
    }

    // One row for each key that should follow a focused link.
    void aboutLinkFromKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void aboutLinkFromKeyboard()
    {
        QFETCH(int, key);
        m_form->About->trigger();
        // qobject_cast gives null if the found form is not an frmAbout, and QVERIFY then reports
        // the failure.
        auto *about = qobject_cast<frmAbout *>(findForm(QStringLiteral("frmAbout")));
        QVERIFY(about);
        // Waits until About is the active window, so the focus checks that follow hold.
        QVERIFY(QTest::qWaitForWindowActive(about));
        // OK gets the first focus, and Tab moves it to the link label, so the link can be reached
        // from the keyboard.
        QCOMPARE(QApplication::focusWidget(), about->cmdOK);
        QTest::keyClick(about->cmdOK, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), about->Label1);
        QVERIFY(saveScreenshot(about, QStringLiteral("about-link-focused")));
        QTest::keyClick(about->Label1, Qt::Key(key));
        // One key press opens the home page exactly once through the fake platform, and About
        // stays open afterwards.
        QCOMPARE(m_fake->openedDocuments, QStringList{frmAbout::HomePageUrl});
        QVERIFY(about->isVisible());

        // A reader can follow the link with the link's own action.
        QAccessibleInterface *link = accessibleOf(about->Label1);
        QCOMPARE(link->role(), QAccessible::Link);
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press action opens the page a second time, so the list now holds two entries.
        QCOMPARE(m_fake->openedDocuments.size(), 2);
    }

    void labelsReadInEveryTheme_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QString>("window");
        QTest::addColumn<Opener>("open");
        // The colours of common desktop themes: light, and two dark ones,
        // one of which gives a link colour too dark for its window.
        const QList<std::pair<const char *, QPalette>> themes = {
            {"light", QPalette(QColor(0xef, 0xef, 0xef))},
            {"dark", darkPalette(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec),
                                 QColor(0x8a, 0xb4, 0xf8))},
            {"dark, dim link", darkPalette(QColor(0x2a, 0x2e, 0x32), QColor(0xfc, 0xfc, 0xfc),
                                           QColor(0x00, 0x00, 0xff))},
        };
        // Every window in every theme: 3 themes times 5 windows give 15 rows, tagged for example
        // "dark, frmAbout".
        const QList<std::pair<const char *, Opener>> windows = {
            {"Form1", [](Form1 &) {}},
            {"frmFileManager", &Form1::Save_Click},
            {"FormAddDatabase", &Form1::CommandAddDatabase_Click},
            {"frmViewLog", &Form1::btnViewLogfile_Click},
            {"frmAbout", &Form1::About_Click},
        };
        for (const auto &[theme, palette] : themes)
            for (const auto &[window, open] : windows)
                QTest::addRow("%s, %s", theme, window)
                    << palette << QString::fromLatin1(window) << open;
    }
    void labelsReadInEveryTheme()
    {
        QFETCH(QPalette, palette);
        QFETCH(QString, window);
        QFETCH(Opener, open);
        QWidget *shown = openWindow(window, open);
        QVERIFY(shown);
        // The theme changes while the window is open, as a desktop's does.
        QApplication::setPalette(palette);
        // Lets the palette change reach the open window before its colours are read.
        QCoreApplication::processEvents();
        // The window must have taken the new window colour; otherwise the label checks below would
        // read the old theme.
        QCOMPARE(shown->palette().color(QPalette::Window), palette.color(QPalette::Window));
        QStringList faint;
        // Empty labels are skipped, since they have no text to read.
        for (const QLabel *label : shown->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue;
            // Reads the colours from the label's own foreground and background roles, so a label
            // with its own palette is judged by that palette.
            const QColor text = label->palette().color(label->foregroundRole());
            const QColor background = label->palette().color(label->backgroundRole());
            const double ratio = contrastRatio(text, background);
            // A label below 4.5:1 is listed with its ratio to two places, for example "lblTitle
            // 3.20:1".
            if (ratio < 4.5)
                faint << QStringLiteral("%1 %2:1").arg(label->objectName()).arg(ratio, 0, 'f', 2);
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1String(", "))));
        if (window == QLatin1String("frmAbout")) {
            // On a light window the designed colours stay.
            auto *about = static_cast<frmAbout *>(shown);
            // Only on a light window must About keep its black title and blue link; dark themes
            // may change them.
            if (!isDark(palette.color(QPalette::Window))) {
                QCOMPARE(about->lblTitle->palette().color(QPalette::WindowText), QColor(Qt::black));
                QCOMPARE(about->Label1->palette().color(QPalette::WindowText), QColor(Qt::blue));
            }
            // The data tag names the theme and the window, so each screenshot gets its own file.
            QVERIFY(saveScreenshot(about, QStringLiteral("about-") +
                                              QString::fromUtf8(QTest::currentDataTag())));
        }
    }

    void messageBoxKeysInEveryButtonOrder_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("withCancel");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answersOk");
        // Three button orders: GNOME, KDE, and the Windows order given where no desktop is named.
        const QList<std::pair<const char *, int>> desktops = {
            {"GNOME", QDialogButtonBox::GnomeLayout},
            {"KDE", QDialogButtonBox::KdeLayout},
            {"no desktop", QDialogButtonBox::WinLayout},
        };
        // For each order: Enter with OK and Cancel answers OK, Escape answers Cancel, and Enter
        // with OK alone answers OK.
        for (const auto &[desktop, layout] : desktops) {
            QTest::addRow("%s, OK and Cancel, Enter", desktop)
                << layout << true << int(Qt::Key_Return) << true;
            QTest::addRow("%s, OK and Cancel, Escape", desktop)
                << layout << true << int(Qt::Key_Escape) << false;
            QTest::addRow("%s, OK, Enter", desktop)
                << layout << false << int(Qt::Key_Return) << true;
        }
    }
    void messageBoxKeysInEveryButtonOrder()
    {
        QFETCH(int, layout);
        QFETCH(bool, withCancel);
        QFETCH(int, key);
        QFETCH(bool, answersOk);
        // Keeps the current style's name so that the same style can be restored once the box
        // closes.
        const QString styleName = QApplication::style()->name();
        QApplication::setStyle(new ButtonOrderStyle(styleName, layout));
        // Checked after the box has gone, so that a failure cannot leave it open.
        bool answered = false;
        bool cancelFirst = false;
        bool focusOnOk = false;
        // A zero timer runs this inside the message box's own event loop once the box is shown,
        // because show does not return until the box is answered.
        QTimer::singleShot(0, this, [&] {
            // While its loop runs, the box that QtMessageBoxes shows is the active modal widget.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // With no box, or one never exposed, answered stays false and the check after show
            // fails.
            if (!box || !QTest::qWaitForWindowExposed(box))
                return;
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            // Cancel's position is read only when the box has a Cancel button. Lying to the left
            // of OK means Cancel comes first.
            if (QAbstractButton *cancel = box->button(QMessageBox::Cancel))
                cancelFirst = cancel->x() < ok->x();
            QWidget *focused = box->focusWidget();
            focusOnOk = focused == ok;
            answered = true;
            // The key goes to the focused button, or to the box when nothing has focus. The rows
            // expect Enter to give OK and Escape to give Cancel.
            QTest::keyClick(focused ? focused : box, Qt::Key(key));
        });
        // show blocks until the timer's key press closes the box.
        const MessageAnswer answer = QtMessageBoxes().show(
            QStringLiteral("Run the Scrivlet?"), QStringLiteral("Scrivlet Configurator"),
            MessageIcon::None, withCancel ? MessageButtons::OkCancel : MessageButtons::Ok);
        // Restores a plain style of the same name before any check, so a failed check cannot leave
        // the changed button order for later tests.
        QApplication::setStyle(QStyleFactory::create(styleName));
        QVERIFY(answered);
        // The desktop's order holds: GNOME puts Cancel first.
        QCOMPARE(cancelFirst, withCancel && layout == QDialogButtonBox::GnomeLayout);
        // OK must hold the focus in every order, so Enter answers OK whichever side OK sits on.
        QVERIFY(focusOnOk);
        QCOMPARE(answer == MessageAnswer::Ok, answersOk);
    }

    // Where the focus is shows in every theme: the focus frame reaches 3:1
    // against the window all round the control, and a focused link's text
    // still reads at 4.5:1.
    void focusIndicatorsStandOut_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<Opener>("open");
        // Fusion's own dark palette as programs set it, and the darkest
        // colour scheme that desktops without a Qt theme of their own offer.
        QPalette fusionDark =
            darkPalette(QColor(0x35, 0x35, 0x35), QColor(Qt::white), QColor(0x2a, 0x82, 0xda));
        fusionDark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
        fusionDark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        QPalette darker =
            darkPalette(QColor(0x22, 0x20, 0x20), QColor(Qt::white), QColor(0x09, 0x86, 0xd3));
        darker.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
        darker.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
        darker.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
        const QList<std::pair<const char *, QPalette>> themes = {
            {"light", QPalette(QColor(0xef, 0xef, 0xef))},
            {"Fusion dark", fusionDark},
            {"darker", darker},
        };
        // Window, control and opener for each control: 3 themes times 6 controls give 18 rows.
        const QList<std::tuple<const char *, const char *, Opener>> controls = {
            {"Form1", "txtProjectName", [](Form1 &) {}},
            {"Form1", "txtCommandLineOptions", [](Form1 &) {}},
            {"Form1", "txtStatus", [](Form1 &) {}},
            {"Form1", "ListInputFolders", [](Form1 &) {}},
            {"FormAddDatabase", "TextConnectionString", &Form1::CommandAddDatabase_Click},
            {"frmAbout", "Label1", &Form1::About_Click},
        };
        for (const auto &[theme, palette] : themes)
            for (const auto &[window, control, open] : controls)
                QTest::addRow("%s, %s", theme, control) << palette << QString::fromLatin1(window)
                                                        << QString::fromLatin1(control) << open;
    }
    void focusIndicatorsStandOut()
    {
        QFETCH(QPalette, palette);
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(Opener, open);
        // The palette is set before the window opens, so the window is built in the theme from the
        // start.
        QApplication::setPalette(palette);
        QWidget *shown = openWindow(window, open);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        auto *widget = shown->findChild<QWidget *>(control);
        QVERIFY(widget);
        const QColor background = shown->palette().color(QPalette::Window);
        // Moves focus to the window itself first, so the first grab shows the control unfocused.
        shown->setFocus();
        QCoreApplication::processEvents();
        // Both grabs are converted to RGB32, so their pixels compare as plain 32-bit values.
        const QImage plain = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        widget->setFocus(Qt::TabFocusReason);
        // Focus may arrive through the event loop, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(widget->hasFocus());
        const QImage focused = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The grabs must match in size, or the pixel comparisons would compare different
        // positions.
        QCOMPARE(focused.size(), plain.size());

        // Along each edge, within the outer few pixels, a pixel that the
        // focus changed and that stands out from the window.
        const int band = 3;
        // A pixel counts when the focus changed it and it reaches 3:1 against the window colour.
        const auto marked = [&](int x, int y) {
            return focused.pixel(x, y) != plain.pixel(x, y) &&
                   contrastRatio(QColor(focused.pixel(x, y)), background) >= 3.0;
        };
        // The share of positions along one edge that have a counted pixel within the outer band.
        // horizontal picks the top or bottom rows, and far picks the bottom or right side. For a
        // box 100 pixels wide with 95 counted columns in its top three rows, the top share is
        // 0.95.
        const auto edgeShare = [&](bool horizontal, bool far) {
            const int length = horizontal ? focused.width() : focused.height();
            int found = 0;
            for (int along = 0; along < length; ++along) {
                for (int in = 0; in < band; ++in) {
                    // depth counts inward from the near edge, or from the far edge as width or
                    // height minus 1 minus in.
                    const int depth =
                        far ? (horizontal ? focused.height() : focused.width()) - 1 - in : in;
                    if (horizontal ? marked(along, depth) : marked(depth, along)) {
                        ++found;
                        // One counted pixel in the band is enough for this position.
                        break;
                    }
                }
            }
            return double(found) / length;
        };
        const QList<std::pair<const char *, double>> edges = {
            {"top", edgeShare(true, false)},
            {"bottom", edgeShare(true, true)},
            {"left", edgeShare(false, false)},
            {"right", edgeShare(false, true)},
        };
        QStringList faint;
        for (const auto &[edge, share] : edges) {
            // An edge below 90% is listed as a whole percent, for example "left 42%".
            if (share < 0.9)
                faint << QStringLiteral("%1 %2%").arg(QLatin1String(edge)).arg(int(share * 100));
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1String(", "))));

        // Only a link label is checked for text contrast. Its area inside the band must hold some
        // pixel at 4.5:1 or more, which is taken to be its text.
        if (qobject_cast<LinkLabel *>(widget)) {
            // Starts at 1, the lowest ratio any two colours can have.
            double strongest = 1;
            for (int y = band; y < focused.height() - band; ++y)
                for (int x = band; x < focused.width() - band; ++x)
                    strongest =
                        std::max(strongest, contrastRatio(QColor(focused.pixel(x, y)), background));
            QVERIFY2(strongest >= 4.5, qPrintable(QString::number(strongest)));
        }
    }

    // Known ratios: black on white gives 21, the highest, and equal colours give 1, the lowest.
    void contrastRatios_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("equal") << QColor(0x35, 0x35, 0x35) << QColor(0x35, 0x35, 0x35) << 1.0;
        QTest::newRow("grey on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("blue on dark grey") << QColor(Qt::blue) << QColor(0x35, 0x35, 0x35) << 1.43;
    }
    void contrastRatios()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        // A tolerance of 0.01 suits ratios given to two places; the failure message shows the
        // computed value.
        QVERIFY2(qAbs(contrastRatio(first, second) - ratio) < 0.01,
                 qPrintable(QString::number(contrastRatio(first, second))));
        // Swapping the two colours must not change the ratio.
        QCOMPARE(contrastRatio(second, first), contrastRatio(first, second));
    }

    void bigBoxesGiveTheirText_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("control");
        QTest::newRow("command line") << QStringLiteral("Form1") << Opener([](Form1 &) {})
                                      << QStringLiteral("txtCommandLineOptions");
        QTest::newRow("run log") << QStringLiteral("frmViewLog")
                                 << Opener(&Form1::btnViewLogfile_Click)
                                 << QStringLiteral("txtLogFileContent");
    }
    void bigBoxesGiveTheirText()
    {
        QFETCH(QString, window);
        QFETCH(Opener, open);
        QFETCH(QString, control);
        QWidget *shown = openWindow(window, open);
        QVERIFY(shown);
        // Waits until the window is drawn, since character rectangles need laid-out text.
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        auto *box = shown->findChild<PlainTextBox *>(control);
        QVERIFY(box);
        const QString whole = box->toPlainText();
        // The text must be long enough for offsets 2 to 7 below to lie inside it.
        QVERIFY(whole.size() > 20);

        QAccessibleInterface *iface = accessibleOf(box);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().multiLine && iface->state().editable);
        // Null here means the box offers no text interface at all.
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), whole.size());
        QCOMPARE(text->text(0, text->characterCount()), whole);
        // An end of -1 must also give the whole text.
        QCOMPARE(text->text(0, -1), whole);

        // Caret and selection, both ways.
        text->setSelection(0, 2, 7);
        // Selection 0 from 2 to 7 covers the five characters whole.mid(2, 5) and leaves the caret
        // at its end, 7.
        QCOMPARE(box->selectedText(), whole.mid(2, 5));
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(2, 7));
        QCOMPARE(text->cursorPosition(), 7);
        // Moving the caret drops the selection.
        text->setCursorPosition(3);
        QCOMPARE(text->selectionCount(), 0);
        QCOMPARE(box->cursorPosition(), 3);

        // Characters lie on screen where the box draws them.
        const QRect third = text->characterRect(3);
        QVERIFY(third.isValid());
        // characterRect is in screen coordinates, so it is checked against the box's rectangle
        // mapped to the screen.
        QVERIFY(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()).contains(third));
        // The fourth character lies to the right of the third, as the text runs left to right.
        QVERIFY(text->characterRect(4).left() > third.left());
        // A point on a character's left half is where the caret goes before it.
        QCOMPARE(text->offsetAtPoint(QPoint(third.left() + third.width() / 4, third.center().y())),
                 3);
        // A point above and to the left of the box gives -1.
        QCOMPARE(text->offsetAtPoint(box->mapToGlobal(QPoint(-5, -5))), -1);

        // The first row as drawn, without the break that ends it.
        int lineStart = -1;
        int lineEnd = -1;
        const QString firstLine =
            text->textAtOffset(0, QAccessible::LineBoundary, &lineStart, &lineEnd);
        QCOMPARE(lineStart, 0);
        // The first drawn row must end at or before the first line feed, and must not include it.
        QVERIFY(lineEnd > 0);
        QCOMPARE(firstLine, whole.left(lineEnd));
        QVERIFY(!firstLine.contains(u'\n'));
    }

    void commandLineBoxIsEditable()
    {
        PlainTextBox *box = m_form->txtCommandLineOptions;
        box->setPlainText(QStringLiteral("Scrivlet.exe --p Demo"));
        // The box must offer editing through accessibility, not just reading.
        QAccessibleEditableTextInterface *editable = accessibleOf(box)->editableTextInterface();
        QVERIFY(editable);
        // Offsets traced: "Scrivlet.exe" fills 0 to 11, so inserting at 12 gives "Scrivlet.exe --v
        // 1 --p Demo". In that text, 23 to 27 is "Demo" and 12 to 18 is the inserted " --v 1".
        editable->insertText(12, QStringLiteral(" --v 1"));
        QCOMPARE(box->toPlainText(), QStringLiteral("Scrivlet.exe --v 1 --p Demo"));
        editable->replaceText(23, 27, QStringLiteral("Shop"));
        QCOMPARE(box->toPlainText(), QStringLiteral("Scrivlet.exe --v 1 --p Shop"));
        editable->deleteText(12, 18);
        QCOMPARE(box->toPlainText(), QStringLiteral("Scrivlet.exe --p Shop"));
    }

    void compositionIsAnnounced()
    {
        // Static, because the update handler is a plain function pointer and its lambda cannot
        // capture. Cleared so that events from earlier tests do not count.
        static QList<std::pair<QAccessible::Event, QObject *>> events;
        events.clear();
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            events.append({event->type(), event->object()});
        });
        // As a screen reader's arrival does; without one the program sends nothing.
        QPlatformAccessibility *platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        // Platforms without an accessibility bridge skip this test.
        if (!platform)
            QSKIP("This platform has no accessibility");
        platform->setActive(true);
        // An event counts only when its object is the command line box.
        const auto received = [this](QAccessible::Event type) {
            return events.contains(
                std::pair(type, static_cast<QObject *>(m_form->txtCommandLineOptions)));
        };

        // Clicking Verbose Mode must change the command line, announced as any one of the three
        // text events.
        m_form->chkVerboseMode->click();
        const bool textEvent = received(QAccessible::TextUpdated) ||
                               received(QAccessible::TextInserted) ||
                               received(QAccessible::TextRemoved);
        // Selecting also moves the caret, so both events are expected.
        m_form->txtCommandLineOptions->setSelection(0, 4);
        const bool caretEvent = received(QAccessible::TextCaretMoved);
        const bool selectionEvent = received(QAccessible::TextSelectionChanged);

        // Deactivates the bridge and removes the handler before verifying, so a failed check
        // cannot leave them installed.
        platform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        QVERIFY(textEvent);
        QVERIFY(caretEvent);
        QVERIFY(selectionEvent);
    }

    // Our texts at a boundary against Qt's own answers for a short text,
    // which it finds by searching the whole text. Rows, which Qt's box finds
    // as drawn, are compared with its box's.
    void textAtBoundaries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("boundary");
        // The sample has quotes, a backslash path, a double space, a tab, an empty line and
        // characters beyond ASCII, to exercise each kind of boundary.
        const QString sample = QStringLiteral(
            "Scrivlet.exe --p \"My Shop\" --i C:\\site\n"
            "Done. It took 3 seconds!  Next line\there.\n\n"
            "Cafe\u0301 ist gut. \u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd end\n");
        // Each boundary kind runs twice, with and without the final line feed, giving ten rows.
        for (const auto &[name, boundary] : {std::pair("char", QAccessible::CharBoundary),
                                             std::pair("word", QAccessible::WordBoundary),
                                             std::pair("sentence", QAccessible::SentenceBoundary),
                                             std::pair("paragraph", QAccessible::ParagraphBoundary),
                                             std::pair("whole", QAccessible::NoBoundary)}) {
            QTest::addRow("%s", name) << sample << int(boundary);
            QTest::addRow("%s, no final line feed", name) << sample.chopped(1) << int(boundary);
        }
    }
    void textAtBoundaries()
    {
        QFETCH(QString, text);
        QFETCH(int, boundary);
        const auto type = QAccessible::TextBoundaryType(boundary);
        // StandardText gives Qt's default answers over the same string, for comparison.
        const StandardText standard(text);
        PlainTextBox box;
        box.setPlainText(text);
        QAccessibleTextInterface *ours = accessibleOf(&box)->textInterface();
        QVERIFY(ours);
        // Every offset is checked for the text before it, at it and after it.
        for (int offset = 0; offset < text.size(); ++offset) {
            for (const auto which : {TextBoundaries::Which::Before, TextBoundaries::Which::At,
                                     TextBoundaries::Which::After}) {
                int start = -1, end = -1, expectedStart = -1, expectedEnd = -1;
                QString got;
                QString expected;
                if (which == TextBoundaries::Which::Before) {
                    got = ours->textBeforeOffset(offset, type, &start, &end);
                    expected =
                        standard.textBeforeOffset(offset, type, &expectedStart, &expectedEnd);
                } else if (which == TextBoundaries::Which::At) {
                    got = ours->textAtOffset(offset, type, &start, &end);
                    expected = standard.textAtOffset(offset, type, &expectedStart, &expectedEnd);
                } else {
                    got = ours->textAfterOffset(offset, type, &start, &end);
                    expected = standard.textAfterOffset(offset, type, &expectedStart, &expectedEnd);
                }
                // which is printed as its enum number in the failure message.
                const QString where = QStringLiteral("offset %1, %2").arg(offset).arg(int(which));
                // The text must equal Qt's answer exactly.
                QVERIFY2(
                    got == expected,
                    qPrintable(where + QStringLiteral(": \"%1\" not \"%2\"").arg(got, expected)));
                // Where there is nothing, Qt's offsets vary; ours are -1.
                QVERIFY2(expected.isEmpty() ||
                             std::pair(start, end) == std::pair(expectedStart, expectedEnd),
                         qPrintable(where + QStringLiteral(" %1-%2 not %3-%4")
                                                .arg(start)
                                                .arg(end)
                                                .arg(expectedStart)
                                                .arg(expectedEnd)));
            }
        }
    }

    void wordInAHugeLine()
    {
        // A command line of megabytes: the word at its end is found without
        // looking at the whole line.
        const QString line =
            QStringLiteral("--i folder ").repeated(200000) + QStringLiteral("last");
        // Offset size - 2 lies inside "last", so At gives that word.
        const TextBoundaries::Span word = TextBoundaries::find(
            line, line.size() - 2, QAccessible::WordBoundary, TextBoundaries::Which::At);
        QCOMPARE(line.mid(word.start, word.end - word.start), QStringLiteral("last"));
        // Offset size - 4 is the start of "last", so Before gives the item just before it, the
        // single space.
        const TextBoundaries::Span before = TextBoundaries::find(
            line, line.size() - 4, QAccessible::WordBoundary, TextBoundaries::Which::Before);
        QCOMPARE(line.mid(before.start, before.end - before.start), QStringLiteral(" "));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot as a test.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
