#pragma once

#include <QColor>

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: 1 for equal colours, 21 for black on white. Text needs 4.5.
double contrastRatio(const QColor &first, const QColor &second);

// Whether text on this background is best drawn light.
bool isDark(const QColor &background);

// The colour itself where it reads on the background; otherwise the colour
// moved toward the background's opposite until it does.
QColor readableOn(const QColor &colour, const QColor &background);

// The same for lines and marks, such as a focus frame, which need 3.
QColor visibleOn(const QColor &colour, const QColor &background);
