/*
 * Builds the main window, sizes and centres it on its screen, then loads its defaults; the open
 * window is kept in a file-wide pointer that instance returns. Construction runs in a fixed order:
 * font fitting before the controls exist, controls and menus before the layout fixes the size,
 * handlers, drop target, focus helpers and shortcuts before Form_Load fills the settings.
 * ResetOptions puts every setting to its default and composes the command line once at its end.
 * Closing or quitting hides and closes the secondary windows, found by object name.
 */
#include "ui/main/Form1.h"

#include "common/Forms.h"
#include "common/Globals.h"
#include "common/KeyboardFocus.h"
#include "common/Twips.h"
#include "platform/Platform.h"
#include "settings/ProgramSetup.h"
#include "settings/ProjectSettings.h"
#include "ui/main/ConfigurationFileDrop.h"
#include "ui/main/DatabaseList.h"
#include "ui/main/InputFolderList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabBar>

namespace {

Form1 *s_instance = nullptr;

// Object names of the windows closed with the main window.
const QStringList SecondaryWindows = {QStringLiteral("frmAbout"), QStringLiteral("frmFileManager"),
                                      QStringLiteral("frmViewLog"),
                                      QStringLiteral("FormAddDatabase")};

void hideIfOpen(const QString &name)
{
    if (QWidget *window = findForm(name))
        window->hide();
}

void closeSecondaryWindows()
{
    for (const QString &name : SecondaryWindows) {
        if (QWidget *window = findForm(name))
            window->close();
    }
}

} // namespace

Form1::Form1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    s_instance = this;
    // Only a title, system menu and close button; with the fixed-size layout below, the window
    // cannot be resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    // The run log viewer is the widest window, the main window the tallest.
    // This window exists already, so it takes a changed font by hand.
    const QScreen *display = screen();
    if (display &&
        Twips::fitApplicationFont(display->availableGeometry(), display->devicePixelRatio(), 10395,
                                  7905, CommandLineElastic + HelpElastic, 1))
        setFont(QApplication::font());
    createControls();
    createMenus();
    // The client below the menu bar starts on a whole device pixel too.
    menuBar()->setFixedHeight(Twips::wholeDevicePixelsAbove(menuBar()->sizeHint().height()));
    // The window takes its layout's size hint and keeps it, so adjustSize gives the final size
    // before centring.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen *display = screen()) {
        // Centred, but never with the title bar above the screen, and on
        // whole device pixels so that no edge is rounded off the screen.
        const QRect area = display->availableGeometry();
        // An offset from the area's top-left; a window taller than the area gives a negative y,
        // clamped to 0.
        const QPoint centred = area.center() - rect().center() - area.topLeft();
        move(area.topLeft() + QPoint(Twips::wholeDevicePixelsBelow(centred.x()),
                                     Twips::wholeDevicePixelsBelow(std::max(centred.y(), 0))));
    }

    connectHandlers();
    // The window is its QObject parent, so it is deleted with the window.
    new ConfigurationFileDrop(this, [this](const QString &path) { openConfiguration(path); });
    KeyboardFocus::selectCurrentOnTab(ListInputFolders);
    KeyboardFocus::selectCurrentOnTab(ListDatabases);
    KeyboardFocus::outlineFramesOf(this);
    createTabShortcuts();
    // Last, since it reads and writes the controls and relies on the handlers.
    Form_Load();
}

Form1::~Form1()
{
    // Cleared only if it still names this window.
    if (s_instance == this)
        s_instance = nullptr;
}

Form1 *Form1::instance()
{
    return s_instance;
}

