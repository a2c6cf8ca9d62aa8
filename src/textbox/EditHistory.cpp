#include "textbox/EditHistory.h"

#include <utility>

void EditHistory::record(qsizetype at, const QString &removed, const QString &inserted, bool typing)
{
    // Characters typed one after another are undone as one word would be.
    if (typing && m_typing && removed.isEmpty() && !m_undo.empty() &&
        m_undo.back().at + m_undo.back().inserted.size() == at)
        m_undo.back().inserted += inserted;
    else
        m_undo.push_back({at, removed, inserted});
    m_redo.clear();
}

void EditHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
    m_typing = false;
}

const EditHistory::Edit &EditHistory::undone()
{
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
