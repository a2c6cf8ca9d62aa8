/*
 * Keeps an undo stack and a redo stack; record pushes onto the undo stack or merges into its top,
 * and undone and redone move the top edit from one stack to the other.
 */
#include "textbox/EditHistory.h"

#include <utility>

void EditHistory::record(qsizetype at, const QString &removed, const QString &inserted, Kind kind)
{
    m_redo.clear();
    Edit *last = m_undo.empty() ? nullptr : &m_undo.back();
    // Typing joins only at the end of the last insertion: an edit at 5 that inserted "ab" is
    // joined by typing at 7.
    if (last && kind == Kind::Typed && last->joinsTyping &&
        last->at + last->inserted.size() == at) {
        last->inserted += inserted;
        last->joinsDeletion = false;
        return;
    }
    if (last && kind == Kind::Deleted && last->joinsDeletion) {
        // Delete takes the next character at the same place, Backspace the
        // one before.
        if (last->at == at) {
            last->removed += removed;
            return;
        }
        // Backspace: the last deletion took "c" at 10, this one takes "b" at 9; 9 + 1 = 10, so the
        // edit becomes "bc" at 9.
        if (at + removed.size() == last->at) {
            last->at = at;
            last->removed.prepend(removed);
            return;
        }
    }
    const bool endsInText = !inserted.isEmpty() && !inserted.endsWith(u'\n');
    m_undo.push_back({at, removed, inserted, endsInText, kind == Kind::Deleted});
}

void EditHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
}

const EditHistory::Edit &EditHistory::undone()
{
    // The reference points into m_redo and holds only until the history next changes.
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    return m_redo.back();
}

const EditHistory::Edit &EditHistory::redone()
{
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    return m_undo.back();
}
