// Our text box against Qt's, driven at random: seeded sequences of what a
// user does (typing, editing and moving keys, clicks, drags, clipboards, undo,
// drops, resizes, focus changes and the program setting a new text) go to the
// command-line box and to the run log's box, each as the program sets it up,
// and to a QPlainTextEdit set up the same. After every step both must show
// the same text, caret, selection, clipboards, scroll bars, undo and redo, and
// answer a screen reader alike. A difference prints the shortest sequence of
// steps that still shows one.
//
// CI runs a fixed set of seeds; the README tells how to run more.

#include "common/Globals.h"
#include "databases/KeyedTextTable.h"
#include "run/frmViewLog.h"
#include "support/FakePlatform.h"
#include "support/StandardText.h"
#include "support/TextBoxEvents.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/Form1.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace TextBoxEvents;

namespace {

enum class Config { CommandLine, RunLog };

// Pieces of text the steps are made of: scripts that Qt's layout shapes,
// joins, kerns, draws from other fonts or lays out right to left.
struct Piece
{
    const char16_t *text;
    // Known differences, left out of CI's seeds: in a paragraph Qt's layout
    // measures a tab from where the paragraph's earlier rows left off, not
    // from the start of its row, so a row with a tab wraps otherwise; and in
    // a paragraph with right-to-left words, Up, Down and the Page keys keep
    // another column than ours, and a click may land a character apart.
    bool known = false;
};

const Piece Pieces[] = {
    {u"--i=\"C:\\Sites\\part|\""},
    {u"--project=\"Shop\""},
    {u"--o=\"C:\\My Docs\""},
    {u"--v=0"},
    {u"plain"},
    {u"words,"},
    {u"Documented"},
    {u"page12.asp:"},
    {u"(3"},
    {u"tables)."},
    {u"x"},
    {u"a-b"},
    {u" "},
    {u" "},
    {u" "},
    {u"  "},
    {u"\t", true},
    {u"\n"},
    {u"caf\u00e9"},
    {u"na\u00efve"},
    {u"cafe\u0301"},
    {u"a\u0308\u0301x"},
    {u"\u6f22\u5b57"},
    {u"\u30c6\u30b9\u30c8"},
    {u"\U0001F600"},
    {u"\U0001F44D\U0001F3FD"},
    {u"\U0001F468\u200D\U0001F469\u200D\U0001F467"},
    {u"\U0001F1E9\U0001F1EA"},
    {u"AVAWAY To Ty"},
    {u"\u05e9\u05dc\u05d5\u05dd", true},
    {u"\u0645\u0631\u062d\u0628\u0627", true},
};

// What a user does, one step at a time.
struct Step
{
    enum Kind {
        SetText,
        Type,
        Key,
        Click,
        Drag,
        SetClipboard,
        Drop,
        Resize,
        FocusAway,
    };
    Kind kind = Key;
    QString text;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    // Where a click, drop or drag starts; the new size of a resize.
    QPoint at;
    // Where a drag goes, the last point the one it ends at.
    QList<QPoint> path;
    // A drag after a double click extends by words.
    int clicks = 1;
    Qt::MouseButton button = Qt::LeftButton;
    QClipboard::Mode mode = QClipboard::Clipboard;
};

QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c == u'"' || c == u'\\')
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + u'"';
}

QString point(QPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

QString chord(int key, Qt::KeyboardModifiers modifiers)
{
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)))
        .toString(QKeySequence::PortableText);
}

