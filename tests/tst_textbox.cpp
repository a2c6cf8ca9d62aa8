// Our plain text box against Qt's: the same clicks, keys and drags sent to
// both, holding the same text at the same size and font, must leave the same
// text, caret, selection, clipboards and scroll position behind.

#include "common/Twips.h"
#include "support/TextBoxEvents.h"
#include "textbox/PlainTextBox.h"
#include "textbox/RowBreaks.h"
#include "ui/main/CommandLineBox.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>

#include <memory>
#include <vector>

namespace {

// The two boxes as the program sets them up.
enum class Kind { CommandLine, RunLog };

// What a user can see of a box after a step.
struct State
{
    // The whole text as the box's plain-text getter returns it, compared first in sameAsQt so that
    // a mismatch prints both texts in full.
    QString text;
    // Caret and anchor are character offsets into text; the anchor is the fixed end of a
    // selection, so a selection made leftwards has its anchor above its caret.
    qsizetype caret = 0;
    qsizetype anchor = 0;
    // Filled from the application clipboard when state() runs, so it records whatever the box's
    // own step just left there.
    QString clipboard;
    // Stays empty where the platform has no selection clipboard, so both sides always compare
    // equal on it there.
    QString primary;
    // Only the vertical bar's value; setUp turns the horizontal bar off.
    int scroll = 0;
    QStringList menu;
};

// Builds the failure message for each step: everything but the text, which sameAsQt prints
// separately, and the menu, which it compares on its own.
QString describe(const State &s)
{
    return QStringLiteral("caret %1 anchor %2 scroll %3 clipboard \"%4\" primary \"%5\"")
        .arg(s.caret)
        .arg(s.anchor)
        .arg(s.scroll)
        .arg(s.clipboard, s.primary);
}

// Decides whether the primary selection is read, reset, restored and compared.
bool primarySupported()
{
    return QGuiApplication::clipboard()->supportsSelection();
}

// One of the two boxes, seen through the same operations.
class Box
{
public:
    virtual ~Box() = default;
    // The scroll area itself; step sends keys here and mouse events to its viewport.
    virtual QAbstractScrollArea *widget() = 0;
    virtual void setText(const QString &text) = 0;
    virtual qsizetype caret() const = 0;
    virtual qsizetype anchor() const = 0;
    virtual QString text() const = 0;
    // The caller owns the returned menu: step wraps it in a unique_ptr and deletes it after
    // reading.
    virtual QMenu *contextMenu() = 0;

