#pragma once

#include <QRect>

class QFont;
class QWidget;

// Window layouts are given in twips. They convert at 15 twips per pixel, and the
// whole layout grows with the platform font the way dialog units do, so that
// captions designed for an 8-point dialog font still fit.
namespace Twips {

// Pixels per twip for the given font.
double scaleFor(const QFont &font);
// Pixels per twip for the current application font.
double scale();

int toPixels(int twips);
QRect rect(int left, int top, int width, int height);
void place(QWidget *widget, int left, int top, int width, int height);
// Sets a fixed client size.
void setClientSize(QWidget *window, int width, int height);

} // namespace Twips
