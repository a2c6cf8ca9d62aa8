#pragma once

#include <QString>

#include <vector>

// The steps that undo and redo take back and do again.
class EditHistory
{
public:
    // One change of the text: what was at `at` and what replaced it.
    struct Edit
    {
        qsizetype at;
        QString removed;
        QString inserted;
    };

    // Records that `removed` at `at` became `inserted`, and forgets what
    // could be redone. Typing that follows typing joins its step.
    void record(qsizetype at, const QString &removed, const QString &inserted, bool typing);
    // Whether the last change was typing, which the next typing may join.
    void setTyping(bool typing) { m_typing = typing; }
    void clear();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // The step to take back, which becomes the next to redo; there must be one.
    const Edit &undone();
    // The step to do again, which becomes the next to undo; there must be one.
    const Edit &redone();

private:
    std::vector<Edit> m_undo;
    std::vector<Edit> m_redo;
    bool m_typing = false;
};
