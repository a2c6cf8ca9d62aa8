/*
 * Saves a grab of a window as a PNG. The file name records the font resolution, the physical
 * screen size and the scale settings, so shots from different display setups can sit in one
 * folder. With SCRIVLET_SCREENSHOTS unset it writes nothing and reports success.
 */
#include "support/Screenshots.h"

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

bool saveScreenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("SCRIVLET_SCREENSHOTS");
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    const QString dpi = qEnvironmentVariable("QT_FONT_DPI", QStringLiteral("96"));
    const QSize screen = window->screen()->size() * window->screen()->devicePixelRatio();
    // A scale given per screen is named apart from one given for the program.
    const bool perScreen = qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS");
    const QString scale = perScreen ? qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS")
                                    : qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    // With name "about", 96 dpi, a 1920x1080 screen and no scale variables, the file is
    // about-96dpi-1920x1080-scale1.png.
    return window->grab().save(
        folder + QLatin1Char('/') + name + QLatin1Char('-') + dpi +
        QStringLiteral("dpi-%1x%2-").arg(screen.width()).arg(screen.height()) +
        (perScreen ? QStringLiteral("screen-scale") : QStringLiteral("scale")) + scale +
        QStringLiteral(".png"));
}
