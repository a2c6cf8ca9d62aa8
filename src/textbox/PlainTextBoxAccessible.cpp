/*
 * Shows the box to assistive technology as an editable text, and turns the box's textReplaced,
 * cursorPositionChanged and selectionChanged signals into accessibility events. A factory,
 * installed once, makes the interface for objects of class PlainTextBox. Text is read through
 * toPlainText, which swaps one character for one, so its offsets are the box's positions; edits go
 * through the box's selection and insertPlainText, each becoming one undo step. Word, line and
 * other pieces come from TextBoundaries, with the layout's rows as lines.
 */
#include "textbox/PlainTextBoxAccessible.h"

#include "common/AccessibleFactory.h"

#include "textbox/PlainTextBox.h"
#include "textbox/RowLayout.h"
#include "textbox/TextBoundaries.h"

#include <QScrollBar>

#include <algorithm>

namespace {

// Qt asks each installed factory by class name; null leaves other classes to other factories.
QAccessibleInterface *boxInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("PlainTextBox"))
        return new PlainTextBoxAccessible(static_cast<PlainTextBox *>(object));
    return nullptr;
}

QString piece(const PlainTextBox *box, int offset, QAccessible::TextBoundaryType boundary,
              TextBoundaries::Which which, int *startOffset, int *endOffset)
{
    // A copy of the whole text per query; rowAt gives the span of the row holding a position, for
    // the line boundary.
    const QString text = box->toPlainText();
    const RowLayout &rows = box->rows();
    const auto rowAt = [&rows](qsizetype position) {
        const int row = rows.lineOf(position);
        return TextBoundaries::Span{rows.rowStart(row), rows.caretEnd(row)};
    };
    const TextBoundaries::Span span = TextBoundaries::find(text, offset, boundary, which, rowAt);
    *startOffset = int(span.start);
    *endOffset = int(span.end);
    // A negative start means no piece; the offsets are still passed back as found.
    return span.start < 0 ? QString() : text.mid(span.start, span.end - span.start);
}

} // namespace

PlainTextBoxAccessible::PlainTextBoxAccessible(PlainTextBox *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{}

void PlainTextBoxAccessible::announceChanges(PlainTextBox *box)
{
    installAccessibleFactory();
    // The static runs the install once for all boxes, however many are made.
    static const bool installed = [] {
        QAccessible::installFactory(&boxInterface);
        return true;
    }();
    Q_UNUSED(installed);
    // Nothing is built while no assistive technology listens.
    QObject::connect(box, &PlainTextBox::textReplaced, box,
                     [box](qsizetype position, const QString &removed, const QString &inserted) {
                         if (!QAccessible::isActive())
                             return;
                         // A pure insertion, a pure removal and a replacement each get their own
                         // Qt event; positions are cut to int, as Qt's events count in int.
                         if (removed.isEmpty()) {
                             QAccessibleTextInsertEvent event(box, int(position), inserted);
                             QAccessible::updateAccessibility(&event);
                         } else if (inserted.isEmpty()) {
                             QAccessibleTextRemoveEvent event(box, int(position), removed);
                             QAccessible::updateAccessibility(&event);
                         } else {
                             QAccessibleTextUpdateEvent event(box, int(position), removed,
                                                              inserted);
                             QAccessible::updateAccessibility(&event);
                         }
                     });
    QObject::connect(box, &PlainTextBox::cursorPositionChanged, box, [box] {
        // Qt's box tells of Select All as a selection alone, which screen
        // readers announce as such rather than reading the whole text.
        if (!QAccessible::isActive() || box->selectingAll())
            return;
        QAccessibleTextCursorEvent event(box, int(box->cursorPosition()));
        QAccessible::updateAccessibility(&event);
    });
    // The event carries the caret too, so a reader knows which end moved.
    QObject::connect(box, &PlainTextBox::selectionChanged, box, [box] {
        if (!QAccessible::isActive())
            return;
        QAccessibleTextSelectionEvent event(box, int(box->selectionStart()),
                                            int(box->selectionEnd()));
        event.setCursorPosition(int(box->cursorPosition()));
        QAccessible::updateAccessibility(&event);
    });
}

PlainTextBox *PlainTextBoxAccessible::box() const
{
    return static_cast<PlainTextBox *>(widget());
}

void *PlainTextBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State PlainTextBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString PlainTextBoxAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return box()->toPlainText();
    return QAccessibleWidget::text(kind);
}

void PlainTextBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Only selection 0 exists, and only while it is not empty; otherwise both offsets are 0.
    if (selectionIndex == 0 && selectionCount() == 1) {
        *startOffset = int(box()->selectionStart());
        *endOffset = int(box()->selectionEnd());
    }
}

int PlainTextBoxAccessible::selectionCount() const
{
    return box()->selectionStart() < box()->selectionEnd() ? 1 : 0;
}

void PlainTextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    // The box has one selection; a new one replaces it.
    setSelection(0, startOffset, endOffset);
}

void PlainTextBoxAccessible::removeSelection(int selectionIndex)
{
    // Collapses the selection onto the caret.
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void PlainTextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset);
}

int PlainTextBoxAccessible::cursorPosition() const
{
    return int(box()->cursorPosition());
}

void PlainTextBoxAccessible::setCursorPosition(int position)
{
    // The box emits its signals, and through them the events above.
    box()->setSelection(position, position);
}

QString PlainTextBoxAccessible::text(int startOffset, int endOffset) const
{
    const QString text = box()->toPlainText();
    // -1 stands for the end.
    const qsizetype end = endOffset < 0 ? text.size() : std::min(qsizetype(endOffset), text.size());
    // A start past the end yields an empty string.
    const qsizetype start = std::clamp(qsizetype(startOffset), qsizetype(0), end);
    return text.mid(start, end - start);
}

QString PlainTextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                                 int *startOffset, int *endOffset) const
{
    return piece(box(), offset, boundary, TextBoundaries::Which::Before, startOffset, endOffset);
}

QString PlainTextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                                int *startOffset, int *endOffset) const
{
    return piece(box(), offset, boundary, TextBoundaries::Which::After, startOffset, endOffset);
}

QString PlainTextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                             int *startOffset, int *endOffset) const
{
    return piece(box(), offset, boundary, TextBoundaries::Which::At, startOffset, endOffset);
}

int PlainTextBoxAccessible::characterCount() const
{
    return int(box()->toPlainText().size());
}

QRect PlainTextBoxAccessible::characterRect(int offset) const
{
    const QRect local = box()->characterRect(offset);
    // The viewport's coordinates mapped to the screen's, which the interface reports in.
    return QRect(box()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int PlainTextBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = box()->viewport()->mapFromGlobal(point);
    // Outside the viewport the answer is -1, not the nearest position positionAt would give.
    if (!box()->viewport()->rect().contains(local))
        return -1;
    return int(box()->positionAt(local));
}

void PlainTextBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Brings the start into view, rows being the scroll bar's steps; the
    // caret and the selection stay where they are.
    Q_UNUSED(endIndex);
    const QRect start = box()->characterRect(startIndex);
    // A zero-height rect, or one already in view, scrolls nothing.
    if (start.height() <= 0 || box()->viewport()->rect().contains(start))
        return;
    QScrollBar *bar = box()->verticalScrollBar();
    // The rows between the view's top and the start, taken as all of its height: a top of 320 with
    // 16-pixel rows scrolls 20 rows down, and a negative top scrolls up.
    bar->setValue(bar->value() + start.top() / start.height());
}

QString PlainTextBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // Plain text: one run without attributes.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    // No attributes, so the run covers the whole text.
    return QString();
}

void PlainTextBoxAccessible::deleteText(int startOffset, int endOffset)
{
    // Through replaceText, so the deletion can be undone like any edit.
    replaceText(startOffset, endOffset, QString());
}

void PlainTextBoxAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void PlainTextBoxAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // Either order of offsets works, since setSelection clamps and takes the anchor first; the
    // box's own selection is lost, and the caret ends after the new text.
    box()->setSelection(startOffset, endOffset);
    box()->insertPlainText(text);
}
