#pragma once

#include "common/ProgramWindow.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Shows a Scrivlet run log as it was when the window opened, with whether the
// run completed and how long it took.
class frmViewLog : public ProgramWindow
{
    Q_OBJECT

public:
    frmViewLog();

    // Reads the run log that the main window's output folder and project name
    // point to, and fills the window from it.
    void Form_Load();
    // Fills the window from the run log at this path.
    void showLog(const QString &path);

    QGroupBox *Frame1 = nullptr;
    QPlainTextEdit *txtLogFileContent = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *lblLogFileStatus = nullptr;
    QPushButton *btnClose = nullptr;

private:
    void createControls();
    void btnClose_Click();
};