QString describe(const Step &step)
{
    const QString shift = step.modifiers & Qt::ShiftModifier ? QStringLiteral("shift+") : QString();
    switch (step.kind) {
    case Step::SetText:
        return QStringLiteral("set text ") + quoted(step.text);
    case Step::Type:
        return QStringLiteral("type ") + quoted(step.text);
    case Step::Key:
        return QStringLiteral("key ") + chord(step.key, step.modifiers);
    case Step::Click: {
        static const char *const names[] = {"", "click", "double click", "triple click"};
        return shift + (step.button == Qt::MiddleButton ? QStringLiteral("middle ") : QString()) +
               QLatin1String(names[step.clicks]) + u' ' + point(step.at);
    }
    case Step::Drag: {
        QString text = shift +
                       (step.clicks == 2 ? QStringLiteral("double click and drag ")
                                         : QStringLiteral("drag ")) +
                       point(step.at);
        for (const QPoint p : step.path)
            text += QLatin1String(" to ") + point(p);
        return text;
    }
    case Step::SetClipboard:
        return (step.mode == QClipboard::Selection ? QStringLiteral("primary selection ")
                                                   : QStringLiteral("clipboard ")) +
               quoted(step.text);
    case Step::Drop:
        return QStringLiteral("drop ") + quoted(step.text) + QLatin1String(" at ") + point(step.at);
    case Step::Resize:
        return QStringLiteral("resize to %1x%2").arg(step.at.x()).arg(step.at.y());
    case Step::FocusAway:
        return QStringLiteral("focus another control");
    }
    return QString();
}

QString describe(const QList<Step> &steps)
{
    QString text;
    for (qsizetype i = 0; i < steps.size(); ++i)
        text += QStringLiteral("  %1. ").arg(i + 1) + describe(steps[i]) + u'\n';
    return text;
}

bool primarySupported()
{
    return QGuiApplication::clipboard()->supportsSelection();
}

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Whether a screen reader's rows and sentences are compared too.
bool readsRows()
{
    return environmentNumber("SCRIVLET_TEXTBOX_READ_ROWS", 0) != 0;
}

// Random sequences from one seed.
class Generator
{
public:
    Generator(quint32 seed, QSize size, bool allInput)
        : m_random(seed)
        , m_size(size)
        , m_allInput(allInput)
    {}

    QList<Step> sequence(int length)
    {
        QList<Step> steps;
        steps.append(setText());
        while (steps.size() < length)
            steps.append(step());
        return steps;
    }

private:
    int below(int n) { return int(m_random.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }

    const Piece &piece()
    {
        for (;;) {
            const Piece &p = Pieces[below(int(std::size(Pieces)))];
            if (m_allInput || !p.known)
                return p;
        }
    }

    QString words(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i) {
            text += QString::fromUtf16(piece().text);
            if (chance(60))
                text += u' ';
        }
        return text;
    }

    // Short, a few rows, or more than a screen of rows and lines.
    QString someText()
    {
        switch (below(4)) {
        case 0:
            return words(below(4));
        case 1:
            return words(3 + below(12));
        case 2:
            return words(20 + below(80));
        default: {
            QString text;
            for (int lines = 3 + below(30); lines > 0; --lines)
                text += words(below(8)) + u'\n';
            return text;
        }
        }
    }

    Step setText()
    {
        Step step;
        step.kind = Step::SetText;
        step.text = someText();
        return step;
    }

    // Mostly in the box, often near its edges, sometimes beyond them.
    QPoint somewhere()
    {
        const auto along = [this](int length) {
            if (chance(15))
                return chance(50) ? -1 - below(40) : length + below(40);
            return below(std::max(1, length));
        };
        return QPoint(along(m_size.width()), along(m_size.height()));
    }