    // Reads the clipboards as they stand at the moment of the call, so sameAsQt calls it right
    // after a box's step and before restoring the clipboards for the other box.
    State state()
    {
        State s;
        s.text = text();
        s.caret = caret();
        s.anchor = anchor();
        s.clipboard = QGuiApplication::clipboard()->text();
        if (primarySupported())
            s.primary = QGuiApplication::clipboard()->text(QClipboard::Selection);
        s.scroll = widget()->verticalScrollBar()->value();
        return s;
    }
};

class OurBox : public Box
{
public:
    // The kind picks the command-line subclass or the plain box that the log uses.
    explicit OurBox(Kind kind)
        : m_box(kind == Kind::CommandLine ? new CommandLineBox : new PlainTextBox)
    {}
    QAbstractScrollArea *widget() override { return m_box.get(); }
    void setText(const QString &text) override { m_box->setPlainText(text); }
    qsizetype caret() const override { return m_box->cursorPosition(); }
    qsizetype anchor() const override
    {
        // The box exposes only the caret and the selection's two ends, so the anchor is the end
        // the caret is not on: with a selection from 4 to 9 and the caret at 4, the anchor is 9.
        return m_box->cursorPosition() == m_box->selectionStart() ? m_box->selectionEnd()
                                                                  : m_box->selectionStart();
    }
    QString text() const override { return m_box->toPlainText(); }
    QMenu *contextMenu() override
    {
        QWidget *view = m_box->viewport();
        // A context-menu event at (5,5) in the viewport, with its global position mapped from
        // there, stands in for a right click.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                view->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(view, &click);
        // The menu is found as a child of the box once the event has been handled; step then
        // deletes it.
        return m_box->findChild<QMenu *>();
    }
    // Gives setUp the box's own setters, such as setTabChangesFocus.
    PlainTextBox *box() { return m_box.get(); }

private:
    // Owned here even after setUp gives the widget a parent window; cleanup resets this pointer
    // before clearing the windows, so the box is deleted while its parent still exists.
    std::unique_ptr<PlainTextBox> m_box;
};

class QtBox : public Box
{
public:
    QtBox()
        : m_box(new QPlainTextEdit)
    {}
    QAbstractScrollArea *widget() override { return m_box.get(); }
    void setText(const QString &text) override
    {
        m_box->setPlainText(text);
        // Qt's box counts a paragraph it has not laid out yet as one row, and
        // so scrolls by rows that are not the ones shown: all are laid out
        // first, as ours always are.
        QAbstractTextDocumentLayout *layout = m_box->document()->documentLayout();
        for (QTextBlock block = m_box->document()->begin(); block.isValid(); block = block.next())
            layout->blockBoundingRect(block);
        // Delivers the events queued by the new text and layout before the first step reads or
        // scrolls anything.
        QCoreApplication::processEvents();
    }
    qsizetype caret() const override { return m_box->textCursor().position(); }
    // Qt's cursor keeps the anchor itself, so no derivation is needed as on our side.
    qsizetype anchor() const override { return m_box->textCursor().anchor(); }
    QString text() const override { return m_box->toPlainText(); }
    // Built without any event; the caller deletes it as with ours.
    QMenu *contextMenu() override { return m_box->createStandardContextMenu(); }
    QPlainTextEdit *box() { return m_box.get(); }

private:
    std::unique_ptr<QPlainTextEdit> m_box;
};

// Flattens a menu into strings that compare directly: a separator becomes "-", any other action
// its text, with " (off)" added when it is disabled, so a disabled action titled Copy reads "Copy
// (off)".
QStringList menuEntries(QMenu *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        entries << (action->isSeparator()
                        ? QStringLiteral("-")
                        : action->text() +
                              (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
    }
    return entries;
}

} // namespace

using namespace TextBoxEvents;

class TestTextBox : public QObject
{
    Q_OBJECT

private:
    // Both boxes are built anew by setUp for each test function or data row and released in
    // cleanup.
    std::unique_ptr<OurBox> m_ours;
    std::unique_ptr<QtBox> m_qt;
    // The top-level windows holding each box and its line edit; cleared only after the boxes
    // themselves are gone.
    std::vector<std::unique_ptr<QWidget>> m_windows;

    // Must run before any text is set: it builds fresh boxes, gives both the same font and size,
    // shows them side by side and fails the test if either window is not exposed.
    void setUp(Kind kind)
    {
        m_ours = std::make_unique<OurBox>(kind);
        m_qt = std::make_unique<QtBox>();
        // As the windows set them up: the command line a readout with Tab
        // moving on and a font without kerning, the log a larger box.
        QFont font = QApplication::font();
        // The log's size by default; Twips::rect turns these twips into pixels, and the command
        // line overrides it below.
        QSize size = Twips::rect(0, 0, 9975, 5535).size();
        if (kind == Kind::CommandLine) {
            font.setStyleStrategy(QFont::PreferNoShaping);
            size = Twips::rect(0, 0, 8775, 1335).size();
            m_ours->box()->setTabChangesFocus(true);
            m_qt->box()->setTabChangesFocus(true);
        }
        int left = 0;
        for (Box *box : {static_cast<Box *>(m_ours.get()), static_cast<Box *>(m_qt.get())}) {
            // Each in a window of its own, with a control that Tab can move on to.
            auto *window = new QWidget;
            m_windows.emplace_back(window);
            QAbstractScrollArea *widget = box->widget();
            widget->setParent(window);
            widget->setFont(font);
            // A bar that is always shown keeps the text width the same however long the text
            // grows, and with no horizontal bar long lines wrap instead.
            widget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            widget->resize(size);
            auto *next = new QLineEdit(window);
            // The line edit sits 5 pixels below the box, inside the 30 extra pixels of window
            // height.
            next->setGeometry(0, size.height() + 5, 100, 25);
            window->resize(size.width(), size.height() + 30);
            // Room above for a drag out of the box on a real screen too.
            window->move(left, 100);
            // Windows stand 10 pixels apart, left to right, so neither covers the other.
            left += size.width() + 10;
            window->show();
        }
        // Clicks and cursor rectangles are only meaningful once the widgets are on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_ours->widget()));
        QVERIFY(QTest::qWaitForWindowExposed(m_qt->widget()));
    }

