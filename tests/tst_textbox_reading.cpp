// What a screen reader reads of the text box, against Qt's plain text box set
// up alike: the rows as drawn and the sentences at every offset of long,
// wrapped texts, and the selection as keys and the mouse make it.

#include "common/Globals.h"
#include "run/frmViewLog.h"
#include "support/FakePlatform.h"
#include "support/StandardText.h"
#include "support/TextBoxEvents.h"
#include "textbox/PlainTextBox.h"
#include "textbox/RowLayout.h"
#include "textbox/SentenceBoundaries.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/Form1.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>

namespace {

enum class Window { CommandLine, RunLog };

// Null when the object has no accessible interface or that interface has no text interface.
QAccessibleTextInterface *textOf(QObject *box)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    return iface ? iface->textInterface() : nullptr;
}

// `which` picks the question: 0 asks for the piece before the offset, 1 the piece at it, and
// anything else the piece after it.
QString piece(QAccessibleTextInterface *text, int offset, QAccessible::TextBoundaryType type,
              int which)
{
    // Start and end begin at -1, so an empty answer that leaves them unset is reported as nothing,
    // whatever offsets the box would otherwise give.
    int start = -1;
    int end = -1;
    const QString found = which == 0   ? text->textBeforeOffset(offset, type, &start, &end)
                          : which == 1 ? text->textAtOffset(offset, type, &start, &end)
                                       : text->textAfterOffset(offset, type, &start, &end);
    static const char *const names[] = {"before", "at", "after"};
    // Where there is nothing, Qt's standard answers give varying offsets.
    if (found.isEmpty() && start < 0)
        return QStringLiteral("%1 %2: nothing").arg(QLatin1String(names[which])).arg(offset);
    // Any other answer keeps its range and text, for example `at 5: 0-12 "..."`, so the two boxes'
    // answers compare as plain strings and a failure shows both.
    return QStringLiteral("%1 %2: %3-%4 \"%5\"")
        .arg(QLatin1String(names[which]))
        .arg(offset)
        .arg(start)
        .arg(end)
        .arg(found);
}

// The command line of a project with this many input folders.
QString commandLine(int folders)
{
    QStringList inputs;
    // Module numbers are padded to four digits, so folder 7 becomes module0007, and the folders
    // are joined with '|' inside one quoted --i value.
    for (int i = 1; i <= folders; ++i)
        inputs << QStringLiteral("C:\\Sites\\Shop\\Modules\\module%1").arg(i, 4, 10, QChar(u'0'));
    return QStringLiteral("\"C:\\Tools\\Scrivlet.exe\" --i=\"%1\" --o=\"C:\\Docs\" "
                          "--project=\"Shop\" --v=1 --e=0 ")
        .arg(inputs.join(u'|'));
}

// Text made of pieces that start, end and continue sentences, with stretches
// far longer than a search's first reach where none ends.
QString sentences(quint32 seed, int pieces)
{
    static const char16_t *const parts[] = {
        u"word",
        u"Word",
        u" ",
        u"  ",
        u". ",
        u"? ",
        u"! ",
        u".\" ",
        u".) ",
        u"etc. ",
        u"U.S.A. ",
        u"3.14",
        u"\n",
        u"e\u0301",
        u"\u00e9t\u00e9",
        u",",
        u"; ",
        u"(",
        u"\u05e9\u05dc\u05d5\u05dd",
        u"\u4e2d\u6587\u3002",
        u"\u2026",
        u"\u00a0",
        u"C:\\Sites\\x",
        u"--i=\"a|b\"",
        u".\n",
        u"\t",
        u"a.b",
        u"Mr. Smith",
    };
    // Long stretches: with places where a search may start, without, and
    // without a letter where one may end.
    static const char16_t *const stretches[] = {u"folder\\sub ", u"\u00e9t\u00e9 ", u"12 "};
    // A fixed seed gives the same text on every run, so a failing seed can be rerun.
    QRandomGenerator random(seed);
    QString text;
    for (int i = 0; i < pieces; ++i) {
        // Each piece has a chance of 2 in `pieces` of bringing a stretch first, so with 1500
        // pieces a text holds about two stretches.
        if (random.bounded(pieces / 2) == 0) {
            const QString stretch =
                QString::fromUtf16(stretches[random.bounded(int(std::size(stretches)))]);
            // The stretch is repeated to between 9000 and 11999 characters, rounded down to whole
            // repeats. For "12 " (3 characters) and a draw of 0, that is 3000 repeats, or 9000
            // characters.
            text += stretch.repeated((9000 + int(random.bounded(3000))) / int(stretch.size()));
        }
        text += QString::fromUtf16(parts[random.bounded(int(std::size(parts)))]);
    }
    return text;
}

