#include "textbox/TextBoxKeys.h"

#include "textbox/PlainTextBox.h"
#include "textbox/RowLayout.h"
#include "textbox/TextBoxClipboard.h"
#include "textbox/TextPositions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <cmath>

namespace {

// Ctrl and Ctrl+Shift are commands; every other chord with text, Ctrl+Alt
// included, is how a layout types its third-level characters.
bool typesText(const QKeyEvent *key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QChar first = text.at(0);
    return first.isPrint() || first.category() == QChar::Other_Format ||
           first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// In a right-to-left paragraph, Left and Right go forward and back.
bool rightToLeft(const RowLayout &rows, qsizetype position)
{
    return rows.direction(position) == Qt::RightToLeft;
}

} // namespace

TextBoxKeys::TextBoxKeys(PlainTextBox &box)
    : m_box(box)
{}

bool TextBoxKeys::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Editing keys belong to the box, not to a menu that shares them; Alt
        // alone stays with the menus' mnemonics.
        auto *key = static_cast<QKeyEvent *>(event);
        const auto chord = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const bool typed = typesText(key) && (chord == Qt::NoModifier ||
                                              chord == (Qt::ControlModifier | Qt::AltModifier));
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll) ||
            key->matches(QKeySequence::Undo) || isRedo(key) ||
            key->matches(QKeySequence::DeleteStartOfWord) ||
            key->matches(QKeySequence::DeleteEndOfWord) ||
            key->matches(QKeySequence::DeleteEndOfLine) || typed) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && !m_box.m_tabChangesFocus) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & ~Qt::KeypadModifier)) {
            m_box.insert(QStringLiteral("\t"), EditHistory::Kind::Typed);
            return true;
        }
    }
    return false;
}

bool TextBoxKeys::keyPress(QKeyEvent *event)
{
    PlainTextBox &box = m_box;
    const QString &text = box.m_text;
    const qsizetype cursor = box.m_cursor;
    const RowLayout &rows = *box.m_rows;
    const bool select = event->modifiers() & Qt::ShiftModifier;
    const int line = rows.lineOf(cursor);
    // A selection goes as one step; a single character joins the run of
    // deletions before it.
    const auto deleteTo = [&box](qsizetype to, EditHistory::Kind kind) {
        if (box.m_cursor != box.m_anchor) {
            box.removeSelection();
            return;
        }
        box.m_anchor = to;
        box.insert(QString(), kind);
    };
    bool keepsColumn = false;
    if (event->matches(QKeySequence::Copy)) {
        box.m_clipboard->copy();
    } else if (event->matches(QKeySequence::Cut)) {
        box.m_clipboard->cut();
    } else if (event->matches(QKeySequence::Paste)) {
        // Where there is a primary selection, Ctrl+Shift+Insert pastes it.
        const bool primary =
            QGuiApplication::clipboard()->supportsSelection() &&
            event->keyCombination() ==
                QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Insert);
        box.m_clipboard->paste(primary ? QClipboard::Selection : QClipboard::Clipboard);
    } else if (event->matches(QKeySequence::Undo)) {
        box.undo();
    } else if (isRedo(event)) {
        box.redo();
    } else if (event->matches(QKeySequence::SelectAll)) {
        box.selectAll();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        deleteTo(TextPositions::previousWord(text, cursor), EditHistory::Kind::Block);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        deleteTo(TextPositions::nextWord(text, cursor), EditHistory::Kind::Block);
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        // As Qt's box does it: from the anchor to the paragraph's end, or to
        // its last character's end from just before it.
        const qsizetype end = TextPositions::paragraphEnd(text, cursor);
        box.setSelection(box.m_anchor, cursor + 1 == end
                                           ? TextPositions::graphemeBoundary(text, cursor, true)
                                           : end);
        box.removeSelection();
    } else if (event->matches(QKeySequence::MoveToNextWord) ||
               event->matches(QKeySequence::SelectNextWord) ||
               event->matches(QKeySequence::MoveToPreviousWord) ||
               event->matches(QKeySequence::SelectPreviousWord)) {
        const bool forward = (event->key() == Qt::Key_Right) != rightToLeft(rows, cursor);
        box.moveCursor(forward ? TextPositions::nextWord(text, cursor)
                               : TextPositions::previousWord(text, cursor),
                       select);
    } else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        const bool forward = (event->key() == Qt::Key_Right) != rightToLeft(rows, cursor);
        // Without Shift, a selection collapses to the end the arrow points to.
        if (!select && box.m_cursor != box.m_anchor)
            box.moveCursor(forward ? box.selectionEnd() : box.selectionStart(), false);
        else
            box.moveCursor(TextPositions::graphemeBoundary(text, cursor, forward), select);
    } else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // Ctrl with them is no command of a plain text box, nor does the
        // view scroll for them.
        if (event->modifiers() & Qt::ControlModifier) {
            event->ignore();
            return true;
        }
        // Past the first or last row the caret stays, as in Qt's box; a
        // selection goes on to the start or end of the text.
        const bool down = event->key() == Qt::Key_Down;
        const int target = down ? line + 1 : line - 1;
        if (target >= 0 && target < rows.rowCount())
            box.moveCursor(rowMove(line, target), select);
        else if (select)
            box.moveCursor(down ? text.size() : 0, true);
        keepsColumn = true;
    } else if ((event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) &&
               !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        pageUpDown(event->key() == Qt::Key_PageDown, select);
        keepsColumn = true;
    } else if (event->key() == Qt::Key_Home) {
        box.moveCursor(event->modifiers() & Qt::ControlModifier ? 0 : rows.rowStart(line), select);
    } else if (event->key() == Qt::Key_End) {
        box.moveCursor(event->modifiers() & Qt::ControlModifier ? text.size() : rows.caretEnd(line),
                       select);
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        deleteTo(TextPositions::previousCharacter(text, cursor), EditHistory::Kind::Deleted);
    } else if (event->matches(QKeySequence::Delete)) {
        deleteTo(TextPositions::graphemeBoundary(text, cursor, true), EditHistory::Kind::Deleted);
    } else if (event->matches(QKeySequence::InsertParagraphSeparator)) {
        box.insert(QStringLiteral("\n"), EditHistory::Kind::Typed);
    } else if (event->matches(QKeySequence::InsertLineSeparator)) {
        // A break within the paragraph, as Qt's box types it.
        box.insert(QString(QChar::LineSeparator), EditHistory::Kind::Typed);
    } else if (typesText(event)) {
        box.insert(event->text(), EditHistory::Kind::Typed);
    } else {
        return false;
    }
    if (!keepsColumn)
        box.m_goalX = -1;
    if (select && box.selectionStart() != box.selectionEnd())
        box.m_clipboard->setPrimarySelection();
    event->accept();
    return true;
}

