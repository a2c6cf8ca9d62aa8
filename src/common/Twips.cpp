#include "common/Twips.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QWidget>

#include <cmath>

namespace {

constexpr double TwipsPerPixel = 15.0;

// The average character width, measured over the alphabet as dialog units
// measure it, of the classic 8-point dialog font at 96 dots per inch.
constexpr double ReferenceAverageWidth = 5.5;

// Below this the text gets too small to read, fitting or not; desktops call
// it small.
constexpr double SmallestPoints = 8;

// On a screen too short for the layout even with the smallest text, its
// height may shrink this far below the font's share before the window
// scrolls: a row keeps room for a text box of that font.
constexpr double SmallestHeightShare = 0.9;
// The share the fitted window's height keeps.
double s_heightShare = 1;

// Twips of the fitted window's elastic height that it gave up to fit.
int s_givenUp = 0;

// The device pixels per device-independent pixel that edges are rounded for.
double s_devicePixelRatio = 1;

// Set once a window had to shrink the font below the layout's designed size
// to fit its screen: the layout's share of its designed size.
double s_fittedLayout = 0;
// The font chosen with it; the next window fits with the same two.
QFont s_fittedFont;

double averageWidth(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(
               QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
           52.0;
}

// What a window adds around its client: a title bar and each bar of text are
// a line and a half high, the frame a few pixels on each side.
QSize chromeSize(const QFont &font, int textBars)
{
    const int line = QFontMetrics(font).height();
    const int bar = int(std::ceil(line * 1.5)) + 4;
    const int frame = 8;
    return QSize(2 * frame, (1 + textBars) * bar + 2 * frame);
}

QSize outerSize(const QFont &font, int width, int height, int textBars)
{
    const double scale = Twips::scaleFor(font);
    return QSize(int(std::lround(width * scale)), int(std::lround(height * scale))) +
           chromeSize(font, textBars);
}

// The fewest device-independent pixels that make whole device pixels: 2 at
// 150 %, 4 at 125 %. A ratio with no short step gets none.
int deviceStep()
{
    for (int step = 1; step <= 4; ++step) {
        const double device = step * s_devicePixelRatio;
        if (std::abs(device - std::round(device)) < 1e-6)
            return step;
    }
    return 1;
}

// Pixels rounded to the nearest whole device pixels.
int toDevicePixels(double pixels)
{
    const int step = deviceStep();
    return step * int(std::lround(pixels / step));
}

} // namespace

namespace Twips {

double scaleFor(const QFont &font)
{
    if (s_fittedLayout > 0)
        return s_fittedLayout / TwipsPerPixel;
    return std::max(1.0, averageWidth(font) / ReferenceAverageWidth) / TwipsPerPixel;
}

double scale()
{
    // Measured again only when the application font changes.
    static QFont measuredFont;
    static double cached = 0;
    const QFont font = QApplication::font();
    if (cached == 0 || font != measuredFont) {
        measuredFont = font;
        cached = scaleFor(font);
    }
    return cached;
}

int toPixels(int twips)
{
    return toDevicePixels(twips * scale());
}

int toPixelsDown(int twips)
{
    return toDevicePixels(twips * scale() * s_heightShare);
}

int wholeDevicePixelsAbove(int pixels)
{
    const int step = deviceStep();
    return step * int(std::ceil(double(pixels) / step));
}

int wholeDevicePixelsBelow(int pixels)
{
    const int step = deviceStep();
    return step * int(std::floor(double(pixels) / step));
}

QRect rect(int left, int top, int width, int height)
{
    // Edges are rounded, not sizes, so neighbours meet without gaps.
    const int x = toPixels(left);
    const int y = toPixelsDown(top);
    return QRect(x, y, toPixels(left + width) - x, toPixelsDown(top + height) - y);
}

void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(rect(left, top, width, height));
}

void setClientSize(QWidget *window, int width, int height)
{
    window->setFixedSize(toPixels(width), toPixelsDown(height));
}

} // namespace Twips

namespace Twips {

bool fitApplicationFont(const QRect &area, double devicePixelRatio, int width, int height,
                        int elastic, int textBars)
{
    s_devicePixelRatio = devicePixelRatio;
    s_givenUp = 0;
    s_heightShare = 1;
    if (area.isEmpty())
        return false;
    QFont font = QApplication::font();
    QFont small = font;
    small.setPointSizeF(SmallestPoints);
    const int smallest = QFontInfo(small).pixelSize();
    const int original = QFontInfo(font).pixelSize();
    const auto fits = [&](int givenUp) {
        const QSize outer = outerSize(font, width, height - givenUp, textBars);
        return outer.width() <= area.width() && outer.height() <= area.height();
    };
    if (!(s_fittedLayout > 0 && font == s_fittedFont && fits(elastic))) {
        s_fittedLayout = 0;
        // Whole pixels keep the glyphs on the grid their hinting was made for.
        for (int pixels = original; pixels > smallest && !fits(elastic); --pixels) {
            font.setPixelSize(pixels - 1);
            // A screen scale can leave fewer device-independent pixels than the
            // layout was designed for; then the layout shrinks with the font.
            const double share = averageWidth(font) / ReferenceAverageWidth;
            s_fittedLayout = share < 1 ? share : 0;
        }
    }
    // The elastic height gives up no more than the font leaves it to.
    while (s_givenUp < elastic && !fits(s_givenUp))
        s_givenUp = std::min(elastic, s_givenUp + int(TwipsPerPixel));
    if (!fits(s_givenUp)) {
        // Less a step of whole device pixels, which rounding can add.
        const double room = area.height() - chromeSize(font, textBars).height() - deviceStep();
        const double share = room / ((height - s_givenUp) * scaleFor(font));
        if (share >= SmallestHeightShare)
            s_heightShare = share;
    }
    if (QFontInfo(font).pixelSize() == original)
        return false;
    s_fittedFont = font;
    QApplication::setFont(font);
    return true;
}

int elasticGivenUp()
{
    return s_givenUp;
}

QSize clientRoom(const QRect &area, int textBars)
{
    return area.size() - chromeSize(QApplication::font(), textBars);
}

} // namespace Twips