    Step key()
    {
        static const int keys[] = {
            Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down,      Qt::Key_Home,
            Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Delete,
            Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Insert};
        static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                          Qt::ControlModifier,
                                                          Qt::ControlModifier | Qt::ShiftModifier};
        // Commands with letters, and Tab, which moves the focus.
        static const QKeyCombination commands[] = {
            Qt::ControlModifier | Qt::Key_A,
            Qt::ControlModifier | Qt::Key_C,
            Qt::ControlModifier | Qt::Key_X,
            Qt::ControlModifier | Qt::Key_V,
            Qt::ControlModifier | Qt::Key_Z,
            Qt::ControlModifier | Qt::Key_Y,
            Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z,
            Qt::ControlModifier | Qt::Key_K,
            QKeyCombination(Qt::Key_Tab),
            Qt::ShiftModifier | Qt::Key_Backtab,
        };
        Step step;
        step.kind = Step::Key;
        // Shift+Enter types a line separator, as in Qt's box, but a click
        // or triple click near one may still land elsewhere than in Qt's: a
        // known difference, left out of CI's seeds.
        const auto known = [this](const Step &s) {
            return !m_allInput && s.modifiers == Qt::ShiftModifier &&
                   (s.key == Qt::Key_Return || s.key == Qt::Key_Enter);
        };
        do {
            step.modifiers = Qt::NoModifier;
            if (chance(25)) {
                const QKeyCombination command = commands[below(int(std::size(commands)))];
                step.key = command.key();
                step.modifiers = command.keyboardModifiers();
            } else {
                step.key = keys[below(int(std::size(keys)))];
                step.modifiers = modifiers[below(int(std::size(modifiers)))];
            }
        } while (known(step));
        return step;
    }

    Step step()
    {
        Step step;
        const int roll = below(100);
        if (roll < 30)
            return key();
        if (roll < 45) {
            step.kind = Step::Type;
            // A mark typed on its own joins the character before it.
            step.text = chance(10) ? QStringLiteral("\u0301") : words(1 + below(2));
            step.text.remove(u'\n');
            step.text.remove(u'\t');
            if (step.text.isEmpty())
                step.text = QStringLiteral("x");
            return step;
        }
        if (roll < 65) {
            step.kind = Step::Click;
            step.at = somewhere();
            const int kind = below(10);
            step.clicks = kind < 5 ? 1 : kind < 8 ? 2 : 3;
            if (chance(15))
                step.modifiers = Qt::ShiftModifier;
            if (chance(10)) {
                step.button = Qt::MiddleButton;
                step.clicks = 1;
            }
            return step;
        }
        if (roll < 75) {
            step.kind = Step::Drag;
            step.at = somewhere();
            step.clicks = chance(30) ? 2 : 1;
            if (chance(15))
                step.modifiers = Qt::ShiftModifier;
            for (int moves = 1 + below(3); moves > 0; --moves)
                step.path.append(somewhere());
            return step;
        }
        if (roll < 83) {
            step.kind = Step::SetClipboard;
            if (primarySupported() && chance(40))
                step.mode = QClipboard::Selection;
            const int kind = below(3);
            step.text = kind == 0 ? QString()
                        : kind == 1
                            ? words(1 + below(2))
                            : words(2) + u'\n' + words(2) + (m_allInput ? u'\t' : u' ') + u'\n';
            return step;
        }
        if (roll < 87) {
            step.kind = Step::Drop;
            // Within the view: Qt 6.4's box crashes on some drops below it.
            step.at = QPoint(below(m_size.width()), below(m_size.height()));
            step.text = chance(50) ? words(1 + below(2)) : words(2) + u'\n' + words(1);
            return step;
        }
        // Resizes are left out of CI's seeds: after one, Qt's box keeps its
        // top paragraph and row in view where ours keeps its top row, and
        // the two part ways when the rows wrap anew (a known difference).
        if (roll < 91 && m_allInput) {
            step.kind = Step::Resize;
            step.at = QPoint(120 + below(600), 40 + below(300));
            return step;
        }
        if (roll < 95 && roll >= 91) {
            step.kind = Step::FocusAway;
            return step;
        }
        return setText();
    }

    QRandomGenerator m_random;
    QSize m_size;
    bool m_allInput;
};

// What a user and a screen reader can learn of a box after a step.
struct Seen
{
    QString text;
    qsizetype caret = 0;
    qsizetype anchor = 0;
    QString selected;
    QString clipboard;
    QString primary;
    QString scrollBars;
    bool undo = false;
    bool redo = false;
    bool focused = false;
    QStringList boundaries;
};

