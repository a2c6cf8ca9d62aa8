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

// Below this the text gets too small to read, fitting or not.
constexpr int SmallestPixelSize = 8;

double averageWidth(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(
               QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
           52.0;
}

// A window's outer size for a client size in twips: a title bar and each bar
// of text are a line and a half high, the frame a few pixels on each side.
QSize outerSize(const QFont &font, int width, int height, int textBars)
{
    const double scale = Twips::scaleFor(font);
    const int line = QFontMetrics(font).height();
    const int bar = int(std::ceil(line * 1.5)) + 4;
    const int frame = 8;
    return QSize(int(std::lround(width * scale)) + 2 * frame,
                 int(std::lround(height * scale)) + (1 + textBars) * bar + 2 * frame);
}

} // namespace

namespace Twips {

double scaleFor(const QFont &font)
{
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
    return int(std::lround(twips * scale()));
}

QRect rect(int left, int top, int width, int height)
{
    // Edges are rounded, not sizes, so neighbours meet without gaps.
    const int x = toPixels(left);
    const int y = toPixels(top);
    return QRect(x, y, toPixels(left + width) - x, toPixels(top + height) - y);
}

void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(rect(left, top, width, height));
}

void setClientSize(QWidget *window, int width, int height)
{
    window->setFixedSize(toPixels(width), toPixels(height));
}

} // namespace Twips

namespace Twips {

bool fitApplicationFont(const QRect &area, int width, int height, int textBars)
{
    if (area.isEmpty())
        return false;
    QFont font = QApplication::font();
    const int original = QFontInfo(font).pixelSize();
    // Whole pixels keep the glyphs on the grid their hinting was made for.
    for (int pixels = original; pixels > SmallestPixelSize; --pixels) {
        const QSize outer = outerSize(font, width, height, textBars);
        if (outer.width() <= area.width() && outer.height() <= area.height())
            break;
        font.setPixelSize(pixels - 1);
    }
    if (QFontInfo(font).pixelSize() == original)
        return false;
    QApplication::setFont(font);
    return true;
}

} // namespace Twips