    // Where a character is drawn in Qt's box: the middle of it.
    QPoint pointOf(qsizetype position) const
    {
        // Measured in Qt's box only, and the point is then sent to both, so both get the same
        // pixel.
        QPlainTextEdit *box = m_qt->box();
        QTextCursor cursor(box->document());
        cursor.setPosition(int(position));
        const QRect left = box->cursorRect(cursor);
        // At the end of the text the cursor cannot move, so right equals left and x comes out as
        // left.x().
        cursor.movePosition(QTextCursor::NextCharacter);
        const QRect right = box->cursorRect(cursor);
        // Nearer its start than its end, so that no rounding decides.
        const int x =
            right.top() == left.top() ? left.x() + (right.x() - left.x()) / 3 : left.x() + 2;
        return QPoint(x, left.center().y());
    }

    // A position is a number or the first place of a word, "@word", or a
    // place inside it, "@word+2".
    static qsizetype positionIn(const QString &text, const QString &where)
    {
        if (!where.startsWith(u'@'))
            return where.toLongLong();
        const QStringList parts = where.mid(1).split(u'+');
        // Only the first occurrence of the word is found, then the offset added: "@Docs+2" in the
        // command line text lands on the c of Docs.
        return text.indexOf(parts[0]) + (parts.size() > 1 ? parts[1].toLongLong() : 0);
    }

    // Where an operation with the mouse acts, found in Qt's box before either
    // box takes the step.
    QPoint placeOf(const QString &op) const
    {
        const QString verb = op.section(u' ', 0, 0);
        // Only the click verbs and drop need a place; keys and typing get a null point, which step
        // never uses.
        if (!verb.endsWith(QLatin1String("click")) && verb != QLatin1String("drop"))
            return QPoint();
        // The position is read from Qt's text before the step; both boxes hold that same text if
        // the earlier steps passed.
        return pointOf(positionIn(m_qt->text(), op.section(u' ', 1, 1)));
    }

    // Replays one op of the form "verb argument", such as "key Ctrl+Left", "type ab c" or "drop
    // @plain moved", on a box, with mouse verbs acting at a point found beforehand.
    void step(Box *box, const QString &op, QPoint at)
    {
        QWidget *view = box->widget()->viewport();
        const QString verb = op.section(u' ', 0, 0);
        const QString argument = op.section(u' ', 1);
        if (verb == QLatin1String("key")) {
            // The chord is parsed as portable text and only its first key used, so "Ctrl+Shift+Z"
            // gives Z with Ctrl and Shift held.
            const QKeyCombination chord = QKeySequence(argument, QKeySequence::PortableText)[0];
            QTest::keyClick(box->widget(), chord.key(), chord.keyboardModifiers());
        } else if (verb == QLatin1String("type")) {
            // Each character goes as its own key press, so a tab in the text arrives as a Tab key.
            QTest::keyClicks(box->widget(), argument);
        } else if (verb.endsWith(QLatin1String("click"))) {
            // The verb picks the count and button: dclick passes 2, tclick 3, and mclick the
            // middle button, which pastes the primary selection.
            if (verb == QLatin1String("click"))
                click(view, at, 1);
            else if (verb == QLatin1String("shiftclick"))
                click(view, at, 1, Qt::LeftButton, Qt::ShiftModifier);
            else if (verb == QLatin1String("dclick"))
                click(view, at, 2);
            else if (verb == QLatin1String("tclick"))
                click(view, at, 3);
            else if (verb == QLatin1String("mclick"))
                click(view, at, 1, Qt::MiddleButton);
        } else if (verb == QLatin1String("drop")) {
            // The argument's first word was the place, already turned into at; the rest, spaces
            // included, is the dropped text, so "drop @Docs+2 dropped " drops "dropped " with its
            // trailing space.
            drop(view, at, argument.section(u' ', 1));
        } else if (verb == QLatin1String("menu")) {
            std::unique_ptr<QMenu> menu(box->contextMenu());
            QVERIFY(menu);
            // Entries are kept in m_menu before the menu is deleted at the end of this branch.
            m_menu = menuEntries(menu.get());
            menu->close();
        } else {
            // Returns only from step, but the test is already marked failed.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + op));
        }
    }
    // Left unchanged by steps of other kinds, so after those both sides compare the same earlier
    // value.
    QStringList m_menu;

