// Every window of the program as a user sees it, at the font resolution and
// the screen scale that the test runs with (QT_FONT_DPI, QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS): it fits the screen to the device pixel, its text
// stays readable, no caption is cut, every frame line is drawn whole, and none
// runs through a control.
// With SCRIVLET_SCREENSHOTS naming a folder, each window is saved there as PNG.

#include "common/Forms.h"
#include "common/Globals.h"
#include "platform/QtMessageBoxes.h"
#include "support/CaptionFit.h"
#include "support/DrawnFrames.h"
#include "support/FakePlatform.h"
#include "support/Screenshots.h"
#include "support/SystemKind.h"
#include "ui/main/Form1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <functional>
#include <memory>

namespace {

// What a desktop's title bar takes above a window's frame, roughly.
int titleBarAllowance()
{
    // Two line heights of the application font stand in for the title bar; at a 16 px line height
    // the allowance is 32 px.
    return 2 * QFontMetrics(QApplication::font()).height();
}

} // namespace

class TestScreens : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Form1> m_form;

    // Fails the running test when the window is too large for its screen, has text below about 8
    // points, cuts a caption, has a frame line crossing a control, or has a frame side left
    // undrawn. The name labels each failure message and the screenshot.
    void checkWindow(QWidget *window, const QString &name)
    {
        QVERIFY(window);
        // Geometry and grabs are only meaningful once the window is really shown, so every check
        // waits for it.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The available geometry leaves out panels and docks, so the window must fit what a user
        // can actually use.
        const QRect area = window->screen()->availableGeometry();
        // frameGeometry includes the window frame, and the title bar allowance is added to the
        // height because the shown frame may not count a desktop's title bar.
        const QRect frame = window->frameGeometry();
        QVERIFY2(frame.width() <= area.width() &&
                     frame.height() + titleBarAllowance() <= area.height(),
                 qPrintable(QStringLiteral("%1 is %2x%3 on a %4x%5 screen")
                                .arg(name)
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(area.width())
                                .arg(area.height())));
        // Rounding to device pixels must not push an edge off the screen either.
        const QRect native = window->windowHandle()->handle()->geometry();
        // Both rectangles are in device pixels from the platform layer, so a window that fits in
        // logical pixels but spills after scaling is still caught.
        const QRect nativeArea = window->screen()->handle()->availableGeometry();
        QVERIFY2(nativeArea.contains(native),
                 qPrintable(QStringLiteral("%1 lies at %2,%3 %4x%5 device pixels on %6,%7 %8x%9")
                                .arg(name)
                                .arg(native.x())
                                .arg(native.y())
                                .arg(native.width())
                                .arg(native.height())
                                .arg(nativeArea.x())
                                .arg(nativeArea.y())
                                .arg(nativeArea.width())
                                .arg(nativeArea.height())));
        // About 8 points, the size desktops call small.
        const int smallest = int(8 * window->logicalDpiY() / 72.0);
        // At 96 dpi the smallest size is int(8 * 96 / 72.0) = int(10.67) = 10 px, so a 9 px font
        // fails.
        QVERIFY2(QFontInfo(window->font()).pixelSize() >= smallest,
                 qPrintable(QStringLiteral("%1's text is %2 px, less than %3")
                                .arg(name)
                                .arg(QFontInfo(window->font()).pixelSize())
                                .arg(smallest)));
        const QStringList clipped = clippedCaptions(window);
        // Each finding comes back as one string, and they are joined one per line so that all of
        // them show in a single failure message.
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        const QStringList crossed = crossedControls(window);
        QVERIFY2(crossed.isEmpty(), qPrintable(crossed.join(QLatin1Char('\n'))));
        // The screenshot is taken before focus is cleared, so it shows the window as a user first
        // sees it.
        QVERIFY(saveScreenshot(window, name));
        // A focused list's outline takes the colour of its selected row,
        // which leaves no line to tell apart beside that row.
        if (QWidget *focused = window->focusWidget())
            focused->clearFocus();
        // The grab comes after focus is cleared, so no focused outline hides a frame side.
        const QStringList undrawn = undrawnFrameSides(window, window->grab().toImage());
        QVERIFY2(undrawn.isEmpty(), qPrintable(undrawn.join(QLatin1Char('\n'))));
    }

