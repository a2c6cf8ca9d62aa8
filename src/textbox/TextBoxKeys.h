#pragma once

#include <QtGlobal>

class PlainTextBox;
class QEvent;
class QKeyEvent;

// What a box does with the keyboard: typing, the editing and clipboard
// chords, and the caret's moves by character, word, row and page.
class TextBoxKeys
{
public:
    explicit TextBoxKeys(PlainTextBox &box);

    // Claims editing chords before shortcuts see them, and types Tab unless
    // Tab changes focus. True if the event was taken.
    bool event(QEvent *event);
    // False for a key the box does not use.
    bool keyPress(QKeyEvent *event);

private:
    // Both common chords redo, whatever the platform's own one is.
    static bool isRedo(const QKeyEvent *key);
    // Moves up or down a row, keeping the caret's column.
    qsizetype rowMove(int fromLine, int toLine);
    void pageUpDown(bool down, bool select);

    PlainTextBox &m_box;
};
