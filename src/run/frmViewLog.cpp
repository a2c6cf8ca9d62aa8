#include "run/frmViewLog.h"

#include "common/AccessibleNames.h"
#include "common/KeyboardFocus.h"
#include "common/Twips.h"
#include "diagnostics/ErrorContext.h"
#include "run/RunLogPath.h"
#include "run/RunLogReading.h"
#include "run/RunLogSource.h"
#include "run/RunLogStatus.h"
#include "textbox/PlainTextBox.h"
#include "ui/main/Form1.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

// Bytes read and shown in one step: small enough that a step stays far below
// what a person notices, big enough that steps cost little besides.
constexpr qsizetype PieceBytes = 64 * 1024;
// The first step fills the box before the window shows, with all of a small
// log; it stops short of a big one, since the box wraps it again when it takes
// its size on showing. Later steps fill the box for this long and then let the
// window handle input.
constexpr qint64 FirstSliceMs = 50;
constexpr qint64 FirstSliceBytes = 1024 * 1024;
constexpr qint64 SliceMs = 30;

} // namespace

frmViewLog::frmViewLog()
    : ProgramWindow(QStringLiteral("frmViewLog"))
{
    setWindowTitle(QStringLiteral("View Log File"));
    Twips::setClientSize(this, 10395, 7275);
    createControls();
    m_fillTimer = new QTimer(this);
    m_fillTimer->setInterval(0);
    connect(m_fillTimer, &QTimer::timeout, this, [this] { fillSlice(SliceMs); });
}

frmViewLog::~frmViewLog() = default;

void frmViewLog::createControls()
{
    Frame1 = new QGroupBox(QStringLiteral("Log File Contents"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Twips::place(Frame1, 120, 120, 10215, 5895);

    txtLogFileContent = new PlainTextBox(Frame1);
    txtLogFileContent->setObjectName(QStringLiteral("txtLogFileContent"));
    // Tab moves on to Close, as it leaves every box of the program.
    txtLogFileContent->setTabChangesFocus(true);
    // Long lines wrap, so the box only ever scrolls down.
    txtLogFileContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLogFileContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Twips::place(txtLogFileContent, 120, 240, 9975, 5535);
    nameControl(txtLogFileContent, Frame1->title());

    Frame2 = new QGroupBox(QStringLiteral("Log File Status"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Twips::place(Frame2, 120, 6120, 10215, 615);

    lblLogFileStatus = new QLabel(QStringLiteral("Label1"), Frame2);
    lblLogFileStatus->setObjectName(QStringLiteral("lblLogFileStatus"));
    lblLogFileStatus->setTextFormat(Qt::PlainText);
    lblLogFileStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::place(lblLogFileStatus, 120, 240, 7575, 255);

    // Shows how much of a big log is in the box while the rest is read.
    prgLogFill = new QProgressBar(Frame2);
    prgLogFill->setObjectName(QStringLiteral("prgLogFill"));
    prgLogFill->setRange(0, 1000);
    prgLogFill->setTextVisible(false);
    prgLogFill->hide();
    nameControl(prgLogFill, QStringLiteral("Reading the log"));
    Twips::place(prgLogFill, 7815, 240, 2280, 255);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    Twips::place(btnClose, 9120, 6840, 1215, 375);
    connect(btnClose, &QPushButton::clicked, this, &frmViewLog::btnClose_Click);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &frmViewLog::btnClose_Click);

    setTabOrder(btnClose, txtLogFileContent);
    btnClose->setFocus();
    // Its box's outline stays whole at fractional scales, as the other windows' do.
    KeyboardFocus::outlineFramesOf(this);
}

void frmViewLog::Form_Load()
{
    const Form1 *main = Form1::instance();
    showLog(RunLogPath(main->txtOutputFolder->text(), main->txtProjectName->text()));
}

void frmViewLog::showLog(const QString &path)
{
    stopFill();
    m_status = RunLogStatus::Scanner();
    m_path = path;
    lblLogFileStatus->clear();
    m_source = std::make_unique<RunLogSource>(path);
    runLogReadingContext(path).check(m_source->openStatus());
    startText();
    fillSlice(FirstSliceMs, FirstSliceBytes);
    if (isFilling()) {
        prgLogFill->show();
        m_fillTimer->start();
    }
}

void frmViewLog::startText()
{
    txtLogFileContent->clear();
    // A decoded character takes at most one byte of the file; room for them
    // all keeps the growing text from being moved, and so from being held twice.
    txtLogFileContent->reserve(m_source->size());
}

bool frmViewLog::isFilling() const
{
    return m_source != nullptr;
}

void frmViewLog::fillSlice(qint64 budgetMs, qint64 budgetBytes)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 start = m_source->position();
    do {
        const QString piece = m_source->next(PieceBytes);
        if (m_source->takeRestart()) {
            startText();
            m_status = RunLogStatus::Scanner();
        }
        if (!m_source->readStatus().isOk()) {
            // The report's box runs its own event loop, where the fill must not
            // go on: it would report the same failure again, box in box.
            m_fillTimer->stop();
            runLogReadingContext(m_path).check(m_source->readStatus());
            finishFill(false);
            return;
        }
        txtLogFileContent->appendText(piece);
        m_status.add(piece);
    } while (!m_source->atEnd() && clock.elapsed() < budgetMs &&
             m_source->position() - start < budgetBytes);

    if (m_source->atEnd()) {
        finishFill(true);
        return;
    }
    if (m_source->size() > 0)
        prgLogFill->setValue(int(m_source->position() * prgLogFill->maximum() / m_source->size()));
}

void frmViewLog::finishFill(bool readable)
{
    m_fillTimer->stop();
    m_source.reset();
    // A log that cannot be read counts as empty, as does an empty one.
    if (!readable)
        m_status = RunLogStatus::Scanner();
    if (m_status.isEmpty())
        txtLogFileContent->setPlainText(QStringLiteral("<unable to read contents of log file>"));
    prgLogFill->hide();
    nameControl(prgLogFill, QStringLiteral("Reading the log"));
    lblLogFileStatus->setText(m_status.statusLine());
    Q_EMIT logFilled();
}

void frmViewLog::stopFill()
{
    m_fillTimer->stop();
    m_source.reset();
    prgLogFill->hide();
    nameControl(prgLogFill, QStringLiteral("Reading the log"));
}

void frmViewLog::closeEvent(QCloseEvent *event)
{
    // Closing takes effect at once, however much of the log is still unread.
    stopFill();
    m_status = RunLogStatus::Scanner();
    ProgramWindow::closeEvent(event);
}

void frmViewLog::btnClose_Click()
{
    close();
}
