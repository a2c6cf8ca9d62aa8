/*
 * Computes each colour's relative luminance from its sRGB channels and the contrast ratio of two
 * colours. It also moves a colour toward white or black in tenths until it reaches 4.5 for text or
 * 3 for marks.
 */
#include "common/ColourContrast.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double ReadableContrast = 4.5;
constexpr double VisibleContrast = 3.0;

double channelLuminance(double value)
{
    // Undoes the sRGB transfer curve: channel values up to 0.04045 are linear, and brighter ones
    // follow the 2.4 power.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channelLuminance(rgb.redF()) + 0.7152 * channelLuminance(rgb.greenF()) +
           0.0722 * channelLuminance(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Example: setting (L + 0.05) / 0.05 equal to 1.05 / (L + 0.05) gives L ≈ 0.179, where either text
// colour reaches a ratio of about 4.58.
bool isDark(const QColor &background)
{
    // Mid grey has the same contrast against black as against white.
    return luminance(background) < 0.18;
}

namespace {

QColor movedToContrast(const QColor &colour, const QColor &background, double ratio)
{
    const QColor target = isDark(background) ? QColor(Qt::white) : QColor(Qt::black);
    QColor mixed = colour.toRgb();
    // Each step mixes the original colour, not the last mix, a tenth further toward the target.
    // Step 10 is the target itself, and the loop stops at the first mix that reaches the ratio.
    for (int step = 1; step <= 10 && contrastRatio(mixed, background) < ratio; ++step) {
        const double share = step / 10.0;
        const QColor from = colour.toRgb();
        mixed = QColor::fromRgbF(float(from.redF() + (target.redF() - from.redF()) * share),
                                 float(from.greenF() + (target.greenF() - from.greenF()) * share),
                                 float(from.blueF() + (target.blueF() - from.blueF()) * share));
    }
    return mixed;
}

} // namespace

QColor readableOn(const QColor &colour, const QColor &background)
{
    return movedToContrast(colour, background, ReadableContrast);
}

QColor visibleOn(const QColor &colour, const QColor &background)
{
    return movedToContrast(colour, background, VisibleContrast);
}
