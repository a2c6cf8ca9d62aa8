#include "ui/main/DatabaseList.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"

#include "common/Globals.h"
#include "ui/main/HelpTexts.h"
#include "ui/main/PatternErrorFlag.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// Focus that moves with a menu, a pop-up or the whole window is not focus
// moving between controls.
bool movesBetweenControls(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
           reason != Qt::ActiveWindowFocusReason;
}

} // namespace

void Form1::connectHandlers()
{
    // A menu or a shortcut leaves the focus where it is, so the box being typed
    // in would never lose it; each item first acts as if it had. Connected
    // before the items' own handlers, so it runs before them.
    for (QAction *item : menuBar()->findChildren<QAction *>())
        connect(item, &QAction::triggered, this, &Form1::leaveFocusedControl);

    for (QWidget *control : std::initializer_list<QWidget *>{ComboCSS,
                                                             txtProjectName,
                                                             chkVerboseMode,
                                                             ListInputFolders,
                                                             btnInputFolder,
                                                             txtOutputFolder,
                                                             btnOutputFolder,
                                                             txtObjectFolder,
                                                             btnObjectFolder,
                                                             chkTextOutput,
                                                             chkHTMLHelpOutput,
                                                             chkColorCoding,
                                                             chkLineNumbering,
                                                             chkDisplayDescriptions,
                                                             optColorCodeEntities,
                                                             txtHHCLocation,
                                                             txtMustHave,
                                                             txtMustNotHave,
                                                             txtRootFolder,
                                                             chkParseIncludeFiles,
                                                             CheckGuessStoredProcedureCalls}) {
        m_recomposeOnLeave.insert(control);
        control->installEventFilter(this);
    }
    for (QWidget *control : std::initializer_list<QWidget *>{
             txtProjectName, txtOutputFolder, txtObjectFolder, txtMustHave, txtMustNotHave,
             txtRootFolder, txtHHCLocation, ListDatabases}) {
        m_helpOnFocus.insert(control);
        control->installEventFilter(this);
    }

    // A check box's click runs whenever its tick changes, an option button's
    // whenever it becomes selected, by the user or by the program.
    for (QCheckBox *box :
         {chkVerboseMode, chkParseIncludeFiles, CheckGuessStoredProcedureCalls, chkColorCoding,
          chkLineNumbering, chkDisplayDescriptions, chkHTMLHelpOutput, chkTextOutput, CheckExtras})
        connect(box, &QCheckBox::toggled, this, [this, box] { optionOrCheckBoxClicked(box); });
    for (QRadioButton *option :
         {optVBScript, optJScript, optColorCodeEntities, optHyperlinkEntities, optExe, optPerl})
        connect(option, &QRadioButton::toggled, this, [this, option](bool selected) {
            if (selected)
                optionOrCheckBoxClicked(option);
        });

    connect(txtProjectName, &QLineEdit::textChanged, this, &Form1::describeControls);
    connect(ComboCSS, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_resetting)
            UpdateCommandLineOptions();
    });
    connect(ListInputFolders, &InputFolderList::clicked, this, [this](const QModelIndex &row) {
        if (row.isValid())
            showHelp(ListInputFolders);
    });
    connect(ListInputFolders, &InputFolderList::currentRowChanged, this, [this] {
        if (ListInputFolders->hasFocus())
            showHelp(ListInputFolders);
    });

    connect(TabStrip1, &QTabBar::currentChanged, this, &Form1::TabStrip1_Click);
    connect(General, &QAction::triggered, this, [this] { chooseTabFromViewMenu(General, 1); });
    connect(Formatting, &QAction::triggered, this,
            [this] { chooseTabFromViewMenu(Formatting, 2); });
    connect(Database, &QAction::triggered, this, [this] { chooseTabFromViewMenu(Database, 3); });
    connect(Miscellaneous, &QAction::triggered, this,
            [this] { chooseTabFromViewMenu(Miscellaneous, 4); });

    connect(New, &QAction::triggered, this, &Form1::New_Click);
    connect(Load, &QAction::triggered, this, &Form1::Load_Click);
    connect(Save, &QAction::triggered, this, &Form1::Save_Click);
    connect(Quit, &QAction::triggered, this, &Form1::quitProgram);
    connect(btnQuit, &QPushButton::clicked, this, &Form1::quitProgram);

    connect(btnInputFolder, &QPushButton::clicked, this, &Form1::btnInputFolder_Click);
    connect(btnOutputFolder, &QPushButton::clicked, this, &Form1::btnOutputFolder_Click);
    connect(btnObjectFolder, &QPushButton::clicked, this, &Form1::btnObjectFolder_Click);
    connect(btnHHCLocation, &QPushButton::clicked, this, &Form1::btnHHCLocation_Click);
    connect(CommandRemoveInputFolder, &QPushButton::clicked, this,
            &Form1::CommandRemoveInputFolder_Click);

    connect(ListDatabases, &DatabaseList::itemSelectionChanged, this, &Form1::ListDatabases_Click);
    connect(CommandAddDatabase, &QPushButton::clicked, this, &Form1::CommandAddDatabase_Click);
    connect(CommandEditDatabase, &QPushButton::clicked, this, &Form1::CommandEditDatabase_Click);
    connect(CommandRemoveDatabase, &QPushButton::clicked, this,
            &Form1::CommandRemoveDatabase_Click);

    connect(btnRunTask, &QPushButton::clicked, this, &Form1::btnRunTask_Click);
    connect(btnViewOutput, &QPushButton::clicked, this, &Form1::btnViewOutput_Click);
    connect(btnViewLogfile, &QPushButton::clicked, this, &Form1::btnViewLogfile_Click);
    connect(FilesToDocument, &QAction::triggered, this, &Form1::FilesToDocument_Click);
    for (QLineEdit *pattern : {txtMustHave, txtMustNotHave})
        new PatternErrorFlag(pattern);
    connect(btnFilesToDocument, &QPushButton::clicked, this, &Form1::FilesToDocument_Click);

    connect(MenuUpdateCheck, &QAction::triggered, this, &Form1::MenuUpdateCheck_Click);
    connect(Documentation, &QAction::triggered, this, &Form1::Documentation_Click);
    connect(ProductWebsite, &QAction::triggered, this, &Form1::ProductWebsite_Click);
    connect(About, &QAction::triggered, this, &Form1::About_Click);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && m_helpOnFocus.contains(watched)) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // The window's first focus counts; its return after another window
        // was active does not.
        if (movesBetweenControls(reason) || !m_firstFocusGiven)
            showHelp(static_cast<QWidget *>(watched));
    }
    if (event->type() == QEvent::FocusIn)
        m_firstFocusGiven = true;
    if (event->type() == QEvent::FocusOut && m_recomposeOnLeave.contains(watched) &&
        movesBetweenControls(static_cast<QFocusEvent *>(event)->reason()))
        composeAfterLeaving(static_cast<QWidget *>(watched));
    return QMainWindow::eventFilter(watched, event);
}

