#pragma once

#include "common/ProgramWindow.h"
#include "run/RunLogStatus.h"

#include <limits>
#include <memory>

class QGroupBox;
class QLabel;
class PlainTextBox;
class QProgressBar;
class QPushButton;
class QTimer;
class RunLogSource;

// Shows a Scrivlet run log as it was when the window opened, with whether the
// run completed and how long it took. A big log shows its start at once and
// fills in while the window stays responsive.
class frmViewLog : public ProgramWindow
{
    Q_OBJECT

public:
    frmViewLog();
    ~frmViewLog() override;

    // Reads the run log that the main window's output folder and project name
    // point to, and fills the window from it.
    void Form_Load();
    // Fills the window from the run log at this path.
    void showLog(const QString &path);
    // True while the rest of the log is still being read into the box.
    bool isFilling() const;

    QGroupBox *Frame1 = nullptr;
    PlainTextBox *txtLogFileContent = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *lblLogFileStatus = nullptr;
    QProgressBar *prgLogFill = nullptr;
    QPushButton *btnClose = nullptr;

Q_SIGNALS:
    void logFilled();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void btnClose_Click();
    void startText();
    void fillSlice(qint64 budgetMs, qint64 budgetBytes = std::numeric_limits<qint64>::max());
    void finishFill(bool readable);
    void stopFill();

    QString m_path;
    std::unique_ptr<RunLogSource> m_source;
    RunLogStatus::Scanner m_status;
    QTimer *m_fillTimer = nullptr;
};
