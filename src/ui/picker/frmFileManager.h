#pragma once

#include "common/ProgramWindow.h"

#include "platform/Status.h"

class ErrorContext;
class FileList;
class FolderList;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The program's own picker of a drive, a folder or a file. One window serves
// every use; PickerMode says which, and OK carries it out.
class frmFileManager : public ProgramWindow
{
    Q_OBJECT

public:
    // Shows the picker for the use in PickerMode. An open picker keeps its
    // layout and lists; its OK acts on the new mode.
    static void showPicker();

    frmFileManager();

    FolderList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtFileName = nullptr;
    QComboBox *Drive1 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void txtFileName_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    // Stays open while a save waits, so that the save finds its window.
    void closeEvent(QCloseEvent *event) override;

private:
    // A save is under way: OK does nothing until it ends.
    bool m_saving = false;

    void createControls();
    void selectCurrentDrive();
    void hideFileName();
    // Selects the drive list's entry for a drive such as "D:".
    Status selectDrive(const QString &drive);

    // The outcomes of OK; each says whether OK goes on.
    bool chooseHelpCompiler(ErrorContext &context);
    void loadConfiguration();
    bool saveConfiguration(ErrorContext &context, QString &savedPath);
    void warnNoFileSelected();
};
