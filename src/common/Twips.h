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

// Shrinks the application font, and the layout with it, until a window whose
// client area has this size in twips fits the area (in device-independent
// pixels of a screen with that ratio to its own) with its title bar, its
// frame and the given number of bars of text (a menu bar) above the client.
// A large font setting or a screen scale would otherwise push the bottom
// buttons off the screen. Once the font had to shrink, the layout follows it
// below its designed size. True when the font changed.
bool fitApplicationFont(const QRect &area, double devicePixelRatio, int width, int height,
                        int textBars);

} // namespace Twips
