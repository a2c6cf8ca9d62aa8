// Runs the reference Scrivlet from the main window through the real platform
// and reads its log in the viewer.

#include "common/Forms.h"
#include "common/Globals.h"
#include "platform/Platform.h"
#include "run/RunLogStatus.h"
#include "run/frmViewLog.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/Form1.h"
#include "ui/main/InputFolderList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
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
    void defaultOutputFolderIsWritable();
    void runAndViewLog_data();
    void runAndViewLog();
};

void TestRunEndToEnd::defaultOutputFolderIsWritable()
{
    // A new project's run must be able to write its output without root.
    Platform::install(Platform::nativeServices());
    Form1 form;
    const QString folder = form.txtOutputFolder->text();
    // The system's temporary folder, or Windows' own "C:\temp".
    QVERIFY2(folder == QDir::toNativeSeparators(QDir::tempPath()) ||
                 folder == QStringLiteral("C:\\temp"),
             qPrintable(folder));
    QVERIFY(Platform::fileSystem().folderExists(folder));
    QVERIFY(QFileInfo(folder).isWritable());
}

void TestRunEndToEnd::runAndViewLog_data()
{
    QTest::addColumn<bool>("perlScript");
    QTest::newRow("Scrivlet.exe") << false;
    // Debian's perl, given the script by the path the command line names.
    QTest::newRow("Scrivlet.pl") << true;
}

void TestRunEndToEnd::runAndViewLog()
{
    QFETCH(bool, perlScript);
    if (perlScript && QStandardPaths::findExecutable(QStringLiteral("perl")).isEmpty())
        QSKIP("perl is not installed");
    Platform::install(Platform::nativeServices());
    QTemporaryDir output;
    QTemporaryDir perlFolder;
    QVERIFY(output.isValid() && perlFolder.isValid());
    Form1 form;
    if (perlScript) {
        QVERIFY(QFile::copy(QStringLiteral(SCRIVLET_TEST_DATA "/perl/Scrivlet.pl"),
                            perlFolder.filePath(QStringLiteral("Scrivlet.pl"))));
        globals().ApplicationFolder = perlFolder.path();
        form.optPerl->setEnabled(true);
        form.optPerl->setChecked(true);
    } else {
        globals().ApplicationFolder = QStringLiteral(SCRIVLET_APP_DIR);
    }
    form.ListInputFolders->clear();
    form.ListInputFolders->addItem(QStringLiteral(SCRIVLET_TEST_DATA "/site"));
    form.txtOutputFolder->setText(output.path());
    form.txtProjectName->setText(QStringLiteral("Shop"));
    UpdateCommandLineOptions();
    // The line keeps the program's Windows form; only the start maps it.
    QVERIFY(form.txtCommandLineOptions->toPlainText().startsWith(
        QLatin1Char('"') + globals().ApplicationFolder +
        (perlScript ? QStringLiteral("\\Scrivlet.pl\" ") : QStringLiteral("\\Scrivlet.exe\" "))));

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
