/*
 * Shows which files a run would document under the main window's current input folders and
 * patterns: counts per folder in a tree, the files in a list, and a total line. Each edit in the
 * main window restarts a single-shot timer. When it fires, followSettings starts a new walk unless
 * the same settings are still walking or have finished. The walk's batches feed the file model and
 * the tally, which drive the folder rows and the total. The walk's end finishes the tally and
 * emits walkFinished, and closing the window stops the timer and cancels the walk.
 */
#include "run/frmFilesToDocument.h"

#include "common/AccessibleNames.h"
#include "common/Twips.h"
#include "run/FileSelectionWalk.h"
#include "run/PatternCheck.h"
#include "run/SelectedFileModel.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"
#include "ui/main/PlainRowList.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Each edit restarts the timer, so a burst of typing starts only one walk once the edits pause for
// this long.
constexpr int SettleMs = 150;
// The least time between two showings of the total while batches arrive.
constexpr qint64 TotalEveryMs = 500;

enum Column { FolderColumn, FilesColumn, ContainedColumn, ExcludedColumn, KeptColumn };

// With no main window, the settings are default-constructed.
FileSelectionSettings mainWindowSettings()
{
    const Form1 *main = Form1::instance();
    if (!main)
        return FileSelectionSettings();
    return FileSelectionSettings{main->ListInputFolders->folders().toList(),
                                 main->txtMustHave->text(), main->txtMustNotHave->text()};
}

} // namespace

// The constructor starts no walk itself; a walk starts only when followSettings runs. The main
// window is watched last, once the timer and controls exist.
frmFilesToDocument::frmFilesToDocument()
    : ProgramWindow(QStringLiteral("frmFilesToDocument"))
{
    setWindowTitle(QStringLiteral("Files to Document"));
    Twips::setClientSize(this, 10395, 7275);
    m_walk = new FileSelectionWalk(this);
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(SettleMs);
    createControls();
    connect(m_walk, &FileSelectionWalk::found, this, &frmFilesToDocument::receive);
    connect(m_walk, &FileSelectionWalk::finished, this, &frmFilesToDocument::finishWalk);
    connect(m_settle, &QTimer::timeout, this, &frmFilesToDocument::followSettings);
    watchMainWindow();
}

frmFilesToDocument::~frmFilesToDocument() = default;