// What a screen reader is told of the text around the caret and the anchor.
// Qt's box answers characters, words, sentences and paragraphs as its text
// interface does by default, searching the whole text; its own interface
// knows the rows as drawn. Rows and sentences are asked for only when asked
// to: the row as drawn and a sentence are known differences of the screen
// reader's interface.
QStringList boundaries(QAccessibleTextInterface *text, QAccessibleTextInterface *rows,
                       qsizetype caret, qsizetype anchor, bool readsRows)
{
    QStringList found;
    // Qt's default answers never return at the end of the text.
    const int end = text->characterCount();
    QList<QAccessible::TextBoundaryType> types{QAccessible::CharBoundary, QAccessible::WordBoundary,
                                               QAccessible::ParagraphBoundary};
    if (readsRows)
        types << QAccessible::LineBoundary << QAccessible::SentenceBoundary;
    for (const qsizetype offset : {caret, anchor}) {
        if (offset >= end)
            continue;
        for (const QAccessible::TextBoundaryType type : types) {
            QAccessibleTextInterface *asked = type == QAccessible::LineBoundary ? rows : text;
            for (int which = 0; which < 3; ++which) {
                int from = -1;
                int to = -1;
                const QString piece =
                    which == 0   ? asked->textBeforeOffset(int(offset), type, &from, &to)
                    : which == 1 ? asked->textAtOffset(int(offset), type, &from, &to)
                                 : asked->textAfterOffset(int(offset), type, &from, &to);
                static const char *const names[] = {"before", "at", "after"};
                // Where there is nothing, Qt's offsets vary.
                found << QStringLiteral("%1 %2 %3: %4 %5")
                             .arg(QLatin1String(names[which]))
                             .arg(int(type))
                             .arg(offset)
                             .arg(quoted(piece))
                             .arg(piece.isEmpty() ? QString()
                                                  : QStringLiteral("%1-%2").arg(from).arg(to));
            }
        }
    }
    return found;
}

QAccessibleTextInterface *textInterface(QObject *box)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    return iface ? iface->textInterface() : nullptr;
}

QString scrollBars(const QAbstractScrollArea *box)
{
    const QScrollBar *down = box->verticalScrollBar();
    const QScrollBar *across = box->horizontalScrollBar();
    return QStringLiteral("vertical %1 of %2, horizontal %3 of %4")
        .arg(down->value())
        .arg(down->maximum())
        .arg(across->value())
        .arg(across->maximum());
}

// A box in a window of its own, with a control after it that Tab moves to.
class Side
{
public:
    virtual ~Side() = default;
    virtual QAbstractScrollArea *box() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual Seen seen() const = 0;
    // Qt's box lays out only what it shows; ours all it holds.
    virtual void layOut() {}

    void place(QAbstractScrollArea *box)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 520);
        box->setParent(m_window.get());
        box->move(0, 0);
        m_other = new QLineEdit(m_window.get());
        m_other->setGeometry(0, 480, 100, 25);
        m_window->show();
        box->show();
        box->setFocus(Qt::OtherFocusReason);
    }
    QWidget *window() const { return m_window.get(); }
    QWidget *other() const { return m_other; }
    bool focused() const { return m_window->focusWidget() == box(); }
    // Keys go where the focus is, as the window system sends them.
    QWidget *keyTarget() const
    {
        QWidget *focus = m_window->focusWidget();
        return focus ? focus : box();
    }

private:
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_other = nullptr;
};

