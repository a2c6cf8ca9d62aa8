#pragma once

#include <QStringList>

class QWidget;

// The captions of a window that need more room than their controls give them:
// labels, check boxes, option buttons, push buttons, group-box titles and
// the current entries of drop-down lists,
// hidden ones included, measured with each control's own font and style. Each
// entry names the control, its caption and the room it needs and has.
QStringList clippedCaptions(QWidget *window);
