#pragma once

#include "common/ProgramWindow.h"
#include "run/FileSelectionTally.h"

#include <QElapsedTimer>

class FileSelectionWalk;
class PlainRowList;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class SelectedFileModel;
struct FileSelectionBatch;

// Lists the files a run would document with the main window's input folders
// and path patterns, and follows them as they change. The walk runs on a
// thread of its own; its results show as they are found.
class frmFilesToDocument : public ProgramWindow
{
    Q_OBJECT

public:
    frmFilesToDocument();
    ~frmFilesToDocument() override;

    // Walks again for the main window's settings, unless it has them already.
    void followSettings();

    QGroupBox *FrameFolders = nullptr;
    QTreeWidget *ListFolderCounts = nullptr;
    QGroupBox *FrameFiles = nullptr;
    QCheckBox *chkShowDropped = nullptr;
    PlainRowList *ListFiles = nullptr;
    QLabel *lblTotal = nullptr;
    QLineEdit *txtTotal = nullptr;
    QPushButton *btnClose = nullptr;

    bool isWalking() const;

Q_SIGNALS:
    // A walk has ended and the window shows all it found.
    void walkFinished();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void watchMainWindow();
    void startWalk();
    void receive(const FileSelectionBatch &batch);
    void finishWalk();
    void showFolder(int index);
    void showTotal();

    FileSelectionWalk *m_walk = nullptr;
    SelectedFileModel *m_files = nullptr;
    FileSelectionTally m_tally;
    // Typing changes a pattern many times a second; the walk starts again
    // once the typing pauses.
    QTimer *m_settle = nullptr;
    QElapsedTimer m_totalShown;
    // The pattern error, when the walk could not start for one.
    QString m_patternError;
};
