#pragma once

#include <QVariant>

#include <utility>

class PlainTextBox;
class QInputMethodEvent;

// What a box tells an input method and takes from it. Only committed text is
// kept; a composition in progress shows in the input method's own window.
class TextBoxInputMethod
{
public:
    explicit TextBoxInputMethod(PlainTextBox &box);

    void event(QInputMethodEvent *event);
    QVariant query(Qt::InputMethodQuery query) const;

private:
    // The text around the selection an input method sees: within the caret's
    // line, as far as the reach.
    std::pair<qsizetype, qsizetype> surrounding() const;

    PlainTextBox &m_box;
};