// What a screen reader reads of the caret and the selection.
QString caretAndSelection(QAccessibleTextInterface *text)
{
    // With no selection, start and end stay 0, so the text reads `0-0 "" selected`.
    int start = 0;
    int end = 0;
    if (text->selectionCount() > 0)
        text->selection(0, &start, &end);
    return QStringLiteral("caret %1, %2-%3 \"%4\" selected")
        .arg(text->cursorPosition())
        .arg(start)
        .arg(end)
        .arg(text->text(start, end));
}

// What it reads anew each time it is told that either moved; Qt's box tells
// of some changes in another order, twice, or where nothing changed, which
// changes nothing that is read.
QStringList &announcements()
{
    // This list is shared between `listen` and the test. The test seeds it before each step and
    // takes the seed off afterwards.
    static QStringList heard;
    return heard;
}

void listen(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::TextCaretMoved &&
        event->type() != QAccessible::TextSelectionChanged)
        return;
    const QString heard = caretAndSelection(textOf(event->object()));
    if (announcements().constLast() != heard)
        announcements() << heard;
}

// Switches accessibility on, as a screen reader's arrival does, and hands
// every event to `handler`; false where the platform has no accessibility.
bool startListening(QAccessible::UpdateHandler handler)
{
    // The platform integration may have no accessibility at all. In that case the caller skips the
    // test instead of failing.
    QPlatformAccessibility *platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform)
        return false;
    // Activating accessibility makes Qt send accessibility events to the installed handler.
    platform->setActive(true);
    QAccessible::installUpdateHandler(handler);
    return true;
}

// Reached only through the scope guards, which are made after `startListening` returned true, so
// accessibility exists here.
void stopListening()
{
    QAccessible::installUpdateHandler(nullptr);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
}

} // namespace

class TestTextBoxReading : public QObject
{
    Q_OBJECT

private:
    // A temporary folder used as the fake platform's program folder, so the windows' files stay
    // out of real folders.
    QTemporaryDir m_dir;
    // At most one of `m_form` and `m_viewer` is made per test. Both are reset in cleanup, together
    // with `m_qt`.
    std::unique_ptr<Form1> m_form;
    std::unique_ptr<frmViewLog> m_viewer;
    std::unique_ptr<QPlainTextEdit> m_qt;
    // Not owned: it points at a child of whichever window `setUp` made, and setUp sets it again
    // for each test.
    PlainTextBox *m_ours = nullptr;