class OurSide : public Side
{
public:
    explicit OurSide(Config config)
        : m_config(config)
    {
        // The box is taken out of the window that the program builds, with
        // the font and colours it has there.
        std::unique_ptr<QWidget> source;
        if (config == Config::CommandLine) {
            auto form = std::make_unique<Form1>();
            m_box = form->txtCommandLineOptions;
            source = std::move(form);
        } else {
            auto viewer = std::make_unique<frmViewLog>();
            m_box = viewer->txtLogFileContent;
            source = std::move(viewer);
        }
        const QFont font = m_box->font();
        const QPalette palette = m_box->palette();
        place(m_box);
        m_box->setFont(font);
        m_box->setPalette(palette);
        source.reset();
        setText(QString());
    }
    ~OurSide() override { delete m_box; }

    QAbstractScrollArea *box() const override { return m_box; }

    void setText(const QString &text) override
    {
        if (m_config == Config::CommandLine) {
            m_box->setPlainText(text);
        } else {
            // As the viewer fills it from a log.
            m_box->clear();
            m_box->appendText(text);
        }
    }

    Seen seen() const override
    {
        Seen s;
        s.text = m_box->toPlainText();
        s.caret = m_box->cursorPosition();
        s.anchor =
            s.caret == m_box->selectionStart() ? m_box->selectionEnd() : m_box->selectionStart();
        s.selected = m_box->selectedText();
        s.scrollBars = scrollBars(m_box);
        const std::unique_ptr<QMenu> menu(m_box->createStandardContextMenu());
        for (const QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-undo"))
                s.undo = action->isEnabled();
            else if (action->objectName() == QLatin1String("edit-redo"))
                s.redo = action->isEnabled();
        }
        s.focused = focused();
        QAccessibleTextInterface *text = textInterface(m_box);
        s.boundaries = boundaries(text, text, s.caret, s.anchor, readsRows());
        return s;
    }

private:
    Config m_config;
    PlainTextBox *m_box = nullptr;
};

class QtSide : public Side
{
public:
    explicit QtSide(const QAbstractScrollArea *like)
        : m_box(new QPlainTextEdit)
    {
        place(m_box);
        m_box->setFont(like->font());
        m_box->setPalette(like->palette());
        m_box->resize(like->size());
        m_box->setVerticalScrollBarPolicy(like->verticalScrollBarPolicy());
        m_box->setHorizontalScrollBarPolicy(like->horizontalScrollBarPolicy());
        // Tab leaves both boxes: a tab typed into the command line would end
        // up in the saved line, and the log is there to be read.
        m_box->setTabChangesFocus(true);
    }
    ~QtSide() override { delete m_box; }

    QAbstractScrollArea *box() const override { return m_box; }

    void setText(const QString &text) override
    {
        m_box->setPlainText(text);
        layOut();
    }

    void layOut() override
    {
        // Qt's box counts a paragraph it has not laid out yet as one row, and
        // so scrolls by rows that are not the ones shown.
        QAbstractTextDocumentLayout *layout = m_box->document()->documentLayout();
        for (QTextBlock block = m_box->document()->begin(); block.isValid(); block = block.next())
            layout->blockBoundingRect(block);
        QCoreApplication::processEvents();
    }

    Seen seen() const override
    {
        Seen s;
        const QTextCursor cursor = m_box->textCursor();
        s.text = m_box->toPlainText();
        s.caret = cursor.position();
        s.anchor = cursor.anchor();
        s.selected = cursor.selectedText()
                         .replace(QChar::ParagraphSeparator, u'\n')
                         .replace(QChar::LineSeparator, u'\n');
        s.scrollBars = scrollBars(m_box);
        s.undo = m_box->document()->isUndoAvailable();
        s.redo = m_box->document()->isRedoAvailable();
        s.focused = focused();
        StandardText standard(s.text);
        s.boundaries = boundaries(&standard, textInterface(m_box), s.caret, s.anchor, readsRows());
        return s;
    }

private:
    QPlainTextEdit *m_box = nullptr;
};

