#pragma once

#include <QBasicTimer>

class PlainTextBox;
class QPainter;

// Draws a box's rows in view with the selection, the caret and the place a
// drop would go, and blinks the caret.
class TextBoxRenderer
{
public:
    explicit TextBoxRenderer(PlainTextBox &box);

    void paint(QPainter &painter);
    // Shows the caret and blinks it again from now on, while the box has focus.
    void restartBlinking();
    void stopBlinking() { m_blinkTimer.stop(); }
    // Handles the blink timer's tick; false for another timer.
    bool timerFired(int timerId);

private:
    PlainTextBox &m_box;
    QBasicTimer m_blinkTimer;
    bool m_caretShown = true;
};