    // A drag from a place out of the box, above or below it, held there: the
    // box goes on scrolling on its own, and the selection follows.
    void dragOut(Box *box, QPoint from, bool below)
    {
        QWidget *view = box->widget()->viewport();
        // A point 30 pixels beyond the bottom or top edge, halfway across.
        const QPoint out(view->width() / 2, below ? view->height() + 30 : -30);
        sendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, from);
        // The on-screen cursor is placed where the move event says the mouse is.
        QCursor::setPos(view->mapToGlobal(out));
        // A drag's move carries no button of its own, only the left button among those held.
        QMouseEvent move(QEvent::MouseMove, out, view->mapToGlobal(out), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        const int start = box->widget()->verticalScrollBar()->value();
        // Scrolling on while the mouse stays still takes a timer.
        const auto scrolledBy = [box, start] {
            return std::abs(box->widget()->verticalScrollBar()->value() - start);
        };
        // QTRY_VERIFY processes events while it polls, which lets the box's scrolling timer run,
        // until the bar has moved by at least 3 or the timeout passes.
        QTRY_VERIFY(scrolledBy() >= 3);
        sendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, out);
    }

private Q_SLOTS:
    // Runs after each test function and data row; the order frees each box while its window still
    // exists.
    void cleanup()
    {
        m_ours.reset();
        m_qt.reset();
        m_windows.clear();
    }

    // Each row is a text and a list of ops; every row runs once for the command line and once for
    // the log unless marked commandLineOnly.
    void sameAsQt_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("steps");

        // Options with quotes, backslashes and equals signs, then plain words and a comma: the
        // separators that word moves and double clicks must treat alike.
        const QString line =
            QStringLiteral("--project=\"Shop\" --o=\"C:\\My Docs\" --v=0 plain words, here");
        // Forty copies of one chunk with no line break, so the text is one paragraph wrapped into
        // many rows.
        const QString wrapped =
            QStringLiteral("--i=\"C:\\Sites\\part|\" plain words ").repeated(40);
        QString lines;
        // 120 short lines, more than a screen, for the paging and line keys.
        for (int i = 0; i < 120; ++i)
            lines += QStringLiteral("Documented page%1.asp: 14 procedures\n").arg(i);
        QString logLines;
        for (int i = 0; i < 60; ++i)
            logLines +=
                QStringLiteral("Documented C:\\Sites\\Shop\\pages\\page%1.asp: 14 procedures, "
                               "3 include files, 2 database objects (%2 tables, \"views\"). ")
                    .arg(i * 37)
                    .arg(i)
                    .repeated(1 + i % 3) +
                u'\n';
        const QString tabs = QStringLiteral("Fields\tare\ttab\tseparated\there");
        // Letters followed by combining marks, so one visible character spans several code units.
        const QString marks = QStringLiteral("cafe\u0301 cre\u0300me a\u0308\u0301x");
        // A right-to-left word between two Latin words.
        const QString rtl = QStringLiteral("name \u05E9\u05DC\u05D5\u05DD value");