bool TextBoxKeys::isRedo(const QKeyEvent *key)
{
    const auto chord = key->keyCombination();
    return key->matches(QKeySequence::Redo) ||
           chord == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           chord == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

qsizetype TextBoxKeys::rowMove(int fromLine, int toLine)
{
    if (m_box.m_goalX < 0)
        m_box.m_goalX = m_box.m_rows->xIn(fromLine, m_box.m_cursor);
    return m_box.m_rows->positionIn(toLine, m_box.m_goalX);
}

void TextBoxKeys::pageUpDown(bool down, bool select)
{
    // As Qt's box pages: the view moves by the rows wholly in it, and the
    // caret keeps its place in the view.
    PlainTextBox &box = m_box;
    const RowLayout &rows = *box.m_rows;
    box.ensureCursorVisible();
    QScrollBar *bar = box.verticalScrollBar();
    const int top = bar->value();
    const qreal height = box.viewport()->height();
    const int lines = rows.rowCount();
    const int caretLine = rows.lineOf(box.m_cursor);
    if (std::isnan(box.m_pageY))
        box.m_pageY = box.rowTop(caretLine);
    const qreal pageY = box.m_pageY;
    const qreal goal = box.m_goalX < 0 ? rows.xIn(caretLine, box.m_cursor) : box.m_goalX;
    int target = caretLine;
    if (down) {
        // The first row that does not wholly fit becomes the top one.
        const qreal bottom = height - (top == 0 ? RowLayout::Margin : 0);
        int first = top;
        qreal y = 0;
        while (first < lines && y + rows.rowHeight(first) <= bottom)
            y += rows.rowHeight(first++);
        if (first == lines && y + RowLayout::Margin <= bottom) {
            target = lines - 1;
        } else {
            bar->setValue(std::min(bar->maximum(), std::min(first, lines - 1)));
            do {
                if (target + 1 >= lines)
                    break;
                ++target;
            } while (box.rowTop(target) < pageY);
        }
    } else {
        // The first row whose top is in the page above becomes the top one.
        const qreal pageTop = -(top == 0 ? RowLayout::Margin : 0) - height;
        int first = top;
        qreal y = 0;
        while (first > 0 && y - rows.rowHeight(first - 1) >= pageTop)
            y -= rows.rowHeight(--first);
        const bool atTop = top == 0;
        bar->setValue(first);
        const qreal lastY = atTop ? 0 : pageY;
        do {
            if (target == 0)
                break;
            --target;
        } while (box.rowTop(target) > lastY);
    }
    const qreal kept = box.m_pageY;
    box.m_goalX = goal;
    // Where the caret cannot go on, it and the selection stay, as in Qt's box.
    if (target != caretLine)
        box.moveCursor(rows.positionIn(target, goal), select);
    box.m_pageY = kept;
}
