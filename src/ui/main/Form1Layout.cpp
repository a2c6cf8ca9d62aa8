/*
 * Builds the main window's controls and menus in code, placing each one in twips on a single
 * client widget. Every tab's panels are children of that client, and panels for different tabs
 * share the same place over a lowered tab widget. After creation the controls get their keyboard
 * order and accessible names. The client is then wrapped in scrolling when it is larger than the
 * screen's room. The object names set here are the keys that showHelp and describeControls use to
 * look up help texts.
 */
#include "ui/main/DatabaseList.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"

#include "common/AccessibleNames.h"
#include "common/ScrollingClient.h"
#include "common/Twips.h"
#include "textbox/DragSafeTextEdit.h"
#include "textbox/TextBoxes.h"
#include "ui/main/CommandLineBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <type_traits>

namespace {

// A control's place in its container, in twips.
struct Place
{
    int left;
    int top;
    int width;
    int height;
};

// Names and places the control and hands back the same pointer, so creating, placing and storing a
// control fit in one statement.
template <typename Control>
Control *placed(Control *control, const char *name, Place where)
{
    control->setObjectName(QLatin1String(name));
    Twips::place(control, where.left, where.top, where.width, where.height);
    // This matches only when the static type is exactly QLineEdit, so only the plain one-line
    // boxes become settings boxes; the combo box and the two read-out boxes are left alone.
    if constexpr (std::is_same_v<Control, QLineEdit>)
        makeSettingsBox(control);
    return control;
}

// The position and width come from the twips rectangle, but the zero height is ignored in favour
// of a fixed one pixel.
QFrame *horizontalLine(QWidget *parent, const char *name, int top, int width,
                       QPalette::ColorRole colour)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    const QRect area = Twips::rect(0, top, width, 0);
    // A line is one pixel thick whatever the scale.
    line->setGeometry(area.x(), area.y(), area.width(), 1);
    // Without auto-fill, Qt would not paint the frame's background, and the colour role would show
    // nothing.
    line->setAutoFillBackground(true);
    line->setBackgroundRole(colour);
    return line;
}

// The two read-out boxes take the colour of an inactive control but accept typing.
template <typename Box>
Box *readoutBox(QWidget *parent, const char *name, Place where)
{
    auto *box = placed(new Box(parent), name, where);
    // A tab typed here would end up in the saved line; Tab moves on instead.
    box->setTabChangesFocus(true);
    // Setting the Base role, the colour behind the text, to the Button colour gives the inactive
    // look while the box stays editable.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
    return box;
}

// With the default empty key sequence, the item has no shortcut.
QAction *menuItem(QMenu *menu, const char *name, const QString &caption,
                  const QKeySequence &shortcut = QKeySequence())
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(shortcut);
    return item;
}

} // namespace

