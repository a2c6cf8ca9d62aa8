/*
 * The program's single picker window, for a drive and folder, a file to load or save, or the help
 * compiler. showPicker brings an open picker forward; otherwise it creates one, runs Form_Load,
 * centres it over the main window and shows it. The constructor builds the controls and starts the
 * lists on the current drive and folder before any signal is connected, so that start runs no
 * handler. Form_Load reads PickerMode to set the layout, the file pattern and the start folder.
 * After that, a drive change opens that drive's root, a folder change lists its files, and a file
 * chosen while saving fills the name box, which governs OK.
 */
#include "ui/picker/frmFileManager.h"

#include "common/AccessibleNames.h"
#include "common/Forms.h"
#include "common/Globals.h"
#include "common/KeyboardFocus.h"
#include "common/Twips.h"
#include "diagnostics/ErrorContext.h"
#include "platform/PathMapping.h"
#include "platform/Platform.h"
#include "ui/help/ProgramIcon.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"
#include "ui/picker/FileList.h"
#include "ui/picker/FolderList.h"
#include "ui/picker/PickerPaths.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The window's object name, also used by showPicker to find a picker that is already open.
const QString WindowName = QStringLiteral("frmFileManager");

// The file list's height when the name box is hidden, and the folder list's
// when the file list is hidden too: each fills the room down to the drive list.
constexpr int TallFileListHeight = 2235;
constexpr int TallFolderListHeight = 4065;

// The drive an entry of the drive list stands for: "C:" for "c: [System]".
QString driveName(const QString &entry)
{
    const QString name = entry.section(QStringLiteral(" ["), 0, 0);
    const bool letter = name.size() == 2 && name.at(0).isLetter() && name.at(1) == QLatin1Char(':');
    return letter ? name.toUpper() : name;
}

// Each control is parented to the window, so the window deletes it.
template <typename Control>
Control *createControl(QWidget *window, const QString &name)
{
    auto *control = new Control(window);
    control->setObjectName(name);
    return control;
}

} // namespace

void frmFileManager::showPicker()
{
    if (QWidget *open = findForm(WindowName)) {
        bringForward(open);
        return;
    }
    auto *picker = new frmFileManager;
    picker->Form_Load();
    // Centred over the main window only while that window is visible; otherwise the picker keeps
    // its default position.
    if (const Form1 *owner = Form1::instance(); owner && owner->isVisible())
        picker->move(owner->frameGeometry().center() - picker->rect().center());
    picker->show();
}

frmFileManager::frmFileManager()
    : ProgramWindow(WindowName)
{
    setWindowTitle(QStringLiteral("Select File"));
    setWindowIcon(ProgramIcon::icon());
    createControls();

    // The lists start on the program's current drive and folder; only later
    // changes count as the user's.
    selectCurrentDrive();
    Dir1->setPath(QDir::currentPath());

    // These connections come after the start above, so the starting drive and folder reach no
    // handler.
    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmFileManager::Drive1_Change);
    connect(Dir1, &FolderList::pathChanged, this, &frmFileManager::Dir1_Change);
    connect(File1, &FileList::fileChosen, this, &frmFileManager::File1_Click);
    connect(txtFileName, &QLineEdit::textChanged, this, &frmFileManager::txtFileName_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmFileManager::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFileManager::cmdCancel_Click);
}

