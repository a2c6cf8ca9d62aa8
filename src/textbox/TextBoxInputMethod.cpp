/*
 * Applies input method events to the box and answers its queries. event turns a replacement range,
 * given relative to the cursor, into a selection and replaces it with the committed string as one
 * typed edit. query describes the box, with the surrounding text cut to the caret's line and a
 * reach around the selection; cursor and anchor are reported relative to that text's start.
 */
#include "textbox/TextBoxInputMethod.h"

#include "textbox/LineFeeds.h"
#include "textbox/PlainTextBox.h"

#include <QInputMethodEvent>

#include <algorithm>

namespace {

// Characters around the caret an input method sees, so a megabyte line is not
// copied on every keystroke.
constexpr qsizetype SurroundingReach = 512;

} // namespace

TextBoxInputMethod::TextBoxInputMethod(PlainTextBox &box)
    : m_box(box)
{}

void TextBoxInputMethod::event(QInputMethodEvent *event)
{
    qsizetype from = m_box.selectionStart();
    qsizetype to = m_box.selectionEnd();
    // The range is clamped to the text; for example, cursor 10, start -3 and length 3 give 7 to
    // 10. With both zero, the current selection is replaced.
    if (event->replacementStart() != 0 || event->replacementLength() != 0) {
        const qsizetype size = m_box.m_text.size();
        from = std::clamp(m_box.m_cursor + event->replacementStart(), qsizetype(0), size);
        to = std::clamp(from + event->replacementLength(), from, size);
    }
    // With nothing committed and an empty range there is no edit, so events carrying only a
    // composition leave the text alone.
    if (!event->commitString().isEmpty() || from != to) {
        m_box.m_anchor = from;
        m_box.m_cursor = to;
        m_box.insert(withLineFeeds(event->commitString()), EditHistory::Kind::Typed);
    }
    event->accept();
}

std::pair<qsizetype, qsizetype> TextBoxInputMethod::surrounding() const
{
    const qsizetype start = m_box.selectionStart();
    const qsizetype end = m_box.selectionEnd();
    const QStringView text(m_box.m_text);
    const qsizetype low = std::max(qsizetype(0), start - SurroundingReach);
    const qsizetype high = std::min(text.size(), end + SurroundingReach);
    // With the selection at 1000 the search starts at 488; a line feed at index 100 of that slice
    // puts the start at 589, just after it.
    const qsizetype breakBefore = text.sliced(low, start - low).lastIndexOf(u'\n');
    const qsizetype breakAfter = text.sliced(end, high - end).indexOf(u'\n');
    // The end stops on the line feed, leaving it out of the text.
    return std::pair(breakBefore < 0 ? low : low + breakBefore + 1,
                     breakAfter < 0 ? high : end + breakAfter);
}

QVariant TextBoxInputMethod::query(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return m_box.isEnabled();
    case Qt::ImHints:
        // Multi-line is always added to the box's own hints.
        return int(m_box.inputMethodHints() | Qt::ImhMultiLine);
    case Qt::ImCursorRectangle:
        return m_box.cursorRect();
    case Qt::ImFont:
        return m_box.font();
    case Qt::ImSurroundingText: {
        const auto [from, to] = surrounding();
        return m_box.m_text.mid(from, to - from);
    }
    case Qt::ImCursorPosition:
        // Relative to the surrounding text's start so the offset indexes into what
        // ImSurroundingText returns.
        return int(m_box.m_cursor - surrounding().first);
    case Qt::ImAnchorPosition:
        return int(m_box.m_anchor - surrounding().first);
    case Qt::ImCurrentSelection:
        return m_box.selectedText();
    case Qt::ImMaximumTextLength:
        return QVariant();
    default:
        return m_box.QAbstractScrollArea::inputMethodQuery(query);
    }
}