void Form1::createControls()
{
    // Given its place in the window once it is filled, so that it can scroll there.
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    // The room given up is taken first from the command-line box, up to CommandLineElastic. Any
    // rest is taken from the help box, up to HelpElastic. If 900 twips were given up and
    // CommandLineElastic were 600, the line's box would shrink by 600 and the help box by up to
    // 300.
    const int lineGivesUp = std::min(Twips::elasticGivenUp(), CommandLineElastic);
    const int helpGivesUp = std::min(Twips::elasticGivenUp() - lineGivesUp, HelpElastic);
    const int givenUp = lineGivesUp + helpGivesUp;
    // Only the height loses what was given up; the width stays 9240 twips.
    Twips::setClientSize(client, 9240, 7905 - givenUp);

    Line1 = horizontalLine(client, "Line1", 0, 9000, QPalette::Mid);
    Line2 = horizontalLine(client, "Line2", 10, 9000, QPalette::Base);

    // Frame8 loses lineGivesUp from its height, and Frame9 moves up by the same amount, keeping
    // the 105-twip gap between 6135 and 6240.
    Frame8 = placed(new QGroupBox(QStringLiteral("Resulting Command Line Options"), client),
                    "Frame8", {120, 4440, 9015, 1695 - lineGivesUp});
    // The line of a big project is megabytes long: its box lays out only what is in view.
    txtCommandLineOptions = readoutBox<CommandLineBox>(Frame8, "txtCommandLineOptions",
                                                       {120, 240, 8775, 1335 - lineGivesUp});
    // A scroll bar that is always shown keeps the text area the same width whether or not the line
    // overflows, so growing past the box does not rewrap the whole line.
    txtCommandLineOptions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Kerning is cosmetic in a command line, and shaping the line of a large
    // project for it costs several times the whole composition.
    QFont lineFont = txtCommandLineOptions->font();
    lineFont.setStyleStrategy(QFont::PreferNoShaping);
    txtCommandLineOptions->setFont(lineFont);
    // Frame9 is shifted by lineGivesUp and shortened by helpGivesUp, so its bottom sits at 7335
    // less the total given up, 105 twips above the buttons.
    Frame9 = placed(new QGroupBox(QStringLiteral("Help"), client), "Frame9",
                    {120, 6240 - lineGivesUp, 9015, 1095 - helpGivesUp});
    txtStatus =
        readoutBox<DragSafeTextEdit>(Frame9, "txtStatus", {120, 240, 8775, 735 - helpGivesUp});
    // The help box never shows a scroll bar.
    txtStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The General tab's panels come first, so that the keyboard order starts
    // with the project name.
    FrameGeneral = placed(new QGroupBox(QStringLiteral("General Settings"), client), "FrameGeneral",
                          {240, 480, 6255, 735});
    lblProjectName = placed(new QLabel(QStringLiteral("Project Name:"), FrameGeneral),
                            "lblProjectName", {120, 300, 2175, 255});
    // Being a plain QLineEdit, this box is made a settings box by placed; the same goes for every
    // later QLineEdit.
    txtProjectName = placed(new QLineEdit(FrameGeneral), "txtProjectName", {1200, 240, 3495, 375});
    chkVerboseMode = placed(new QCheckBox(QStringLiteral("Verbose Mode"), FrameGeneral),
                            "chkVerboseMode", {4800, 240, 1335, 375});

    FrameScriptingLanguage =
        placed(new QGroupBox(QStringLiteral("Default Scripting Language"), client),
               "FrameScriptingLanguage", {6600, 480, 2415, 735});
    // Radio buttons with the same parent are exclusive by default in Qt, so VBScript and JScript
    // exclude each other only within this panel.
    optVBScript = placed(new QRadioButton(QStringLiteral("VBScript"), FrameScriptingLanguage),
                         "optVBScript", {120, 240, 1095, 375});
    optJScript = placed(new QRadioButton(QStringLiteral("JScript"), FrameScriptingLanguage),
                        "optJScript", {1200, 240, 1095, 375});
    // JScript is the only option in this panel that carries a tooltip.
    optJScript->setToolTip(QStringLiteral(
        "Since it is possible to set the default ASP language in IIS, the Scrivlet\u2122 may "
        "not be able to determine the default language for pages. This option can, therefore, "
        "be used to specify the default language as being JScript"));

    FrameFolderLocations = placed(new QGroupBox(QStringLiteral("Folder Locations"), client),
                                  "FrameFolderLocations", {240, 1320, 8775, 1695});
    lblInputFolder = placed(new QLabel(QStringLiteral("Input Folders:"), FrameFolderLocations),
                            "lblInputFolder", {120, 300, 1095, 255});
    ListInputFolders = placed(new InputFolderList(FrameFolderLocations), "ListInputFolders",
                              {1200, 240, 5895, 840});
    ListInputFolders->setToolTip(QStringLiteral("The list of input folders"));
    btnInputFolder = placed(new QPushButton(QStringLiteral("Add New"), FrameFolderLocations),
                            "btnInputFolder", {7200, 240, 1455, 375});
    lblOutputFolder = placed(new QLabel(QStringLiteral("Output Folder:"), FrameFolderLocations),
                             "lblOutputFolder", {120, 1320, 1095, 255});
    txtOutputFolder =
        placed(new QLineEdit(FrameFolderLocations), "txtOutputFolder", {1200, 1200, 5895, 375});
    btnOutputFolder = placed(new QPushButton(QStringLiteral("Choose"), FrameFolderLocations),
                             "btnOutputFolder", {7200, 1200, 1455, 375});

    FrameVisualBasicSettings =
        placed(new QGroupBox(QStringLiteral("Visual Basic 6.0 COM Object Settings"), client),
               "FrameVisualBasicSettings", {240, 3120, 8775, 735});
    Label3 = placed(new QLabel(QStringLiteral("Object Folder:"), FrameVisualBasicSettings),
                    "Label3", {120, 360, 1095, 255});
    txtObjectFolder =
        placed(new QLineEdit(FrameVisualBasicSettings), "txtObjectFolder", {1200, 240, 6135, 375});
    btnObjectFolder =
        placed(new QPushButton(QStringLiteral("Select Folder"), FrameVisualBasicSettings),
               "btnObjectFolder", {7440, 240, 1215, 375});

    // This panel takes the same place as FrameGeneral, and FrameDatabaseProperties and
    // FrameScrivletVersion start there too, so panels of different tabs overlap. Which of them
    // shows is decided outside this method.
    FrameOutputFormatting =
        placed(new QGroupBox(QStringLiteral("Output Formatting Options"), client),
               "FrameOutputFormatting", {240, 480, 5775, 1335});
    chkColorCoding = placed(new QCheckBox(QStringLiteral("Color Coding"), FrameOutputFormatting),
                            "chkColorCoding", {120, 240, 1215, 375});
    chkLineNumbering =
        placed(new QCheckBox(QStringLiteral("Line Numbering"), FrameOutputFormatting),
               "chkLineNumbering", {120, 540, 1455, 375});
    // These two options are exclusive with each other only, because the scripting-language and
    // version options have other parents.
    optColorCodeEntities =
        placed(new QRadioButton(QStringLiteral("Color Code Entities"), FrameOutputFormatting),
               "optColorCodeEntities", {1800, 300, 1935, 255});
    optHyperlinkEntities =
        placed(new QRadioButton(QStringLiteral("Hyperlink Entities"), FrameOutputFormatting),
               "optHyperlinkEntities", {1800, 600, 1815, 255});
    chkDisplayDescriptions =
        placed(new QCheckBox(QStringLiteral("Display Descriptions"), FrameOutputFormatting),
               "chkDisplayDescriptions", {3840, 240, 1815, 375});
    LabelCSS = placed(new QLabel(QStringLiteral("Cascading Style Sheet:"), FrameOutputFormatting),
                      "LabelCSS", {120, 960, 1695, 255});
    // The combo box is not a QLineEdit, so it is not turned into a settings box.
    ComboCSS = placed(new QComboBox(FrameOutputFormatting), "ComboCSS", {1920, 930, 2295, 315});

    FrameOutputFormats = placed(new QGroupBox(QStringLiteral("Additional Output Formats"), client),
                                "FrameOutputFormats", {6120, 480, 2895, 1335});
    chkHTMLHelpOutput =
        placed(new QCheckBox(QStringLiteral("HTML Help Output"), FrameOutputFormats),
               "chkHTMLHelpOutput", {120, 240, 1815, 375});
    chkTextOutput = placed(new QCheckBox(QStringLiteral("Text Output"), FrameOutputFormats),
                           "chkTextOutput", {120, 600, 1215, 375});

    FrameExtras = placed(new QGroupBox(QStringLiteral("Extras"), client), "FrameExtras",
                         {240, 1920, 8775, 735});
    CheckExtras = placed(new QCheckBox(QStringLiteral("Create Extras Report"), FrameExtras),
                         "CheckExtras", {120, 310, 3135, 255});

    FrameDatabaseProperties = placed(new QGroupBox(QStringLiteral("Databases"), client),
                                     "FrameDatabaseProperties", {240, 480, 8775, 1695});
    // This list has no label of its own; nameControls names it after this panel's title.
    ListDatabases =
        placed(new DatabaseList(FrameDatabaseProperties), "ListDatabases", {120, 240, 6855, 1230});
    ListDatabases->setToolTip(QStringLiteral("The list of databases to be documented"));
    CommandAddDatabase = placed(new QPushButton(QStringLiteral("Add New"), FrameDatabaseProperties),
                                "CommandAddDatabase", {7080, 240, 1575, 375});
    CommandAddDatabase->setToolTip(QStringLiteral("Adds a new database"));
    CommandEditDatabase =
        placed(new QPushButton(QStringLiteral("Edit Selected"), FrameDatabaseProperties),
               "CommandEditDatabase", {7080, 720, 1575, 375});
    CommandEditDatabase->setToolTip(QStringLiteral("Edits the selected database"));
    CommandRemoveDatabase =
        placed(new QPushButton(QStringLiteral("Remove Selected"), FrameDatabaseProperties),
               "CommandRemoveDatabase", {7080, 1200, 1575, 375});
    CommandRemoveDatabase->setToolTip(QStringLiteral("Removes the selected database"));

    FrameScrivletVersion = placed(new QGroupBox(QStringLiteral("Scrivlet Version"), client),
                                  "FrameScrivletVersion", {240, 480, 4935, 735});
    // These two options form the third exclusive pair, scoped to the Scrivlet Version panel.
    optExe = placed(new QRadioButton(QStringLiteral("Scrivlet.exe"), FrameScrivletVersion),
                    "optExe", {120, 310, 2535, 255});
    optPerl = placed(new QRadioButton(QStringLiteral("Scrivlet.pl"), FrameScrivletVersion),
                     "optPerl", {2640, 310, 2175, 255});

    FrameStoredProcedures = placed(new QGroupBox(QStringLiteral("Stored Procedures"), client),
                                   "FrameStoredProcedures", {5280, 480, 3735, 735});
    CheckGuessStoredProcedureCalls =
        placed(new QCheckBox(QStringLiteral("Guess Stored Procedure Calls In Code"),
                             FrameStoredProcedures),
               "CheckGuessStoredProcedureCalls", {120, 310, 3135, 255});

    FramePathInclusionsExclusions =
        placed(new QGroupBox(QStringLiteral("Path Inclusions/Exclusions"), client),
               "FramePathInclusionsExclusions", {240, 1320, 8775, 1695});
    Label2 = placed(new QLabel(QStringLiteral("Must Contain:"), FramePathInclusionsExclusions),
                    "Label2", {120, 310, 1095, 255});
    // Both path-pattern boxes are placed here, and connectHandlers later attaches a
    // PatternErrorFlag to each.
    txtMustHave =
        placed(new QLineEdit(FramePathInclusionsExclusions), "txtMustHave", {1560, 240, 7095, 375});
    Label5 = placed(new QLabel(QStringLiteral("Must Not Contain:"), FramePathInclusionsExclusions),
                    "Label5", {120, 760, 1335, 255});
    txtMustNotHave = placed(new QLineEdit(FramePathInclusionsExclusions), "txtMustNotHave",
                            {1560, 720, 7095, 375});
    chkParseIncludeFiles = placed(new QCheckBox(QStringLiteral("Parse Server-Side Include Files"),
                                                FramePathInclusionsExclusions),
                                  "chkParseIncludeFiles", {120, 1250, 2655, 255});
    lblRootFolder =
        placed(new QLabel(QStringLiteral("Root Folder:"), FramePathInclusionsExclusions),
               "lblRootFolder", {3240, 1260, 975, 255});
    txtRootFolder = placed(new QLineEdit(FramePathInclusionsExclusions), "txtRootFolder",
                           {4200, 1200, 4455, 375});

    FrameHTMLHelp = placed(new QGroupBox(QStringLiteral("HTML Help Workshop Settings"), client),
                           "FrameHTMLHelp", {240, 3120, 8775, 735});
    Label1 = placed(new QLabel(QStringLiteral("HTML Help Compiler Location:"), FrameHTMLHelp),
                    "Label1", {120, 285, 2295, 255});
    txtHHCLocation = placed(new QLineEdit(FrameHTMLHelp), "txtHHCLocation", {2400, 240, 4935, 375});
    btnHHCLocation = placed(new QPushButton(QStringLiteral("Select File"), FrameHTMLHelp),
                            "btnHHCLocation", {7440, 240, 1215, 375});

    // The free strip below the Miscellaneous tab's panels, at the right, as
    // near the path patterns as the panels leave room for.
    btnFilesToDocument = placed(new QPushButton(QStringLiteral("Files to Document..."), client),
                                "btnFilesToDocument", {7080, 3915, 1935, 375});

    // Lies over the Folder Locations panel, under its Add New button, but
    // belongs to the window.
    CommandRemoveInputFolder = placed(new QPushButton(QStringLiteral("Remove Selected"), client),
                                      "CommandRemoveInputFolder", {7440, 2040, 1455, 375});
    // The bottom buttons move up by the whole amount given up, keeping their fixed 105-twip gap
    // below the help frame.
    btnRunTask = placed(new QPushButton(QStringLiteral("Run This Task"), client), "btnRunTask",
                        {3960, 7440 - givenUp, 1215, 375});
    btnViewOutput = placed(new QPushButton(QStringLiteral("View Output"), client), "btnViewOutput",
                           {5280, 7440 - givenUp, 1215, 375});
    btnViewLogfile = placed(new QPushButton(QStringLiteral("View Logfile"), client),
                            "btnViewLogfile", {6600, 7440 - givenUp, 1215, 375});
    btnQuit = placed(new QPushButton(QStringLiteral("Quit"), client), "btnQuit",
                     {7920, 7440 - givenUp, 1215, 375});

    // Created last, so that it follows the buttons in the keyboard order, and
    // lowered, so that the panels lie over it.
    m_tabPage = placed(new QTabWidget(client), "TabStrip1Page", {120, 120, 9015, 4215});
    // The four pages are empty widgets; the panels belong to the client, not to a page, so
    // switching the page does not hide them by itself.
    for (const QString &caption : {QStringLiteral("General"), QStringLiteral("Formatting"),
                                   QStringLiteral("Databases"), QStringLiteral("Miscellaneous")})
        m_tabPage->addTab(new QWidget(m_tabPage), caption);
    // This is the tab widget's own bar. It is renamed so that lookups by object name, such as the
    // accessible descriptions, find it as TabStrip1.
    TabStrip1 = m_tabPage->tabBar();
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // A click on a tab takes the focus: otherwise the control that had it
    // would be hidden and Qt would push the focus on down to a button.
    m_tabPage->setFocusPolicy(Qt::NoFocus);
    // With StrongFocus, the bar takes the focus by a click as well as by Tab.
    TabStrip1->setFocusPolicy(Qt::StrongFocus);

    m_tabPage->lower();

    // This runs only after every control in the order exists, because each setTabOrder call needs
    // both widgets.
    setKeyboardOrder();
    nameControls();
    // Without a screen, the client becomes the central widget directly and never scrolls.
    const QScreen *display = screen();
    setCentralWidget(
        display ? scrollingWhenLarger(client, Twips::clientRoom(display->availableGeometry(), 1))
                : client);
}