    // Our box in its window, and Qt's box beside it with the same font,
    // size and text, laid out whole.
    void setUp(Window window, const QString &text)
    {
        if (window == Window::CommandLine) {
            m_form = std::make_unique<Form1>();
            m_form->show();
            m_ours = m_form->txtCommandLineOptions;
        } else {
            m_viewer = std::make_unique<frmViewLog>();
            m_viewer->show();
            m_ours = m_viewer->txtLogFileContent;
        }
        m_ours->setPlainText(text);
        m_qt = std::make_unique<QPlainTextEdit>();
        m_qt->setFont(m_ours->font());
        m_qt->setVerticalScrollBarPolicy(m_ours->verticalScrollBarPolicy());
        m_qt->setHorizontalScrollBarPolicy(m_ours->horizontalScrollBarPolicy());
        m_qt->resize(m_ours->size());
        m_qt->show();
        m_qt->setPlainText(text);
        // Asking each block for its bounding rect has the plain text layout lay that block out, so
        // rows below the visible part are wrapped before they are queried.
        QAbstractTextDocumentLayout *layout = m_qt->document()->documentLayout();
        for (QTextBlock block = m_qt->document()->begin(); block.isValid(); block = block.next())
            layout->blockBoundingRect(block);
        QVERIFY(QTest::qWaitForWindowExposed(m_ours));
        QVERIFY(QTest::qWaitForWindowExposed(m_qt.get()));
        // Equal viewport widths are what make the two boxes' rows comparable. A scroll bar shown
        // in only one box would break this.
        QCOMPARE(m_ours->viewport()->width(), m_qt->viewport()->width());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The fake platform is installed once for all tests, then the globals are reset to their
        // defaults.
        FakePlatform::install().programFolder = m_dir.path();
        globals() = Globals();
    }

    void cleanup()
    {
        // The windows are destroyed here, which leaves `m_ours` dangling until the next `setUp`.
        m_qt.reset();
        m_form.reset();
        m_viewer.reset();
    }

    void selectionAsQtAnnounces_data()
    {
        // Steps are separated by ';'. "keys" takes a chord and a count separated by a comma. In
        // the text used, "Scrivlet.exe --project=" fills offsets 0–22 and the quote sits at 23, so
        // 24–29 spans "Small".
        QTest::addColumn<QString>("steps");
        QTest::newRow("letters with Shift+Right") << QStringLiteral("at 24;keys Shift+Right,5");
        QTest::newRow("letters with Shift+Left") << QStringLiteral("at 29;keys Shift+Left,5");
        QTest::newRow("word with Ctrl+Shift+Left")
            << QStringLiteral("at 29;keys Ctrl+Shift+Left,1");
        QTest::newRow("word with Ctrl+Shift+Right")
            << QStringLiteral("at 24;keys Ctrl+Shift+Right,1");
        QTest::newRow("to the row's end and start")
            << QStringLiteral("at 24;keys Shift+End,1;keys Shift+Home,1");
        QTest::newRow("wrapped rows with Shift+Down and Shift+End")
            << QStringLiteral("at 24;keys Shift+Down,2;keys Shift+End,1");
        QTest::newRow("all") << QStringLiteral("at 24;keys Ctrl+A,1");
        QTest::newRow("double click") << QStringLiteral("at 20;dclick 26");
        QTest::newRow("click, Shift+click") << QStringLiteral("click 24;shiftclick 29");
        QTest::newRow("through the interface") << QStringLiteral("select 24 29;select 29 24");
    }
    void selectionAsQtAnnounces()
    {
        QFETCH(QString, steps);
        const QString text =
            QStringLiteral("Scrivlet.exe --project=\"Small\" --v=1 end ") + commandLine(20);
        setUp(Window::CommandLine, text);
        if (!startListening(&listen))
            QSKIP("This platform has no accessibility");
        const auto restore = qScopeGuard(&stopListening);
        // The same steps run first on our box, then on Qt's, and each side's readings are kept for
        // comparison.
        QStringList heard[2];
        const QList<QAbstractScrollArea *> boxes{m_ours, m_qt.get()};
        for (int side = 0; side < 2; ++side) {
            QAbstractScrollArea *box = boxes[side];
            box->setFocus();
            for (const QString &step : steps.split(u';')) {
                const QStringList words = step.split(u' ');
                QAccessibleTextInterface *reading = textOf(box);
                // `characterRect` is in screen coordinates, so its centre is mapped into the
                // viewport before clicking there.
                const auto placeOf = [reading, box](int offset) {
                    const QRect rect = reading->characterRect(offset);
                    return box->viewport()->mapFromGlobal(rect.center());
                };
                // The list is seeded with the reading before the step, so `listen` drops events
                // that change nothing.
                announcements() = QStringList{caretAndSelection(reading)};
                if (words[0] == QLatin1String("at")) {
                    reading->setCursorPosition(words[1].toInt());
                } else if (words[0] == QLatin1String("select")) {
                    reading->setSelection(0, words[1].toInt(), words[2].toInt());
                } else if (words[0] == QLatin1String("keys")) {
                    // Only the first chord of the sequence is used, for example Shift+Right.
                    const QKeyCombination chord = QKeySequence(words[1].section(u',', 0, 0))[0];
                    for (int i = words[1].section(u',', 1).toInt(); i > 0; --i)
                        QTest::keyClick(box, chord.key(), chord.keyboardModifiers());
                } else {
                    const Qt::KeyboardModifiers modifiers = words[0] == QLatin1String("shiftclick")
                                                                ? Qt::ShiftModifier
                                                                : Qt::NoModifier;
                    // A double click passes a count of 2. A Shift+click is a single click with the
                    // Shift modifier.
                    TextBoxEvents::click(box->viewport(), placeOf(words[1].toInt()),
                                         words[0] == QLatin1String("dclick") ? 2 : 1,
                                         Qt::LeftButton, modifiers);
                }
                // The seed is removed so only changes the step caused remain, followed by the
                // final state.
                announcements().removeFirst();
                heard[side] << step + QStringLiteral(": ") + announcements().join(u'|') +
                                   QStringLiteral(", then ") + caretAndSelection(reading);
            }
        }
        // Both sides ran the same steps, so the lists match in length and are compared line by
        // line.
        for (qsizetype i = 0; i < heard[0].size(); ++i)
            QVERIFY2(
                heard[0][i] == heard[1][i],
                qPrintable(QStringLiteral("ours: %1\nQt's: %2").arg(heard[0][i], heard[1][i])));
    }