void frmFilesToDocument::createControls()
{
    FrameFolders = new QGroupBox(QStringLiteral("Input Folders"), this);
    FrameFolders->setObjectName(QStringLiteral("FrameFolders"));
    Twips::place(FrameFolders, 120, 120, 10155, 1695);
    ListFolderCounts = new QTreeWidget(FrameFolders);
    ListFolderCounts->setObjectName(QStringLiteral("ListFolderCounts"));
    ListFolderCounts->setRootIsDecorated(false);
    ListFolderCounts->setUniformRowHeights(true);
    ListFolderCounts->setHeaderLabels({QStringLiteral("Input Folder"), QStringLiteral("Files"),
                                       QStringLiteral("Must Contain Keeps"),
                                       QStringLiteral("Must Not Contain Drops"),
                                       QStringLiteral("Kept")});
    Twips::place(ListFolderCounts, 120, 240, 9915, 1335);
    // The counts take the room their captions need; the folder the rest.
    QHeaderView *header = ListFolderCounts->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(FolderColumn, QHeaderView::Stretch);
    nameControl(ListFolderCounts, FrameFolders->title());

    FrameFiles = new QGroupBox(QStringLiteral("Files a Run Would Document"), this);
    FrameFiles->setObjectName(QStringLiteral("FrameFiles"));
    Twips::place(FrameFiles, 120, 1920, 10155, 4215);
    chkShowDropped = new QCheckBox(QStringLiteral("&Show Dropped Files"), FrameFiles);
    chkShowDropped->setObjectName(QStringLiteral("chkShowDropped"));
    Twips::place(chkShowDropped, 120, 240, 3495, 315);
    m_files = new SelectedFileModel;
    ListFiles = new PlainRowList(m_files, FrameFiles);
    ListFiles->setObjectName(QStringLiteral("ListFiles"));
    ListFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Twips::place(ListFiles, 120, 600, 9915, 3495);
    nameControl(ListFiles, FrameFiles->title());
    // Each toggle resets the file model, so the list is redrawn in the other numbering.
    connect(chkShowDropped, &QCheckBox::toggled, this,
            [this](bool show) { m_files->setShowDropped(show); });

    lblTotal = new QLabel(QStringLiteral("&Total:"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    Twips::place(lblTotal, 120, 6300, 735, 255);
    txtTotal = new QLineEdit(this);
    txtTotal->setObjectName(QStringLiteral("txtTotal"));
    txtTotal->setReadOnly(true);
    Twips::place(txtTotal, 960, 6240, 9315, 375);
    labelControl(lblTotal, txtTotal);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    Twips::place(btnClose, 9060, 6780, 1215, 375);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window, as the Close button does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // The tab order starts at the total, where focus first lands.
    setTabOrder(txtTotal, ListFolderCounts);
    setTabOrder(ListFolderCounts, chkShowDropped);
    setTabOrder(chkShowDropped, ListFiles);
    setTabOrder(ListFiles, btnClose);
    // The total is read first, so that a screen reader says it on opening.
    txtTotal->setFocus();
}

void frmFilesToDocument::watchMainWindow()
{
    const Form1 *main = Form1::instance();
    if (!main)
        return;
    const auto settle = [this] { m_settle->start(); };
    connect(main->txtMustHave, &QLineEdit::textChanged, this, settle);
    connect(main->txtMustNotHave, &QLineEdit::textChanged, this, settle);
    // Any change to the folder list, including an edit of a row in place, counts as a change of
    // folders.
    const QAbstractItemModel *folders = main->ListInputFolders->model();
    connect(folders, &QAbstractItemModel::rowsInserted, this, settle);
    connect(folders, &QAbstractItemModel::rowsRemoved, this, settle);
    connect(folders, &QAbstractItemModel::modelReset, this, settle);
    connect(folders, &QAbstractItemModel::dataChanged, this, settle);
}

void frmFilesToDocument::followSettings()
{
    // A direct call would otherwise leave a pending timer to run this again.
    m_settle->stop();
    const FileSelectionSettings settings = mainWindowSettings();
    // A walk with the same settings that neither runs nor finished its tally, such as one
    // cancelled by closing, is started again.
    if (settings == m_walk->settings() && (m_walk->isRunning() || m_tally.isFinished()))
        return;
    // The walk starts first because the tally takes its folders from this walk.
    m_walk->start(settings);
    // An invalid timer makes the first batch show the total at once.
    m_totalShown.invalidate();
    m_files->clear();
    m_tally.reset(m_walk->folders());
    m_patternError = patternCheckMessage(settings.mustHave, settings.mustNotHave);
    // One row is made per tally folder, in the tally's order, so a batch's folder index names its
    // row.
    ListFolderCounts->clear();
    for (const FolderTally &folder : m_tally.folders()) {
        auto *row = new QTreeWidgetItem(ListFolderCounts);
        row->setText(FolderColumn, folder.folder.given);
        for (int column = FilesColumn; column <= KeptColumn; ++column)
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Every row gets its reset counts before the first batch arrives.
    for (int index = 0; index < m_tally.folders().size(); ++index)
        showFolder(index);
    showTotal();
}

// A pending timer counts as walking, so a caller does not read the list between an edit and the
// walk that edit will start.
bool frmFilesToDocument::isWalking() const
{
    return m_walk->isRunning() || m_settle->isActive();
}

void frmFilesToDocument::receive(const FileSelectionBatch &batch)
{
    m_files->append(batch);
    m_tally.add(batch);
    showFolder(batch.folder);
    // The total changes with every batch; a screen reader that read it out
    // that often would never finish a sentence.
    if (!m_totalShown.isValid() || m_totalShown.elapsed() >= TotalEveryMs)
        showTotal();
}

// The total is shown here without the throttle, so the final count is always shown.
void frmFilesToDocument::finishWalk()
{
    m_tally.finish();
    showTotal();
    Q_EMIT walkFinished();
}

void frmFilesToDocument::showFolder(int index)
{
    QTreeWidgetItem *row = ListFolderCounts->topLevelItem(index);
    // An index that has no row in the tree or no folder in the tally is ignored.
    if (!row || index >= m_tally.folders().size())
        return;
    const FolderTally &folder = m_tally.folders().at(index);
    // A missing folder shows only "not found"; its count columns stay empty, as they were when the
    // row was made.
    if (folder.missing) {
        row->setText(FilesColumn, QStringLiteral("not found"));
        return;
    }
    row->setText(FilesColumn, QString::number(folder.files));
    row->setText(ContainedColumn, QString::number(folder.contained));
    row->setText(ExcludedColumn, QString::number(folder.excluded));
    row->setText(KeptColumn, QString::number(folder.kept()));
    QStringList unreadable;
    for (const UnreadableFolder &skipped : folder.unreadable)
        unreadable << skipped.path + QStringLiteral(": ") + skipped.reason;
    // The tooltip gives the whole summary in words and lists each unreadable folder with its
    // reason, one per line.
    const QString summary = folder.folder.given + QStringLiteral(": ") + folder.summary();
    row->setToolTip(FolderColumn,
                    unreadable.isEmpty()
                        ? summary
                        : summary + QStringLiteral("\nCannot be read:\n") + unreadable.join(u'\n'));
}

// The pattern message's CR LF breaks become spaces, since the total is a single-line field.
void frmFilesToDocument::showTotal()
{
    // A pattern error stops the Scrivlet before it reads a file.
    const QString line =
        m_patternError.isEmpty()
            ? m_tally.totalLine()
            : QString(m_patternError).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // Timing starts from every showing, so with 500 ms the batches at 0, 300 and 520 ms show the
    // total at 0 and 520 only.
    m_totalShown.start();
    // Only a changed line is set; the cursor goes back to the start so a line longer than the
    // field shows its beginning.
    if (txtTotal->text() != line) {
        txtTotal->setText(line);
        txtTotal->setCursorPosition(0);
    }
}

void frmFilesToDocument::closeEvent(QCloseEvent *event)
{
    // The timer stops first, so it cannot start a walk after the cancel.
    m_settle->stop();
    m_walk->cancel();
    ProgramWindow::closeEvent(event);
}
