#include "common/Twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QWidget>

#include <cmath>

namespace {

constexpr double TwipsPerPixel = 15.0;

// The average character width, measured over the alphabet as dialog units
// measure it, of the classic 8-point dialog font at 96 dots per inch.
constexpr double ReferenceAverageWidth = 5.5;

double averageWidth(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(
               QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
           52.0;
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
