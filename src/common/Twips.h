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

// Pixels, rounded to whole device pixels of the screen the layout was fitted
// to, so that frames and lines land on device pixels at fractional scales.
int toPixels(int twips);
// The same for a height or a distance down, which a short screen can shrink.
int toPixelsDown(int twips);
// Pixels rounded up or down to whole device pixels.
int wholeDevicePixelsAbove(int pixels);
int wholeDevicePixelsBelow(int pixels);
QRect rect(int left, int top, int width, int height);
void place(QWidget *widget, int left, int top, int width, int height);
// Sets a fixed client size.
void setClientSize(QWidget *window, int width, int height);

// Fits the layout to the screen's free area (in device-independent pixels of
// a screen with that ratio to its own) for a window whose client area has
// this size in twips, with its title bar, its frame and the given number of
// bars of text (a menu bar) above the client. A large font setting or a
// screen scale would otherwise push the bottom buttons off the screen. The
// window first gives up as much of its elastic height as it needs (see
// elasticGivenUp), then the application font shrinks, and the layout with it
// once below its designed size, but never below the size desktops call
// small; then the layout's height shrinks a little more, and a window that
// still does not fit scrolls (see clientRoom). True when the font changed.
bool fitApplicationFont(const QRect &area, double devicePixelRatio, int width, int height,
                        int elastic, int textBars);

// Twips of its elastic height that the window last fitted gave up.
int elasticGivenUp();

// The largest client a window with the given bars of text may have on the
// area it was fitted to.
QSize clientRoom(const QRect &area, int textBars);

} // namespace Twips
