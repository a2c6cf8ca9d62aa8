#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QPoint>
#include <QtGlobal>

class PlainTextBox;
class QMouseEvent;

// What a box does with the mouse: clicks, double and triple clicks, selecting
// by dragging with the view scrolling beyond its edges, the start of a drag of
// the selection, and the middle click's paste.
class TextBoxMouse
{
public:
    explicit TextBoxMouse(PlainTextBox &box);

    void press(QMouseEvent *event);
    void doubleClick(QMouseEvent *event);
    void move(QMouseEvent *event);
    void release(QMouseEvent *event);
    // Keeps the word and paragraph that clicks selected in step with a change.
    void textReplaced(qsizetype from, qsizetype removed, qsizetype inserted);
    // Handles the scrolling timer's tick; false for another timer.
    bool timerFired(int timerId);

private:
    void autoScroll();
    // Selects up to `at`, by whole words after a double click, by whole
    // paragraphs after a triple click, as the drag or Shift+click goes.
    void extendTo(qsizetype at, qreal x);
    void extendByWords(qsizetype at, qreal x);
    void extendByParagraphs(qsizetype at);

    PlainTextBox &m_box;
    QBasicTimer m_autoScrollTimer;
    QPoint m_dragPoint;
    bool m_selecting = false;
    // A press inside the selection may start a drag rather than a selection.
    bool m_mightDrag = false;
    QPoint m_pressPoint;
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickPoint;
    // The word a double click selected and the paragraph a triple click
    // did, which a selection then grows from; empty when none.
    qsizetype m_wordStart = 0;
    qsizetype m_wordEnd = 0;
    qsizetype m_paragraphStart = 0;
    qsizetype m_paragraphEnd = 0;
};