void frmFileManager::createControls()
{
    Twips::setClientSize(this, 5595, 4755);

    Dir1 = createControl<FolderList>(this, QStringLiteral("Dir1"));
    Twips::place(Dir1, 120, 120, 5415, 1665);
    File1 = createControl<FileList>(this, QStringLiteral("File1"));
    Twips::place(File1, 120, 1920, 5415, 1845);

    Label1 = createControl<QLabel>(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("File Name"));
    Twips::place(Label1, 120, 3910, 735, 255);
    txtFileName = createControl<QLineEdit>(this, QStringLiteral("txtFileName"));
    Twips::place(txtFileName, 960, 3850, 4575, 375);

    Drive1 = createControl<QComboBox>(this, QStringLiteral("Drive1"));
    Twips::place(Drive1, 120, 4320, 2295, 315);
    cmdOK = createControl<QPushButton>(this, QStringLiteral("cmdOK"));
    cmdOK->setText(QStringLiteral("OK"));
    Twips::place(cmdOK, 2520, 4320, 1455, 375);
    cmdCancel = createControl<QPushButton>(this, QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("Cancel"));
    Twips::place(cmdCancel, 4080, 4320, 1455, 375);

    // The lists have no captions on screen; their names say what they hold.
    nameControl(Dir1, QStringLiteral("Folders"));
    nameControl(File1, QStringLiteral("Files"));
    nameControl(Drive1, QStringLiteral("Drive"));
    labelControl(Label1, txtFileName);

    // Enter and Escape are left to the focused control.
    for (QPushButton *button : {cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    KeyboardFocus::selectCurrentOnTab(Dir1);
    KeyboardFocus::selectCurrentOnTab(File1);
    KeyboardFocus::outlineFramesOf(this);
}

// Of all drive entries, picks the one whose root is the longest prefix of the current folder. Both
// sides end in '/', so "/home" does not match "/homework". For "/home/me", root "/" matches with
// length 1 and "/home/" with length 6, so "/home" wins. If no root matches, the first entry stays
// chosen, and the blocker keeps Drive1_Change from running.
void frmFileManager::selectCurrentDrive()
{
    FileSystem &files = Platform::fileSystem();
    const QString current = nativePath(QDir::currentPath());
    const QSignalBlocker quiet(Drive1);
    Drive1->addItems(files.drives());
    // The drive whose root holds the current folder most closely.
    int best = 0;
    qsizetype bestLength = -1;
    for (int entry = 0; entry < Drive1->count(); ++entry) {
        QString root = nativePath(files.driveRoot(driveName(Drive1->itemText(entry))));
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        const bool holds = (current + QLatin1Char('/')).startsWith(root);
        if (holds && root.size() > bestLength) {
            best = entry;
            bestLength = root.size();
        }
    }
    Drive1->setCurrentIndex(best);
}

// Matches case-insensitively, so "d:" finds "D: [Data]"; a drive with no entry fails and the
// selection stays as it was.
Status frmFileManager::selectDrive(const QString &drive)
{
    for (int entry = 0; entry < Drive1->count(); ++entry) {
        if (driveName(Drive1->itemText(entry)).compare(drive, Qt::CaseInsensitive) == 0) {
            Drive1->setCurrentIndex(entry);
            return Status::ok();
        }
    }
    return Status::failed(68, QStringLiteral("Device unavailable"));
}

void frmFileManager::hideFileName()
{
    txtFileName->hide();
    Label1->hide();
}

// Sets the window up for the mode in PickerMode: which controls show, how tall the lists are, the
// file pattern and where the lists start. Each failing step is reported through the context, and
// the steps after it still run.
void frmFileManager::Form_Load()
{
    ErrorContext context(WindowName, QStringLiteral("Form_Load"), QStringLiteral("Form_Load()"));
    const Globals &shared = globals();
    const QString mode = shared.PickerMode;
    const Form1 *form = Form1::instance();

    QString startText;
    QString pattern;
    bool fileMode = true;
    if (mode == QLatin1String("HHCLocation")) {
        context.setTask(QStringLiteral("Selecting HHC Location"));
        hideFileName();
        Twips::place(File1, 120, 1920, 5415, TallFileListHeight);
        pattern = QStringLiteral("hhc.exe");
        startText = shared.LastHHCLocation;
    } else if (mode == QLatin1String("LoadFile")) {
        context.setTask(QStringLiteral("Loading Configuration File"));
        hideFileName();
        Twips::place(File1, 120, 1920, 5415, TallFileListHeight);
        pattern = QStringLiteral("*.bat");
        startText = Platform::fileSystem().userFolder();
    } else if (mode == QLatin1String("SaveFile")) {
        context.setTask(QStringLiteral("Saving Configuration File"));
        // A save starts with OK disabled until the name box holds a name.
        cmdOK->setEnabled(false);
        pattern = QStringLiteral("*.bat");
        startText = Platform::fileSystem().userFolder();
    } else if (mode == QLatin1String("InputFolder") || mode == QLatin1String("OutputFolder") ||
               mode == QLatin1String("ObjectFolder")) {
        fileMode = false;
        hideFileName();
        File1->hide();
        Twips::place(Dir1, 120, 120, 5415, TallFolderListHeight);
        if (mode == QLatin1String("InputFolder")) {
            context.setTask(QStringLiteral("Selecting Input Folder"));
            if (form && form->ListInputFolders->count() > 0)
                startText = form->ListInputFolders->text(0);
        } else if (mode == QLatin1String("OutputFolder")) {
            context.setTask(QStringLiteral("Selecting Output Folder"));
            startText = form ? form->txtOutputFolder->text() : QString();
        } else {
            context.setTask(QStringLiteral("Selecting Object Folder"));
            startText = form ? form->txtObjectFolder->text() : QString();
        }
    } else {
        // An unknown mode keeps the full layout, sets no pattern and leaves the lists where the
        // constructor put them.
        fileMode = false;
    }

    const QString drive = PickerPaths::driveOf(startText);
    if (mode == QLatin1String("InputFolder")) {
        // Here the fallback to C: covers the folder as well as the drive.
        if (startText.isEmpty())
            return;
        // A drive selection that changes the entry runs Drive1_Change, which opens that drive's
        // root, so the drive is chosen before the folder; otherwise the root would replace the
        // folder. Both steps are tried even if the first fails.
        bool started = drive.isEmpty() || context.check(selectDrive(drive));
        started = context.check(Dir1->setPath(startText)) && started;
        if (!started)
            context.check(selectDrive(QStringLiteral("C:")));
        return;
    }

    // Outside the input-folder mode, a drive that cannot be selected falls back to C: for the
    // drive list only.
    if (!drive.isEmpty() && !context.check(selectDrive(drive)))
        context.check(selectDrive(QStringLiteral("C:")));
    if (fileMode)
        context.check(File1->setPattern(pattern));
    // The help compiler's start text names the program file itself, so its parent folder is
    // opened.
    const QString startFolder =
        mode == QLatin1String("HHCLocation") ? PickerPaths::parentFolder(startText) : startText;
    if (!startFolder.isEmpty())
        context.check(Dir1->setPath(startFolder));
    // The pattern was set before this, so this listing uses it. Setting the path again covers the
    // case where Dir1 stayed on the same folder and so raised no pathChanged.
    if (fileMode)
        context.check(File1->setPath(Dir1->path()));
    // A save offers the name of the configuration last loaded or saved.
    if (mode == QLatin1String("SaveFile") && !shared.ConfigurationFileName.isEmpty())
        txtFileName->setText(shared.ConfigurationFileName);
}

void frmFileManager::Drive1_Change()
{
    ErrorContext context(WindowName, QStringLiteral("Drive1_Change"),
                         QStringLiteral("Changing Drive Letter"));
    // With no entry selected, C: is used.
    QString drive = QStringLiteral("C:");
    if (Drive1->currentIndex() >= 0)
        drive = driveName(Drive1->currentText());

    FileSystem &files = Platform::fileSystem();
    // A drive that is not ready leaves the folder list where it was; only the title and OK change.
    if (files.driveReady(drive)) {
        // Drives keep no current folder of their own here, so a drive opens
        // at its root.
        context.check(Dir1->setPath(files.driveRoot(drive)));
        setWindowTitle(QStringLiteral("Select a folder on drive ") + drive);
        // A save still needs a name; the start of a save may change drives.
        cmdOK->setEnabled(globals().PickerMode != QLatin1String("SaveFile") ||
                          !txtFileName->text().isEmpty());
    } else {
        setWindowTitle(QStringLiteral("Drive ") + drive + QStringLiteral(" is not ready"));
        cmdOK->setEnabled(false);
    }
}

void frmFileManager::Dir1_Change()
{
    // The title shows the open folder's full path.
    setWindowTitle(Dir1->path());
    // A hidden file list is never read, so it need not list a large folder.
    if (!File1->isHidden())
        File1->setPath(Dir1->path());
}

void frmFileManager::File1_Click()
{
    const QString name = File1->selectedFileName();
    // Only a save takes the chosen name; in the other modes a chosen file changes nothing here.
    if (name.isEmpty() || globals().PickerMode != QLatin1String("SaveFile"))
        return;
    txtFileName->setText(name);
    cmdOK->setEnabled(!txtFileName->text().isEmpty());
}

void frmFileManager::txtFileName_Change()
{
    cmdOK->setEnabled(!txtFileName->text().isEmpty());
}

void frmFileManager::cmdCancel_Click()
{
    // close() runs closeEvent, which this window overrides.
    close();
}