// A key as the window system sends it, to whichever control has the focus.
void sendKey(QWidget *target, Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// Ends a drag that a step starts out of a selection, where the window system
// runs it until the mouse is let go: the step's own events cannot get there.
void cancellingDrags(const std::function<void()> &steps)
{
    QTimer cancel;
    cancel.setSingleShot(true);
    QObject::connect(&cancel, &QTimer::timeout, [] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(qApp, &escape);
    });
    cancel.start(0);
    steps();
}

void apply(Side &side, const Step &step)
{
    QAbstractScrollArea *box = side.box();
    QWidget *view = box->viewport();
    switch (step.kind) {
    case Step::SetText:
        side.setText(step.text);
        break;
    case Step::Type: {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, step.text);
        qsizetype from = 0;
        while (graphemes.toNextBoundary() > 0) {
            const QString typed = step.text.mid(from, graphemes.position() - from);
            from = graphemes.position();
            const QChar first = typed.at(0);
            const Qt::Key key = first.unicode() < 128 && first.isPrint()
                                    ? Qt::Key(first.toUpper().unicode())
                                    : Qt::Key_unknown;
            sendKey(side.keyTarget(), key, typed, Qt::NoModifier);
        }
        break;
    }
    case Step::Key: {
        // Letters with Ctrl carry their control character, as on X.
        QString text;
        if (step.key >= Qt::Key_A && step.key <= Qt::Key_Z)
            text = step.modifiers & Qt::ControlModifier ? QString(QChar(step.key - Qt::Key_A + 1))
                                                        : QString(QChar(step.key));
        else if (step.key == Qt::Key_Return || step.key == Qt::Key_Enter)
            text = QStringLiteral("\r");
        else if (step.key == Qt::Key_Tab || step.key == Qt::Key_Backtab)
            text = QStringLiteral("\t");
        else if (step.key == Qt::Key_Backspace)
            text = QStringLiteral("\b");
        else if (step.key == Qt::Key_Delete)
            text = QStringLiteral("\x7f");
        sendKey(side.keyTarget(), Qt::Key(step.key), text, step.modifiers);
        break;
    }
    case Step::Click:
        click(view, step.at, step.clicks, step.button, step.modifiers);
        break;
    case Step::Drag:
        cancellingDrags([&] {
            sendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, step.at, step.modifiers);
            if (step.clicks == 2) {
                sendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, step.at,
                          step.modifiers);
                sendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, step.at, step.modifiers);
                sendMouse(view, QEvent::MouseButtonDblClick, Qt::LeftButton, step.at,
                          step.modifiers);
            }
            for (const QPoint p : step.path) {
                QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton,
                                 Qt::LeftButton, step.modifiers);
                QCoreApplication::sendEvent(view, &move);
            }
            sendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, step.path.last(),
                      step.modifiers);
        });
        break;
    case Step::SetClipboard:
        QGuiApplication::clipboard()->setText(step.text, step.mode);
        break;
    case Step::Drop:
        drop(view, step.at, step.text);
        break;
    case Step::Resize:
        box->resize(step.at.x(), step.at.y());
        side.layOut();
        break;
    case Step::FocusAway:
        side.other()->setFocus(Qt::OtherFocusReason);
        break;
    }
}

