// Every window of the program as a user sees it, at the font resolution that
// the test runs with (QT_FONT_DPI): it fits the screen and no caption is cut.
// With SCRIVLET_SCREENSHOTS naming a folder, each window is saved there as PNG.

#include "common/Forms.h"
#include "common/Globals.h"
#include "platform/QtMessageBoxes.h"
#include "support/CaptionFit.h"
#include "support/FakePlatform.h"
#include "support/SystemKind.h"
#include "ui/main/Form1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// What a desktop's title bar takes above a window's frame, roughly.
int titleBarAllowance()
{
    return 2 * QFontMetrics(QApplication::font()).height();
}

void saveScreenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("SCRIVLET_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString dpi = qEnvironmentVariable("QT_FONT_DPI", QStringLiteral("96"));
    const QSize screen = window->screen()->size() * window->screen()->devicePixelRatio();
    const QString scale = qEnvironmentVariable(
        "QT_SCALE_FACTOR", qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS", QStringLiteral("1")));
    QVERIFY(window->grab().save(
        folder + QLatin1Char('/') + name + QLatin1Char('-') + dpi +
        QStringLiteral("dpi-%1x%2-scale").arg(screen.width()).arg(screen.height()) + scale +
        QStringLiteral(".png")));
}

} // namespace

class TestScreens : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Form1> m_form;

    void checkWindow(QWidget *window, const QString &name)
    {
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        QVERIFY2(frame.width() <= area.width() &&
                     frame.height() + titleBarAllowance() <= area.height(),
                 qPrintable(QStringLiteral("%1 is %2x%3 on a %4x%5 screen")
                                .arg(name)
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(area.width())
                                .arg(area.height())));
        const QStringList clipped = clippedCaptions(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        saveScreenshot(window, name);
    }

private Q_SLOTS:
    void init()
    {
        if (underWine())
            QSKIP("Wine's fonts measure text unlike Windows' own");
        FakePlatform &fake = FakePlatform::install();
        m_dir = std::make_unique<QTemporaryDir>();
        fake.programFolder = QStringLiteral(SCRIVLET_APP_DIR);
        fake.defaultOutputFolder = QDir::toNativeSeparators(m_dir->path());
        globals() = Globals();
        m_form = std::make_unique<Form1>();
        m_form->show();
    }

    void cleanup()
    {
        m_form.reset();
        m_dir.reset();
    }

    void mainWindow_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("General") << 0;
        QTest::newRow("Formatting") << 1;
        QTest::newRow("Databases") << 2;
        QTest::newRow("Miscellaneous") << 3;
    }

    void mainWindow()
    {
        QFETCH(int, tab);
        m_form->TabStrip1->setCurrentIndex(tab);
        checkWindow(m_form.get(),
                    QStringLiteral("main-") + QString::fromUtf8(QTest::currentDataTag()));
    }

    void secondaryWindows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::function<void(Form1 &)>>("open");
        QTest::newRow("picker, load")
            << QStringLiteral("frmFileManager") << std::function<void(Form1 &)>(&Form1::Load_Click);
        QTest::newRow("picker, input folder")
            << QStringLiteral("frmFileManager")
            << std::function<void(Form1 &)>(&Form1::btnInputFolder_Click);
        QTest::newRow("database dialog")
            << QStringLiteral("FormAddDatabase")
            << std::function<void(Form1 &)>(&Form1::CommandAddDatabase_Click);
        QTest::newRow("run log viewer")
            << QStringLiteral("frmViewLog")
            << std::function<void(Form1 &)>(&Form1::btnViewLogfile_Click);
        QTest::newRow("About") << QStringLiteral("frmAbout")
                               << std::function<void(Form1 &)>(&Form1::About_Click);
    }

    void secondaryWindows()
    {
        QFETCH(QString, name);
        QFETCH(std::function<void(Form1 &)>, open);
        QFile log(m_dir->filePath(QStringLiteral("Project1.log")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("Scrivlet 8.2\r\nDOCUMENTATION GENERATION COMPLETE\r\n"
                  "Documentation generation took 3 seconds.\r\n");
        log.close();

        open(*m_form);
        QWidget *window = findForm(name);
        checkWindow(window, QString::fromUtf8(QTest::currentDataTag())
                                .replace(QStringLiteral(", "), QStringLiteral("-"))
                                .replace(QLatin1Char(' '), QLatin1Char('-')));
        // Each stays above the main window, which a click would otherwise raise over it.
        QCOMPARE(window->windowHandle()->transientParent(), m_form->windowHandle());
        window->close();
    }

    void messageBoxShowsItsWholeTitle()
    {
        const QString title = QStringLiteral("Scrivlet Configurator");
        int width = 0;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            width = box->width();
            saveScreenshot(box, QStringLiteral("message-box"));
            box->button(QMessageBox::Ok)->click();
        });
        QtMessageBoxes().show(QStringLiteral("The Logfile could not be found"), title,
                              MessageIcon::Critical, MessageButtons::Ok);
        const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY2(width >= metrics.horizontalAdvance(title) + 4 * metrics.height(),
                 qPrintable(QString::number(width)));
    }
};

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
