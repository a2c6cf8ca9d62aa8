#include "run/frmViewLog.h"

#include "common/FileContents.h"
#include "common/TextBoxes.h"
#include "common/Twips.h"
#include "run/RunLogPath.h"
#include "run/RunLogStatus.h"
#include "ui/main/Form1.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

frmViewLog::frmViewLog()
    : ProgramWindow(QStringLiteral("frmViewLog"))
{
    setWindowTitle(QStringLiteral("View Log File"));
    Twips::setClientSize(this, 10395, 7275);
    createControls();
}

void frmViewLog::createControls()
{
    Frame1 = new QGroupBox(QStringLiteral("Log File Contents"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Twips::place(Frame1, 120, 120, 10215, 5895);

    txtLogFileContent = new QPlainTextEdit(Frame1);
    txtLogFileContent->setObjectName(QStringLiteral("txtLogFileContent"));
    // Long lines wrap, so the box only ever scrolls down.
    txtLogFileContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLogFileContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Twips::place(txtLogFileContent, 120, 240, 9975, 5535);

    Frame2 = new QGroupBox(QStringLiteral("Log File Status"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Twips::place(Frame2, 120, 6120, 10215, 615);

    lblLogFileStatus = new QLabel(QStringLiteral("Label1"), Frame2);
    lblLogFileStatus->setObjectName(QStringLiteral("lblLogFileStatus"));
    lblLogFileStatus->setTextFormat(Qt::PlainText);
    lblLogFileStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::place(lblLogFileStatus, 120, 240, 7575, 255);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    Twips::place(btnClose, 9120, 6840, 1215, 375);
    connect(btnClose, &QPushButton::clicked, this, &frmViewLog::btnClose_Click);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &frmViewLog::btnClose_Click);

    setTabOrder(btnClose, txtLogFileContent);
    btnClose->setFocus();
}

void frmViewLog::Form_Load()
{
    const Form1 *main = Form1::instance();
    showLog(RunLogPath(main->txtOutputFolder->text(), main->txtProjectName->text()));
}

void frmViewLog::showLog(const QString &path)
{
    const QString log = GetFileContents(path);
    if (log.isEmpty())
        txtLogFileContent->setPlainText(QStringLiteral("<unable to read contents of log file>"));
    else
        setBoxText(txtLogFileContent, log);
    lblLogFileStatus->setText(RunLogStatus::statusLine(log));
}

void frmViewLog::btnClose_Click()
{
    close();
}