QString compare(const Seen &ours, const Seen &qt)
{
    QStringList differences;
    const auto check = [&differences](bool same, const QString &what, const QString &our,
                                      const QString &their) {
        if (!same)
            differences << QStringLiteral("%1: ours %2, Qt's %3").arg(what, our, their);
    };
    check(ours.text == qt.text, QStringLiteral("text"), quoted(ours.text), quoted(qt.text));
    check(ours.caret == qt.caret && ours.anchor == qt.anchor, QStringLiteral("caret and anchor"),
          QStringLiteral("%1 %2").arg(ours.caret).arg(ours.anchor),
          QStringLiteral("%1 %2").arg(qt.caret).arg(qt.anchor));
    check(ours.selected == qt.selected, QStringLiteral("selected text"), quoted(ours.selected),
          quoted(qt.selected));
    check(ours.clipboard == qt.clipboard, QStringLiteral("clipboard"), quoted(ours.clipboard),
          quoted(qt.clipboard));
    check(ours.primary == qt.primary, QStringLiteral("primary selection"), quoted(ours.primary),
          quoted(qt.primary));
    check(ours.scrollBars == qt.scrollBars, QStringLiteral("scroll bars"), ours.scrollBars,
          qt.scrollBars);
    check(ours.undo == qt.undo && ours.redo == qt.redo, QStringLiteral("undo and redo"),
          QStringLiteral("%1 %2").arg(ours.undo).arg(ours.redo),
          QStringLiteral("%1 %2").arg(qt.undo).arg(qt.redo));
    check(ours.focused == qt.focused, QStringLiteral("focus"), QString::number(ours.focused),
          QString::number(qt.focused));
    if (ours.text == qt.text && ours.caret == qt.caret && ours.anchor == qt.anchor) {
        for (qsizetype i = 0; i < std::min(ours.boundaries.size(), qt.boundaries.size()); ++i)
            check(ours.boundaries[i] == qt.boundaries[i] ||
                      qt.boundaries[i].contains(StandardText::NoAnswer),
                  QStringLiteral("screen reader"), ours.boundaries[i], qt.boundaries[i]);
    }
    return differences.join(QLatin1String("; "));
}

// Runs the steps on a fresh pair of boxes; the first difference, or nothing.
struct Outcome
{
    qsizetype step = -1;
    QString difference;
};

Outcome run(Config config, const QList<Step> &steps)
{
    OurSide ours(config);
    QtSide qt(ours.box());
    if (!QTest::qWaitForWindowExposed(ours.window()) || !QTest::qWaitForWindowExposed(qt.window()))
        return {0, QStringLiteral("the windows did not show")};
    if (ours.box()->viewport()->size() != qt.box()->viewport()->size())
        return {0, QStringLiteral("the boxes' views differ in size")};
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("clip"));
    if (primarySupported())
        clipboard->setText(QStringLiteral("primary"), QClipboard::Selection);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString clipboardBefore = clipboard->text();
        const QString primaryBefore =
            primarySupported() ? clipboard->text(QClipboard::Selection) : QString();
        apply(qt, steps[i]);
        Seen qtSeen = qt.seen();
        qtSeen.clipboard = clipboard->text();
        if (primarySupported())
            qtSeen.primary = clipboard->text(QClipboard::Selection);
        // Each box starts a step from the clipboards the other had before it.
        clipboard->setText(clipboardBefore);
        if (primarySupported())
            clipboard->setText(primaryBefore, QClipboard::Selection);
        apply(ours, steps[i]);
        Seen ourSeen = ours.seen();
        ourSeen.clipboard = clipboard->text();
        if (primarySupported())
            ourSeen.primary = clipboard->text(QClipboard::Selection);
        const QString difference = compare(ourSeen, qtSeen);
        if (!difference.isEmpty())
            return {i, difference};
    }
    return {};
}