// Links each label to its control. The three controls without a label take their panel's title as
// their name, which the group-box constructors in createControls have already set.
void Form1::nameControls()
{
    labelControl(lblProjectName, txtProjectName);
    labelControl(lblInputFolder, ListInputFolders);
    labelControl(lblOutputFolder, txtOutputFolder);
    labelControl(Label3, txtObjectFolder);
    labelControl(LabelCSS, ComboCSS);
    labelControl(Label2, txtMustHave);
    labelControl(Label5, txtMustNotHave);
    labelControl(lblRootFolder, txtRootFolder);
    labelControl(Label1, txtHHCLocation);
    nameControl(ListDatabases, FrameDatabaseProperties->title());
    nameControl(txtCommandLineOptions, Frame8->title());
    nameControl(txtStatus, Frame9->title());
}

// Chains setTabOrder over consecutive pairs, so each control follows the one before it. The list
// has 40 controls, which gives 39 calls. TabStrip1 is not in the list.
void Form1::setKeyboardOrder()
{
    // The panels in reading order, each panel's controls in reading order;
    // the hidden panels' controls drop out of the walk by themselves.
    const std::initializer_list<QWidget *> order = {txtProjectName,
                                                    chkVerboseMode,
                                                    optVBScript,
                                                    optJScript,
                                                    ListInputFolders,
                                                    btnInputFolder,
                                                    CommandRemoveInputFolder,
                                                    txtOutputFolder,
                                                    btnOutputFolder,
                                                    txtObjectFolder,
                                                    btnObjectFolder,
                                                    chkColorCoding,
                                                    chkLineNumbering,
                                                    optColorCodeEntities,
                                                    optHyperlinkEntities,
                                                    chkDisplayDescriptions,
                                                    ComboCSS,
                                                    chkHTMLHelpOutput,
                                                    chkTextOutput,
                                                    CheckExtras,
                                                    ListDatabases,
                                                    CommandAddDatabase,
                                                    CommandEditDatabase,
                                                    CommandRemoveDatabase,
                                                    optExe,
                                                    optPerl,
                                                    CheckGuessStoredProcedureCalls,
                                                    txtMustHave,
                                                    txtMustNotHave,
                                                    chkParseIncludeFiles,
                                                    txtRootFolder,
                                                    txtHHCLocation,
                                                    btnHHCLocation,
                                                    btnFilesToDocument,
                                                    txtCommandLineOptions,
                                                    txtStatus,
                                                    btnRunTask,
                                                    btnViewOutput,
                                                    btnViewLogfile,
                                                    btnQuit};
    // The project name was created before every other control that takes the
    // focus, so it stays first; the tab strip, created last, comes after the
    // buttons, and the walk goes round to the project name again.
    QWidget *previous = nullptr;
    for (QWidget *control : order) {
        // The first pass only records txtProjectName; the second pass calls
        // setTabOrder(txtProjectName, chkVerboseMode), and so on.
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

void Form1::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File"));
    New = menuItem(file, "New", QStringLiteral("&New"), QKeySequence(QStringLiteral("Ctrl+N")));
    Load = menuItem(file, "Load", QStringLiteral("&Load"), QKeySequence(QStringLiteral("Ctrl+O")));
    Save = menuItem(file, "Save", QStringLiteral("&Save"), QKeySequence(QStringLiteral("Ctrl+S")));
    MenuRecentConfigurations = file->addMenu(QStringLiteral("&Recent Configurations"));
    MenuRecentConfigurations->setObjectName(QStringLiteral("MenuRecentConfigurations"));
    // The submenu is rebuilt each time File opens, so paths that were added or forgotten since the
    // last opening show up at once.
    connect(file, &QMenu::aboutToShow, this, &Form1::fillRecentConfigurations);
    Quit = menuItem(file, "Quit", QStringLiteral("&Quit"), QKeySequence(QStringLiteral("Ctrl+Q")));

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("View"));
    General = menuItem(view, "General", QStringLiteral("&General"));
    Formatting = menuItem(view, "Formatting", QStringLiteral("&Formatting"));
    Database = menuItem(view, "Database", QStringLiteral("&Database"));
    Miscellaneous = menuItem(view, "Miscellaneous", QStringLiteral("&Miscellaneous"));
    // The four view items can be ticked. General starts ticked because the General page, added
    // first, is the one shown at start.
    for (QAction *item : {General, Formatting, Database, Miscellaneous})
        item->setCheckable(true);
    General->setChecked(true);
    view->addSeparator();
    // Files to Document can also be reached by Ctrl+L, alongside the button of the same name.
    FilesToDocument = menuItem(view, "FilesToDocument", QStringLiteral("Files &to Document..."),
                               QKeySequence(QStringLiteral("Ctrl+L")));

    // A menu-bar item of its own that acts when clicked.
    MenuUpdateCheck = menuBar()->addAction(QStringLiteral("Check for Updates"));
    // This action sits directly on the menu bar, with no menu under it, so its triggered signal
    // fires on a plain click.
    MenuUpdateCheck->setObjectName(QStringLiteral("MenuUpdateCheck"));

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help"));
    Documentation =
        menuItem(help, "Documentation", QStringLiteral("&Documentation"), QKeySequence(Qt::Key_F1));
    // Product Website is the only item here with no mnemonic.
    ProductWebsite = menuItem(help, "ProductWebsite", QStringLiteral("Product Website"));
    About = menuItem(help, "About", QStringLiteral("&About"));
}