private Q_SLOTS:
    void init()
    {
        // Font metrics decide whether captions fit, so a run under Wine would measure differently
        // and is skipped instead.
        if (underWine())
            QSKIP("Wine's fonts measure text unlike Windows' own");
        // The fake platform is installed before the form exists, so the form reads the program
        // folder and output folder set here.
        FakePlatform &fake = FakePlatform::install();
        m_dir = std::make_unique<QTemporaryDir>();
        fake.programFolder = QStringLiteral(SCRIVLET_APP_DIR);
        fake.defaultOutputFolder = QDir::toNativeSeparators(m_dir->path());
        // Globals are reset for every row, so no setting from an earlier row changes a later
        // window.
        globals() = Globals();
        m_form = std::make_unique<Form1>();
        m_form->show();
    }

    void cleanup()
    {
        // The form goes before the temporary folder that was given to it as the default output
        // folder.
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
        // The data tag names the screenshot, for example main-Formatting.
        checkWindow(m_form.get(),
                    QStringLiteral("main-") + QString::fromUtf8(QTest::currentDataTag()));
    }

    // Where the window scrolls, the keyboard brings each control into view.
    void focusedControlScrollsIntoView()
    {
        const auto *area = m_form->findChild<QScrollArea *>(QStringLiteral("ScrollingClient"));
        // No ScrollingClient child means the form did not need scrolling at this scale, so there
        // is nothing to check.
        if (!area)
            QSKIP("The window fits its screen");
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTRY_VERIFY(QApplication::focusWidget());
        QSet<QWidget *> visited;
        // This is capped at 100 Tab presses, so a focus cycle that never ends cannot hang the
        // test.
        for (int step = 0; step < 100; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            // Controls outside the scrolled area, such as the tab strip, and controls seen before
            // are skipped, so each control is checked once.
            if (!area->widget()->isAncestorOf(focused) || visited.contains(focused))
                continue;
            visited.insert(focused);
            // The control's rectangle is mapped into viewport coordinates, where the visible part
            // runs from 0,0 to the viewport size.
            const QRect shown(focused->mapTo(area->viewport(), QPoint()), focused->size());
            // All of it, or where it is larger than the view, its start.
            const QRect view = area->viewport()->rect();
            const bool fits = shown.width() <= view.width() && shown.height() <= view.height();
            // A control 300 px tall in a 200 px tall view passes as long as its top-left corner is
            // visible.
            QVERIFY2(fits ? view.contains(shown) : view.contains(shown.topLeft()),
                     qPrintable(QStringLiteral("%1 lies at %2,%3 %4x%5 in a %6x%7 view")
                                    .arg(focused->objectName())
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(area->viewport()->width())
                                    .arg(area->viewport()->height())));
        }
        // More than ten distinct controls must have been reached, so a tab order stuck in a few
        // controls fails.
        QVERIFY(visited.size() > 10);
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
        // The default output folder is m_dir, so the log viewer and the picker find this log
        // beside the project.
        QFile log(m_dir->filePath(QStringLiteral("Project1.log")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("Scrivlet 8.2\r\nDOCUMENTATION GENERATION COMPLETE\r\n"
                  "Documentation generation took 3 seconds.\r\n");
        log.close();

        open(*m_form);
        QWidget *window = findForm(name);
        // The data tag becomes the screenshot name, for example "picker, load" becomes picker-load
        // and "run log viewer" becomes run-log-viewer.
        checkWindow(window, QString::fromUtf8(QTest::currentDataTag())
                                .replace(QStringLiteral(", "), QStringLiteral("-"))
                                .replace(QLatin1Char(' '), QLatin1Char('-')));
        // Each stays above the main window, which a click would otherwise raise over it.
        QCOMPARE(window->windowHandle()->transientParent(), m_form->windowHandle());
        // The window is closed so the next row starts with only the main window open.
        window->close();
    }

    void messageBoxShowsItsWholeTitle()
    {
        const QString title = QStringLiteral("Scrivlet Configurator");
        int width = 0;
        // show blocks in the box's own event loop, so a zero timer runs inside that loop, measures
        // the box and clicks OK to let show return.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            width = box->width();
            QVERIFY(saveScreenshot(box, QStringLiteral("message-box")));
            box->button(QMessageBox::Ok)->click();
        });
        QtMessageBoxes().show(QStringLiteral("The Logfile could not be found"), title,
                              MessageIcon::Critical, MessageButtons::Ok);
        // The title must fit with about four line heights to spare for icon and buttons; a 150 px
        // title with 16 px lines needs a box at least 214 px wide.
        const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY2(width >= metrics.horizontalAdvance(title) + 4 * metrics.height(),
                 qPrintable(QString::number(width)));
    }
};

// QTEST_MAIN creates a QApplication, which shown widgets need.
QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
