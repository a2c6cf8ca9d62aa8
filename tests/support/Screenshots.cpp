#include "support/Screenshots.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

bool saveScreenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("SCRIVLET_SCREENSHOTS");
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    const QString dpi = qEnvironmentVariable("QT_FONT_DPI", QStringLiteral("96"));
    return window->grab().save(folder + QLatin1Char('/') + name + QLatin1Char('-') + dpi +
                               QStringLiteral("dpi.png"));
}
