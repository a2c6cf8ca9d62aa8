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
    const QString scale = qEnvironmentVariable(
        "QT_SCALE_FACTOR", qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS", QStringLiteral("1")));
    return window->grab().save(
        folder + QLatin1Char('/') + name + QLatin1Char('-') + dpi +
        QStringLiteral("dpi-%1x%2-scale").arg(screen.width()).arg(screen.height()) + scale +
        QStringLiteral(".png"));
}