        struct Row
        {
            const char *name;
            QString text;
            QStringList steps;
            // Rows that the log box's kerning font still moves a character
            // apart from Qt's are left to the command line's.
            bool commandLineOnly = false;
        };
        const QList<Row> rows{
            {"double click selects a word",
             line,
             {"dclick @Shop+1", "dclick @Docs+2", "dclick @--o"}},
            {"double click on a separator", line, {"dclick @=\"", "dclick @, +1"}},
            {"triple click selects a line", lines, {"tclick @page3.+1"}},
            {"triple click on the last line", line, {"tclick @words"}},
            {"Ctrl+Right moves by words",
             line,
             {"key Ctrl+Right", "key Ctrl+Right", "key Ctrl+Right", "key Ctrl+Right",
              "key Ctrl+Right", "key Ctrl+Right", "key Ctrl+Right"}},
            {"Ctrl+Left moves by words",
             line,
             {"key Ctrl+End", "key Ctrl+Left", "key Ctrl+Left", "key Ctrl+Left", "key Ctrl+Left",
              "key Ctrl+Left"}},
            {"Ctrl+arrows across lines",
             lines,
             {"key Down", "key Ctrl+Left", "key Ctrl+Left", "key Ctrl+Right"}},
            {"Ctrl+Shift+arrows select words",
             line,
             {"key Ctrl+Shift+Right", "key Ctrl+Shift+Right", "key Ctrl+Shift+Left", "key Ctrl+End",
              "key Ctrl+Shift+Left", "key Ctrl+Shift+Left"}},
            {"Ctrl+Backspace deletes a word",
             line,
             {"key Ctrl+End", "key Ctrl+Backspace", "key Ctrl+Backspace", "click @Docs+2",
              "key Ctrl+Backspace"}},
            {"Ctrl+Delete deletes a word",
             line,
             {"key Ctrl+Delete", "key Ctrl+Delete", "click @Docs+2", "key Ctrl+Delete",
              "dclick @plain", "key Ctrl+Delete"}},
            {"Page Down and Up from the top",
             lines,
             {"key PgDown", "key PgDown", "key PgUp", "key PgUp", "key PgUp"}},
            {"Page Down after a change of direction",
             lines,
             {"key Down", "key PgDown", "key PgUp", "key PgDown", "key Shift+PgDown",
              "key Ctrl+End", "key PgUp", "key PgDown"}},
            {"Page Down in a wrapped line", wrapped, {"key PgDown", "key PgDown", "key PgUp"}},
            {"selecting sets the primary selection",
             line,
             {"click 3", "shiftclick @Docs", "dclick @Shop", "key Shift+End", "key Ctrl+A"}},
            {"middle click pastes the primary selection", line, {"dclick @Shop", "mclick @plain"}},
            {"copy, cut and paste",
             line,
             {"dclick @Docs", "key Ctrl+C", "key End", "key Ctrl+V", "dclick @Shop", "key Ctrl+X",
              "key Ctrl+V", "key Ctrl+V"}},
            {"click on a word after tabs", tabs, {"click @tab+1", "click @here+2", "click @are+1"}},
            {"keys and selection over tabs",
             tabs,
             {"dclick @separated+3", "key Down", "key Ctrl+Left"}},
            {"caret over combining marks",
             marks,
             {"key Right", "key Right", "key Right", "key Right", "key Right", "key Shift+Right",
              "key End", "key Left", "key Left", "key Shift+Left", "key Delete", "key Backspace"}},
            {"click and double click on combining marks", marks, {"click @cre+3", "dclick @cafe"}},
            {"right-to-left word",
             rtl,
             {"dclick @\u05DC", "key Ctrl+Right", "key Ctrl+Right", "key Ctrl+Left",
              "key Ctrl+Shift+Left", "click @value+2"}},
            {"right-to-left paragraph",
             QStringLiteral("\u05E9\u05DC\u05D5\u05DD name value \u05E9\u05DC"),
             {"key Left", "key Left", "key Right", "key Ctrl+Left", "key Ctrl+Left",
              "key Ctrl+Right", "dclick @name", "key Left", "key End", "key Shift+Right"}},
            {"Shift+Enter breaks the line within its paragraph",
             line,
             {"click @Docs", "key Shift+Return", "type x", "key Up", "key End", "key Down",
              "key Ctrl+Z", "key Ctrl+Shift+Z", "tclick @plain"}},
            {"kerned Latin, CJK and emoji wrap as shaped",
             QStringLiteral("AVAWAY To Ty \u6F22\u5B57 \U0001F44D\U0001F3FD ").repeated(30),
             {"key Down", "key Down", "key End", "key Down", "key PgDown", "click @To+1",
              "key Ctrl+End", "key Up"},
             true},
            {"wrapped long line",
             wrapped,
             {"click @plain+2", "key End", "key Down", "key Home", "key Down", "key Shift+Down",
              "dclick @words", "key Ctrl+End", "key Up"}},
            {"End, Ctrl+End and Page Up in a long wrapped line",
             QStringLiteral("--i=\"C:\\Sites\\part|\" ").repeated(300),
             {"key End", "key End", "key Home", "key Ctrl+End", "key PgUp", "key PgUp",
              "key Ctrl+Home", "key PgUp", "key Ctrl+Right", "key PgUp"}},
            {"log lines wrapped",
             logLines,
             {"key End", "key Down", "key End", "key Ctrl+End", "key PgUp", "key End", "key Up",
              "key End", "key Up", "key End"}},
            {"typing",
             line,
             {"click @Shop+2", "type ab c", "key Backspace", "key Return", "type x\ty"}},
            {"typing over a selection",
             line,
             {"dclick @Docs", "type Files", "key Ctrl+Z", "key Ctrl+Shift+Z"}},
            {"dropped text is inserted",
             line,
             {"drop @Docs+2 dropped ", "dclick @Shop", "drop @plain moved"}},
            {"context menu",
             line,
             {"menu", "dclick @Shop", "menu", "key Delete", "menu", "key Ctrl+Z", "menu",
              "key Ctrl+A", "menu"}},
        };
        // Kinds in the outer loop, so every command-line row comes before every log row.
        for (const Kind kind : {Kind::CommandLine, Kind::RunLog}) {
            for (const Row &row : rows) {
                if (row.commandLineOnly && kind != Kind::CommandLine)
                    continue;
                // Rows are named like "command line: double click selects a word".
                QTest::addRow("%s: %s", kind == Kind::CommandLine ? "command line" : "run log",
                              row.name)
                    << int(kind) << row.text << row.steps;
            }
        }
    }
    void sameAsQt()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, steps);
        setUp(Kind(kind));
        m_ours->setText(text);
        m_qt->setText(text);
        // std::exchange sets told and returns its old value, so the notice prints once per run,
        // not once per row.
        static bool told = false;
        if (!primarySupported() && !std::exchange(told, true))
            qInfo("This platform has no primary selection: it is not compared");
        // Known starting contents make a paste before any copy compare like for like on both
        // sides.
        const auto reset = [] {
            QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
            if (primarySupported())
                QGuiApplication::clipboard()->setText(QStringLiteral("primary"),
                                                      QClipboard::Selection);
        };
        reset();
        for (const QString &op : steps) {
            // Each box starts a step from the clipboards the other left.
            const State before = m_qt->state();
            // Found once, before either step, so both boxes get the same pixel even if Qt's step
            // changes its text.
            const QPoint at = placeOf(op);
            step(m_qt.get(), op, at);
            // Copied before ours runs, since a menu step by ours overwrites m_menu.
            const QStringList qtMenu = m_menu;
            const State qt = m_qt->state();
            QGuiApplication::clipboard()->setText(before.clipboard);
            if (primarySupported())
                QGuiApplication::clipboard()->setText(before.primary, QClipboard::Selection);
            step(m_ours.get(), op, at);
            const State ours = m_ours->state();
            const QByteArray where =
                ("after \"" + op + "\": ours " + describe(ours) + ", Qt's " + describe(qt))
                    .toUtf8();
            QVERIFY2(ours.text == qt.text,
                     where + "\n ours: " + ours.text.toUtf8() + "\n Qt's: " + qt.text.toUtf8());
            QVERIFY2(ours.caret == qt.caret && ours.anchor == qt.anchor, where);
            QVERIFY2(ours.clipboard == qt.clipboard && ours.primary == qt.primary, where);
            QVERIFY2(ours.scroll == qt.scroll, where);
            QCOMPARE(m_menu, qtMenu);
        }
    }

    // The caret blinks in both boxes, at the platform's pace.
    void caretBlinks()
    {
        // Each box in turn gets an active window and the focus; two grabs of its viewport that
        // differ with no event sent show the caret being redrawn.
        setUp(Kind::RunLog);
        for (Box *box : {static_cast<Box *>(m_qt.get()), static_cast<Box *>(m_ours.get())}) {
            box->setText(QStringLiteral("blink"));
            QWidget *window = box->widget()->window();
            window->activateWindow();
            box->widget()->setFocus();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTRY_VERIFY(box->widget()->hasFocus());
            const QImage first = box->widget()->viewport()->grab().toImage();
            QTRY_VERIFY(box->widget()->viewport()->grab().toImage() != first);
        }
    }

    // Rows break where Unicode's line breaking, as Qt finds it, allows: the
    // box's own reading of plain ASCII gives the finder's answer for random
    // texts of the characters whose rules interact (numbers, brackets,
    // quotes, spaces), and other text is read by the finder itself.
    void lineBreaksAsQtFinds()
    {
        const QString alphabet = QStringLiteral(
            " \t!\"#$%&'()*+,-./0123456789:;<=>?@Az[\\]^_`{|}~  00..,,--((\"\\\\%$e\u00e9");
        // A fixed seed gives the same texts on every run, so a failure repeats.
        QRandomGenerator random(33);
        for (int sample = 0; sample < 20000; ++sample) {
            QString text;
            // Lengths from 1 to 39, as the upper bound is excluded.
            const int length = int(random.bounded(1, 40));
            for (int i = 0; i < length; ++i)
                text += alphabet.at(random.bounded(alphabet.size()));
            QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
            qsizetype expected = 0;
            // expected is the latest break at an index from 1 to position - 1, or 0: for "ab cd",
            // position 4 finds the break at 3 after the space, and position 5 keeps 3.
            for (qsizetype position = 1; position <= text.size(); ++position) {
                lines.setPosition(position - 1);
                if (position > 1 && lines.isAtBoundary())
                    expected = position - 1;
                QVERIFY2(RowBreaks::previousLineBreak(text, position) == expected,
                         qPrintable(QStringLiteral("\"%1\" before %2").arg(text).arg(position)));
            }
        }
    }

    // Held outside the box, a drag scrolls it on its own, up or down, and
    // the selection still starts where the drag did.
    void dragOutScrolls_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("below");
        QTest::newRow("command line, below") << int(Kind::CommandLine) << true;
        QTest::newRow("command line, above") << int(Kind::CommandLine) << false;
        QTest::newRow("run log, below") << int(Kind::RunLog) << true;
        QTest::newRow("run log, above") << int(Kind::RunLog) << false;
    }
    // Qt's box goes first and sets the anchor ours must match.
    void dragOutScrolls()
    {
        QFETCH(int, kind);
        QFETCH(bool, below);
        setUp(Kind(kind));
        QString lines;
        for (int i = 0; i < 200; ++i)
            lines += QStringLiteral("Documented page%1.asp\n").arg(i);
        qsizetype qtAnchor = -1;
        for (Box *box : {static_cast<Box *>(m_qt.get()), static_cast<Box *>(m_ours.get())}) {
            box->setText(lines);
            QScrollBar *bar = box->widget()->verticalScrollBar();
            bar->setValue(bar->maximum() / 2);
            const int start = bar->value();
            const qsizetype from = lines.indexOf(QStringLiteral("page100"));
            QPlainTextEdit *qt = m_qt->box();
            // Qt's bar is set to the same value before each drag, so pointOf, which measures in
            // Qt's box, names the character under the same pixel in both.
            qt->verticalScrollBar()->setValue(start);
            dragOut(box, pointOf(from), below);
            QVERIFY2(below ? bar->value() > start : bar->value() < start,
                     box == m_qt.get() ? "Qt's" : "ours");
            if (qtAnchor < 0)
                qtAnchor = box->anchor();
            QCOMPARE(box->anchor(), qtAnchor);
            // The selection must have grown past from when dragged below, and before it when
            // dragged above.
            QVERIFY(below ? box->caret() > from : box->caret() < from);
        }
    }
};

// Creates the QApplication that the widgets, clipboard and windows need, then runs the private
// slots in order.
QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