// Each step that can fail reports through its own procedure, so the sequence
// itself has nothing left to report.
void Form1::Form_Load()
{
    Globals &shared = globals();
    setUpProgram();
    describeControls();
    ApplyEdition();
    ResetOptions();

    btnInputFolder->setToolTip(QStringLiteral("Select Input Folder"));
    btnOutputFolder->setToolTip(QStringLiteral("Select Output Folder"));
    btnObjectFolder->setToolTip(QStringLiteral("Select VB COM Object Input Folder"));
    btnHHCLocation->setToolTip(QStringLiteral("Select the HTML Help Compiler Filename"));
    btnRunTask->setToolTip(QStringLiteral("Run the Scrivlet With Selected Options"));
    btnViewOutput->setToolTip(QStringLiteral("Open the Output Folder in Windows Explorer"));
    btnQuit->setToolTip(QStringLiteral("Quit Application"));

    TabStrip1->setCurrentIndex(0);
    // Called directly so the panels match tab 0 even when the index did not change and no signal
    // fired.
    TabStrip1_Click();
    txtProjectName->setFocus();

    PopulateCSSDropDownList();
    // No configuration file counts as loaded after start-up.
    shared.ConfigurationFileName.clear();
    MenuUpdateCheck->setEnabled(true);
    MenuUpdateCheck->setVisible(true);
    // Queued so the report comes once the event loop runs, after the window is built.
    QMetaObject::invokeMethod(this, &Form1::reportUnfinishedSaves, Qt::QueuedConnection);
}

void Form1::InitialiseSettings()
{
    setProductConstants();
}

void Form1::ResetOptions()
{
    // Restored to its earlier value whenever the function returns.
    const QScopedValueRollback<bool> resetting(m_resetting, true);
    txtOutputFolder->setText(Platform::fileSystem().defaultOutputFolder());
    txtProjectName->setText(ProjectDefaults::ProjectName);
    txtObjectFolder->clear();
    txtHHCLocation->setText(ProjectDefaults::HhcLocation);
    txtMustHave->setText(ProjectDefaults::MustHave);
    txtMustNotHave->setText(ProjectDefaults::MustNotHave);

    setOptionSelected(optVBScript, true);
    setOptionSelected(optJScript, false);
    setOptionSelected(optExe, true);
    setOptionSelected(optPerl, false);

    chkVerboseMode->setChecked(true);
    chkHTMLHelpOutput->setChecked(false);
    chkTextOutput->setChecked(true);
    chkColorCoding->setChecked(true);
    chkLineNumbering->setChecked(true);

    setOptionSelected(optColorCodeEntities, false);
    setOptionSelected(optHyperlinkEntities, true);

    chkParseIncludeFiles->setChecked(true);
    chkDisplayDescriptions->setChecked(true);

    // Without the Perl script its option is disabled and the executable chosen instead.
    if (globals().PerlScriptPresent) {
        optPerl->setEnabled(true);
    } else {
        optPerl->setEnabled(false);
        setOptionSelected(optPerl, false);
        optExe->setEnabled(true);
        setOptionSelected(optExe, true);
    }

    // Puts the style-sheet list back to its first entry.
    PopulateCSSDropDownList();
    UpdateCommandLineOptions();
}

void Form1::ApplyEdition()
{
    for (QLineEdit *box : {txtMustHave, txtMustNotHave, txtObjectFolder}) {
        box->setEnabled(true);
        QPalette palette = box->palette();
        // Gives each box the default base colour again.
        palette.setColor(QPalette::Base, QPalette().color(QPalette::Base));
        box->setPalette(palette);
    }
    for (QWidget *control : std::initializer_list<QWidget *>{
             btnObjectFolder, optVBScript, optJScript, chkHTMLHelpOutput, chkTextOutput,
             chkLineNumbering, chkDisplayDescriptions, optExe, optPerl})
        control->setEnabled(true);

    setWindowTitle(globals().PerlScriptPresent
                       ? QStringLiteral("Scrivlet\u2122 - Premium Edition")
                       : QStringLiteral("Scrivlet\u2122 - Standard Edition"));
}

bool Form1::PerlScriptExists()
{
    return perlScriptExists();
}

// Auto-exclusive is off only while the button is unchecked, which lets it clear with no partner
// checked; it is back on at once.
void Form1::setOptionSelected(QRadioButton *option, bool selected)
{
    if (selected) {
        option->setChecked(true);
        return;
    }
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void Form1::closeEvent(QCloseEvent *event)
{
    hideIfOpen(QStringLiteral("frmAbout"));
    hideIfOpen(QStringLiteral("frmFileManager"));
    closeSecondaryWindows();
    event->accept();
}

void Form1::quitProgram()
{
    hideIfOpen(QStringLiteral("frmAbout"));
    hideIfOpen(QStringLiteral("frmFileManager"));
    // close runs closeEvent, which hides and closes the secondary windows; they are closed once
    // more after it.
    close();
    closeSecondaryWindows();
}
