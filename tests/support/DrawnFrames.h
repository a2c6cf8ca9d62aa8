#pragma once

#include <QStringList>

class QGroupBox;
class QImage;
class QStyleOptionGroupBox;
class QWidget;

// The style option a group box paints itself with.
void initGroupBoxOption(const QGroupBox *box, QStyleOptionGroupBox &option);

// The sides of the window's group-box frames and list outlines that the image
// (the window as drawn, in device pixels) does not show. A side counts as drawn
// where, all along it, a pixel on the line differs from the pixels just beside
// it on both sides: the frame lines are faint, and an inner view that paints
// over its outline leaves only the colours of its two neighbours there.
QStringList undrawnFrameSides(QWidget *window, const QImage &image);

// Frame lines that run through a control and controls that cover each other,
// by what each control draws: a label its text, a check box or option button
// its mark and caption, every other control its whole rectangle.
QStringList crossedControls(QWidget *window);
