#pragma once

#include <QString>

#include <vector>

// The steps that undo and redo take back and do again, grouped as Qt's
// documents group them.
class EditHistory
{
public:
    // One change of the text: what was at `at` and what replaced it.
    struct Edit
    {
        qsizetype at;
        QString removed;
        QString inserted;
        // What a later change may join: typing after an insertion that ends
        // in text, or a run of single deletions.
        bool joinsTyping = false;
        bool joinsDeletion = false;
    };

    enum class Kind {
        // Text typed where nothing is selected, without a line break.
        Typed,
        // One character taken out by Backspace or Delete, nothing selected.
        Deleted,
        // Anything else, done as one step: pasting, dropping, Enter, typing
        // over a selection, deleting a selection or a word.
        Block,
    };

    // Records that `removed` at `at` became `inserted`, and forgets what
    // could be redone. Typed text joins the insertion it continues, and a
    // single deletion the run of deletions next to it.
    void record(qsizetype at, const QString &removed, const QString &inserted, Kind kind);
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
};