void Form1::leaveFocusedControl()
{
    // Only typing waits for the focus to leave; every other change of a
    // setting has composed the line already. So a hand edit of the line
    // stays unless a settings box was typed in after it, as leaving that box
    // would overwrite it too.
    auto *box = qobject_cast<QLineEdit *>(focusWidget());
    if (box && box->isModified() && m_recomposeOnLeave.contains(box))
        composeAfterLeaving(box);
}

void Form1::composeAfterLeaving(QWidget *control)
{
    // What was typed is now on the line. A menu or another window taking the
    // focus for a while leaves the mark, so the next menu item still sees it.
    if (auto *box = qobject_cast<QLineEdit *>(control))
        box->setModified(false);
    UpdateCommandLineOptions();
}

void Form1::showHelp(const QWidget *control)
{
    txtStatus->setPlainText(HelpTexts::forControl(control->objectName(), txtProjectName->text(),
                                                  globals().ApplicationFolder));
}

void Form1::describeControls()
{
    for (QWidget *control : centralWidget()->findChildren<QWidget *>()) {
        const QString help = PatternErrorFlag::describe(
            control, HelpTexts::forControl(control->objectName(), txtProjectName->text(),
                                           globals().ApplicationFolder));
        if (!help.isEmpty() && control->accessibleDescription() != help)
            control->setAccessibleDescription(help);
    }
}

void Form1::optionOrCheckBoxClicked(QWidget *control)
{
    if (m_resetting)
        return;
    UpdateCommandLineOptions();
    showHelp(control);
}