// The shortest sequence that still shows a difference: whole stretches of
// steps left out while it does, then single steps, then the texts of the
// steps shortened.
QList<Step> shrink(Config config, QList<Step> steps)
{
    // Shrinking tries many sequences; past this time it gives what it has.
    QElapsedTimer clock;
    clock.start();
    const qint64 budgetMs = environmentNumber("SCRIVLET_TEXTBOX_SHRINK_SECONDS", 60) * 1000;
    const auto fails = [&](const QList<Step> &candidate) {
        return clock.elapsed() < budgetMs && run(config, candidate).step >= 0;
    };
    // A difference shows at its step; what follows it is not needed.
    steps.resize(run(config, steps).step + 1);
    qsizetype parts = 2;
    while (steps.size() >= 2) {
        const qsizetype chunk = (steps.size() + parts - 1) / parts;
        bool reduced = false;
        for (qsizetype from = 0; from < steps.size(); from += chunk) {
            QList<Step> rest = steps;
            rest.remove(from, std::min(chunk, steps.size() - from));
            if (fails(rest)) {
                steps = rest;
                parts = std::max<qsizetype>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (parts >= steps.size())
                break;
            parts = std::min(steps.size(), parts * 2);
        }
    }
    for (Step &step : steps) {
        // Halves of the text, then single words and characters left out.
        for (bool shorter = true; shorter && step.text.size() > 1;) {
            shorter = false;
            const QString text = step.text;
            QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
            QList<qsizetype> cuts{0};
            while (words.toNextBoundary() > 0)
                cuts << words.position();
            // Halves cut between graphemes, as the texts were made.
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
            graphemes.setPosition(text.size() / 2);
            if (!graphemes.isAtBoundary())
                graphemes.toPreviousBoundary();
            const qsizetype half = std::max(qsizetype(0), graphemes.position());
            QList<QString> candidates{text.first(half), text.sliced(half)};
            for (qsizetype i = 0; i + 1 < cuts.size(); ++i)
                candidates << text.first(cuts[i]) + text.sliced(cuts[i + 1]);
            for (const QString &candidate : candidates) {
                step.text = candidate;
                if (fails(steps)) {
                    shorter = true;
                    break;
                }
                step.text = text;
            }
        }
    }
    return steps;
}

} // namespace

class TestTextBoxRandom : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        FakePlatform &fake = FakePlatform::install();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        fake.programFolder = m_dir->path();
        globals() = Globals();
        databaseRecords().clear();
        if (!primarySupported())
            qInfo("This platform has no primary selection: it is not compared");
    }

    void sameAsQt_data()
    {
        QTest::addColumn<int>("config");
        QTest::newRow("command line") << int(Config::CommandLine);
        QTest::newRow("run log") << int(Config::RunLog);
    }
    void sameAsQt()
    {
        QFETCH(int, config);
        // How many sequences, from which seed, and of how many steps; with
        // SCRIVLET_TEXTBOX_ALL_INPUT=1 the known differences are sought too,
        // and with SCRIVLET_TEXTBOX_KEEP_GOING=1 every failing seed is shown.
        const int sequences = environmentNumber("SCRIVLET_TEXTBOX_SEQUENCES", 40);
        const int firstSeed = environmentNumber("SCRIVLET_TEXTBOX_SEED", 1);
        const int length = environmentNumber("SCRIVLET_TEXTBOX_STEPS", 30);
        const bool allInput = environmentNumber("SCRIVLET_TEXTBOX_ALL_INPUT", 0) != 0;
        const bool keepGoing = environmentNumber("SCRIVLET_TEXTBOX_KEEP_GOING", 0) != 0;
        const QSize size = OurSide(Config(config)).box()->viewport()->size();
        int failed = 0;
        for (int seed = firstSeed; seed < firstSeed + sequences; ++seed) {
            const QList<Step> steps =
                Generator(quint32(seed) * 2 + quint32(config), size, allInput).sequence(length);
            const Outcome outcome = run(Config(config), steps);
            if (outcome.step < 0)
                continue;
            const QList<Step> shortest = shrink(Config(config), steps);
            const Outcome shown = run(Config(config), shortest);
            const QString report = QStringLiteral("seed %1, %2 steps, after step %3: %4\n%5")
                                       .arg(seed)
                                       .arg(shortest.size())
                                       .arg(shown.step + 1)
                                       .arg(shown.difference, describe(shortest));
            if (!keepGoing)
                QFAIL(qPrintable(report));
            qWarning("%s", qPrintable(report));
            ++failed;
        }
        QVERIFY2(failed == 0, qPrintable(QStringLiteral("%1 seeds failed").arg(failed)));
    }
};

QTEST_MAIN(TestTextBoxRandom)
#include "tst_textbox_random.moc"
