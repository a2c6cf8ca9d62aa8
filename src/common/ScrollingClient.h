#pragma once

#include <QSize>

class QWidget;

// Windows keep their controls where the layout puts them; on a screen too
// small for that, even with the smallest readable font, the controls scroll
// instead of being squeezed under each other's frames.

// The client (with no parent yet) itself when it fits the room; otherwise a
// new scroll area, at most the room's size, that holds it. The caller puts the
// result where the client would have gone.
QWidget *scrollingWhenLarger(QWidget *client, QSize room);

// The same for a window that holds its controls itself: they move, in their
// keyboard order, into a client that scrolls.
void scrollControlsWhenLarger(QWidget *window, QSize room);
