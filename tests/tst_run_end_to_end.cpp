// Runs the reference Scrivlet from the main window through the real platform
// and reads its log in the viewer.

#include "common/Forms.h"
#include "common/Globals.h"
#include "platform/Platform.h"
#include "run/RunLogStatus.h"
#include "run/frmViewLog.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/Form1.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A log that has got as far as its duration sentence and a line after it.
bool finished(const QString &log)
{
    return !log.isEmpty() && RunLogStatus::duration(log) != log;
}

} // namespace

class TestRunEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runAndViewLog();
};

void TestRunEndToEnd::runAndViewLog()
{
    Platform::install(Platform::nativeServices());
    QTemporaryDir output;
    QVERIFY(output.isValid());
    Form1 form;
    globals().ApplicationFolder = QStringLiteral(SCRIVLET_APP_DIR);
    form.ListInputFolders->clear();
    form.ListInputFolders->addItem(QStringLiteral(SCRIVLET_TEST_DATA "/site"));
    form.txtOutputFolder->setText(output.path());
    form.txtProjectName->setText(QStringLiteral("Shop"));
    UpdateCommandLineOptions();
    QVERIFY(form.txtCommandLineOptions->toPlainText().startsWith(
        QStringLiteral("\"" SCRIVLET_APP_DIR "\\Scrivlet.exe\" ")));

    // The confirmation is the only box; it is answered with OK.
    QStringList shown;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, &answerer, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answerer.start(10);
    form.btnRunTask->click();
    answerer.stop();
    QCOMPARE(shown, QStringList{QStringLiteral("Run the Scrivlet with these options?\r\nNote that "
                                               "files in the output folder may be overwritten!")});

    const QString logPath = output.filePath(QStringLiteral("Shop.log"));
    QTRY_VERIFY_WITH_TIMEOUT(finished(readText(logPath)), 120000);

    form.btnViewLogfile->click();
    auto *viewer = qobject_cast<frmViewLog *>(findForm(QStringLiteral("frmViewLog")));
    QVERIFY(viewer);
    QVERIFY(viewer->txtLogFileContent->toPlainText().contains(
        QStringLiteral("DOCUMENTATION GENERATION COMPLETE")));
    const QString status = viewer->lblLogFileStatus->text();
    QVERIFY2(
        QRegularExpression(QStringLiteral("^Time Taken: \\d+ seconds?       Documentation Process "
                                          "Completed\\?: Yes$"))
            .match(status)
            .hasMatch(),
        qPrintable(status));
    viewer->close();
}

QTEST_MAIN(TestRunEndToEnd)
#include "tst_run_end_to_end.moc"