    void selectAllToldAsSelection()
    {
        // Told only of a selection, screen readers say the whole text is
        // selected, where a caret's move would have them read all of it.
        setUp(Window::CommandLine, commandLine(20));
        // Static because the lambda must be captureless to convert to an update handler function
        // pointer.
        static QList<QAccessible::Event> told;
        if (!startListening([](QAccessibleEvent *event) { told << event->type(); }))
            QSKIP("This platform has no accessibility");
        const auto restore = qScopeGuard(&stopListening);
        QList<QAccessible::Event> heard[2];
        const QList<QAbstractScrollArea *> boxes{m_ours, m_qt.get()};
        for (int side = 0; side < 2; ++side) {
            boxes[side]->setFocus();
            // With the caret at 5 and nothing selected, Ctrl+A is a real change of selection.
            textOf(boxes[side])->setCursorPosition(5);
            // Events from placing the caret are cleared, so only those of Ctrl+A are counted.
            told.clear();
            QTest::keyClick(boxes[side], Qt::Key_A, Qt::ControlModifier);
            heard[side] = told;
        }
        // Order and repeats count too, not only which events were sent.
        QCOMPARE(heard[0], heard[1]);
        QVERIFY(heard[0].contains(QAccessible::TextSelectionChanged));
    }

    void rowsAsDrawn_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("text");
        QTest::newRow("command line, 2,000 folders")
            << int(Window::CommandLine) << commandLine(2000);
        QTest::newRow("command line, words, spaces and a word longer than a row")
            << int(Window::CommandLine)
            << QStringLiteral("Scrivlet.exe --p \"My Shop\"   --i   C:\\site\n\n") +
                   QStringLiteral("x").repeated(600) + QStringLiteral(" end  \nlast line");
        // Kerned words still wrap otherwise than in Qt's box (the layout's
        // known difference), so the log's long line is made of paths.
        QTest::newRow("run log")
            << int(Window::RunLog)
            << QStringLiteral("Scrivlet 8.2\nReading C:\\Sites\\Shop\\default.asp\n\n") +
                   QStringLiteral("included: c:\\sites\\shop\\include\\header.inc ").repeated(12) +
                   QStringLiteral("\nDOCUMENTATION GENERATION COMPLETE\n");
    }
    void rowsAsDrawn()
    {
        QFETCH(int, window);
        QFETCH(QString, text);
        setUp(Window(window), text);
        QAccessibleTextInterface *ours = textOf(m_ours);
        QAccessibleTextInterface *qt = textOf(m_qt.get());
        QVERIFY(ours && qt);
        // More rows than lines plus three means rows really wrap, so the comparison covers wrapped
        // rows as well as line breaks.
        QVERIFY(m_ours->rows().rowCount() > text.count(u'\n') + 3);
        // Qt's box asks its cursor for a place before the text's start, and warns.
        static QtMessageHandler passOn = nullptr;
        passOn = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (!message.startsWith(QLatin1String("QTextCursor::setPosition")))
                    passOn(type, context, message);
            });
        const auto restore = qScopeGuard([] { qInstallMessageHandler(passOn); });
        // The offset at the text's end is asked too.
        for (int offset = 0; offset <= text.size(); ++offset) {
            for (int which = 0; which < 3; ++which) {
                const QString got = piece(ours, offset, QAccessible::LineBoundary, which);
                const QString expected = piece(qt, offset, QAccessible::LineBoundary, which);
                // QCOMPARE runs only on a mismatch, where it reports the two differing readings.
                // The plain comparison handles every other offset.
                if (got != expected)
                    QCOMPARE(got, expected);
            }
        }
    }

    void sentencesAsQtFinds_data()
    {
        QTest::addColumn<QString>("text");
        // Every offset of a short text, every so many of a long one.
        QTest::addColumn<int>("stride");
        // A stride of 61 keeps the 2,000-folder text's many offsets in reach, while the random
        // texts are checked at every offset.
        QTest::newRow("command line, 2,000 folders") << commandLine(2000) << 61;
        for (quint32 seed = 1; seed <= 3; ++seed)
            QTest::addRow("sentences, seed %u", seed) << sentences(seed, 1500) << 1;
    }
    void sentencesAsQtFinds()
    {
        QFETCH(QString, text);
        QFETCH(int, stride);
        // Qt's boundaries, from a search of the whole text.
        QList<qsizetype> boundaries;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
        // The first boundary is 0. `toNextBoundary` returns -1 after the last one, which ends the
        // loop.
        for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary())
            boundaries << at;
        for (qsizetype offset = 0; offset <= text.size(); offset += stride) {
            // `upper_bound` finds the first boundary past the offset. The one before it is the
            // boundary at or before the offset; it always exists, because boundary 0 is never past
            // an offset. For boundaries {0, 6, 12} and offset 6, `before` is 6 and `after` is 12.
            const auto next = std::upper_bound(boundaries.cbegin(), boundaries.cend(), offset);
            // Past the last boundary, `after` falls back to the text's length.
            const qsizetype after = next == boundaries.cend() ? text.size() : *next;
            const qsizetype before = *(next - 1);
            if (SentenceBoundaries::atOrBefore(text, offset) != before ||
                SentenceBoundaries::after(text, offset) != after) {
                QCOMPARE(SentenceBoundaries::atOrBefore(text, offset), before);
                QCOMPARE(SentenceBoundaries::after(text, offset), after);
            }
        }
        // And what the box answers, as Qt's standard answers are, here and there.
        PlainTextBox box;
        box.setPlainText(text);
        QAccessibleTextInterface *ours = textOf(&box);
        StandardText standard(text);
        // The box is checked only every 397 strides, so every 397th offset for the random texts.
        for (int offset = 0; offset < text.size(); offset += 397 * stride) {
            for (int which = 0; which < 3; ++which)
                QCOMPARE(piece(ours, offset, QAccessible::SentenceBoundary, which),
                         piece(&standard, offset, QAccessible::SentenceBoundary, which));
        }
    }
};

QTEST_MAIN(TestTextBoxReading)
#include "tst_textbox_reading.moc"
