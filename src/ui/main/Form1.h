#pragma once

#include <QMainWindow>
#include <QSet>

class QAction;
class CommandLineBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class DatabaseList;
class InputFolderList;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;

// The main window. Every setting lives in one of its controls; the other
// windows and procedures read and write them directly, by these names.
class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // The program's main window while it is open, or null.
    static Form1 *instance();

    void InitialiseSettings();
    void ResetOptions();
    void ApplyEdition();
    static bool PerlScriptExists();

    // Selects or clears an option button. Clearing leaves its partner as it
    // is, which Qt's exclusive groups would otherwise refuse.
    static void setOptionSelected(QRadioButton *option, bool selected);

    // Shows the panels of the selected tab and hides all others.
    void TabStrip1_Click();

    // Lines across the top of the window.
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    QTabBar *TabStrip1 = nullptr;

    QGroupBox *Frame8 = nullptr;
    CommandLineBox *txtCommandLineOptions = nullptr;
    QGroupBox *Frame9 = nullptr;
    QPlainTextEdit *txtStatus = nullptr;
    QPushButton *CommandRemoveInputFolder = nullptr;
    QPushButton *btnRunTask = nullptr;
    QPushButton *btnViewOutput = nullptr;
    QPushButton *btnViewLogfile = nullptr;
    QPushButton *btnQuit = nullptr;

    QGroupBox *FrameGeneral = nullptr;
    QLabel *lblProjectName = nullptr;
    QLineEdit *txtProjectName = nullptr;
    QCheckBox *chkVerboseMode = nullptr;

    QGroupBox *FrameScriptingLanguage = nullptr;
    QRadioButton *optVBScript = nullptr;
    QRadioButton *optJScript = nullptr;

    QGroupBox *FrameFolderLocations = nullptr;
    QLabel *lblInputFolder = nullptr;
    InputFolderList *ListInputFolders = nullptr;
    QPushButton *btnInputFolder = nullptr;
    QLabel *lblOutputFolder = nullptr;
    QLineEdit *txtOutputFolder = nullptr;
    QPushButton *btnOutputFolder = nullptr;

    QGroupBox *FrameVisualBasicSettings = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtObjectFolder = nullptr;
    QPushButton *btnObjectFolder = nullptr;

    QGroupBox *FrameOutputFormatting = nullptr;
    QCheckBox *chkColorCoding = nullptr;
    QCheckBox *chkLineNumbering = nullptr;
    QRadioButton *optColorCodeEntities = nullptr;
    QRadioButton *optHyperlinkEntities = nullptr;
    QCheckBox *chkDisplayDescriptions = nullptr;
    QLabel *LabelCSS = nullptr;
    QComboBox *ComboCSS = nullptr;

    QGroupBox *FrameOutputFormats = nullptr;
    QCheckBox *chkHTMLHelpOutput = nullptr;
    QCheckBox *chkTextOutput = nullptr;

    QGroupBox *FrameExtras = nullptr;
    QCheckBox *CheckExtras = nullptr;

    QGroupBox *FrameDatabaseProperties = nullptr;
    DatabaseList *ListDatabases = nullptr;
    QPushButton *CommandAddDatabase = nullptr;
    QPushButton *CommandEditDatabase = nullptr;
    QPushButton *CommandRemoveDatabase = nullptr;

    QGroupBox *FrameScrivletVersion = nullptr;
    QRadioButton *optExe = nullptr;
    QRadioButton *optPerl = nullptr;

    QGroupBox *FrameStoredProcedures = nullptr;
    QCheckBox *CheckGuessStoredProcedureCalls = nullptr;

    QGroupBox *FramePathInclusionsExclusions = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtMustHave = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *txtMustNotHave = nullptr;
    QCheckBox *chkParseIncludeFiles = nullptr;
    QLabel *lblRootFolder = nullptr;
    QLineEdit *txtRootFolder = nullptr;

    QGroupBox *FrameHTMLHelp = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtHHCLocation = nullptr;
    QPushButton *btnHHCLocation = nullptr;

    // Lies on the Miscellaneous tab below its panels; shown with them.
    QPushButton *btnFilesToDocument = nullptr;

    // Menus: File, View, the Check for Updates item and Help.
    QAction *New = nullptr;
    QAction *Load = nullptr;
    QAction *Save = nullptr;
    QMenu *MenuRecentConfigurations = nullptr;
    QAction *Quit = nullptr;
    QAction *General = nullptr;
    QAction *Formatting = nullptr;
    QAction *Database = nullptr;
    QAction *Miscellaneous = nullptr;
    QAction *FilesToDocument = nullptr;
    QAction *MenuUpdateCheck = nullptr;
    QAction *Documentation = nullptr;
    QAction *ProductWebsite = nullptr;
    QAction *About = nullptr;

    // Event handlers that belong to the other subsystems; each group is
    // defined in its subsystem's folder.

    // File and folder picker (src/ui/picker).
    void New_Click();
    void Load_Click();
    void Save_Click();
    void btnInputFolder_Click();
    void btnOutputFolder_Click();
    void btnObjectFolder_Click();
    void btnHHCLocation_Click();
    void CommandRemoveInputFolder_Click();

    // Loads a configuration file named on the command line, dropped on the
    // window or chosen from the recent ones, as File, Load does.
    void openConfiguration(const QString &path);
    void RecentConfiguration_Click(const QString &path);
    // Reports, once each, the saves that a crash cut short and what became
    // of their files.
    void reportUnfinishedSaves();

    // Databases (src/databases).
    void ListDatabases_Click();
    void CommandAddDatabase_Click();
    void CommandEditDatabase_Click();
    void CommandRemoveDatabase_Click();

    // Running the Scrivlet and reading its log (src/run).
    void btnRunTask_Click();
    void btnViewOutput_Click();
    void btnViewLogfile_Click();
    void FilesToDocument_Click();

    // Help and product information (src/ui/help).
    void MenuUpdateCheck_Click();
    void Documentation_Click();
    void ProductWebsite_Click();
    void About_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Twips of height the command-line and help boxes give up, in this order,
    // before the text shrinks on a small screen; no more than leaves the
    // window as tall as the run log viewer, which does not give any.
    static constexpr int CommandLineElastic = 450;
    static constexpr int HelpElastic = 180;

    void createControls();
    void createMenus();
    // Lists the recent configurations in their menu, newest first.
    void fillRecentConfigurations();
    // Puts the project name first in the keyboard order, the other settings
    // following in reading order, then the boxes and buttons below.
    void setKeyboardOrder();
    // Names each box and list by its caption for screen readers.
    void nameControls();
    void connectHandlers();
    void Form_Load();

    void chooseTabFromViewMenu(QAction *item, int tab);
    // Ctrl+Tab and Ctrl+PgDn choose the next tab, Ctrl+Shift+Tab and
    // Ctrl+PgUp the one before, wherever the focus is in the window.
    void createTabShortcuts();
    void chooseNeighbouringTab(int step);
    // Gives a settings box that is being typed in its lost-focus handling.
    void leaveFocusedControl();
    void composeAfterLeaving(QWidget *control);
    void showHelp(const QWidget *control);
    // Gives every control with a help text that text as its description, so
    // a screen reader speaks it with the control. Some texts take the project
    // name, so they follow it.
    void describeControls();
    void optionOrCheckBoxClicked(QWidget *control);
    void quitProgram();

    // Draws the tab strip's page behind the panels; its tab bar is TabStrip1.
    QTabWidget *m_tabPage = nullptr;
    // Controls that compose the command line when they lose the focus, and
    // those that show their help text when they get it.
    QSet<const QObject *> m_recomposeOnLeave;
    QSet<const QObject *> m_helpOnFocus;
    // Whether the window has handed out its first focus, which shows a help
    // text like any other; later returns of the focus with the window do not.
    bool m_firstFocusGiven = false;
    // While ResetOptions assigns the defaults, the clicks they cause would
    // only compose the line it composes at its end and show help texts that
    // this composition clears.
    bool m_resetting = false;
};

// Composes the command line from the main window's settings and the database
// records, and refreshes what depends on them. The line may take the memory of
// `spent`, a text no longer needed, such as the line a file was read from.
void UpdateCommandLineOptions(QString spent = QString());

// While one lives, composing again with nothing changed since the last
// composition, the command line box included, only clears the selection and
// the help box: a load composes, and the picker's OK at once again.
class RecompositionScope
{
public:
    RecompositionScope();
    ~RecompositionScope();
    RecompositionScope(const RecompositionScope &) = delete;
    RecompositionScope &operator=(const RecompositionScope &) = delete;
};

// Fills the style-sheet list from the application folder's style sheets and
// selects its first entry, "none".
void PopulateCSSDropDownList();
