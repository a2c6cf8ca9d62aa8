// Under the Windows platform itself, not offscreen: every window of the
// program draws its text in the face Windows gives its own dialogs.

#include "databases/FormAddDatabase.h"
#include "platform/DesktopFont.h"
#include "ui/help/frmAbout.h"
#include "ui/main/Form1.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>

#include <windows.h>

class TestWindowFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The desktop font is applied once, before any window of the test is built.
    void initTestCase() { useDesktopFont(); }

    void everyWindowTakesTheDialogFace()
    {
        // The face the system's own font mapper picks for its dialog font.
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        // cbSize must be set before the call, or SystemParametersInfoW does not fill the
        // structure.
        QVERIFY(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
        // The font is selected into a memory context so GetTextFaceW reports the face the mapper
        // actually chose, not the name that was asked for; the context and font are then released.
        HFONT font = ::CreateFontIndirectW(&metrics.lfMessageFont);
        HDC context = ::CreateCompatibleDC(nullptr);
        ::SelectObject(context, font);
        // The buffer is zero-filled, so it reads as an empty name if GetTextFaceW writes nothing.
        wchar_t name[LF_FACESIZE] = {};
        ::GetTextFaceW(context, LF_FACESIZE, name);
        ::DeleteDC(context);
        ::DeleteObject(font);
        const QString dialogFace = QString::fromWCharArray(name);

        Form1 window;
        window.show();
        // The main window, the add-database dialog and the about form are all opened before the
        // widgets are walked.
        FormAddDatabase::showDialog();
        frmAbout::showForm();
        QStringList faces;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // Hidden top-level widgets are skipped; only windows on screen count.
            if (!top->isVisible())
                continue;
            QList<QWidget *> widgets = top->findChildren<QWidget *>();
            // The top-level widget is checked along with its children.
            widgets.prepend(top);
            for (const QWidget *widget : widgets) {
                // QFontInfo gives the family that was resolved for the widget's font, which can
                // differ from the requested family.
                const QString face = QFontInfo(widget->font()).family();
                // Every mismatch is recorded with its window, object name, class and face, so one
                // run lists them all.
                if (face != dialogFace)
                    faces << top->objectName() + QLatin1Char('/') + widget->objectName() +
                                 QLatin1Char(' ') + widget->metaObject()->className() +
                                 QStringLiteral(": ") + face;
            }
        }
        QVERIFY2(faces.isEmpty(), qPrintable(QStringLiteral("Not in %1:\n").arg(dialogFace) +
                                             faces.join(QLatin1Char('\n'))));
        // Everything opened is closed once the check has run.
        for (QWidget *top : QApplication::topLevelWidgets())
            top->close();
    }
};

QTEST_MAIN(TestWindowFonts)
#include "tst_windowfonts.moc"
