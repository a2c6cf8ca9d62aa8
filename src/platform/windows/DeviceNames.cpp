#include "platform/windows/DeviceNames.h"

#include <QStringList>

#include <algorithm>

bool isDeviceName(const QString &path)
{
    static const QStringList plainDevices = {QStringLiteral("CON"),    QStringLiteral("PRN"),
                                             QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                             QStringLiteral("CONIN$"), QStringLiteral("CONOUT$"),
                                             QStringLiteral("CLOCK$")};
    // Only a drive's colon, the second character, ends a folder part (the
    // system takes any character before it for a drive): in "dir\con:x.bat"
    // the colon belongs to the name, whose device part is "con".
    const bool drive = path.size() >= 2 && path.at(1) == QLatin1Char(':');
    const qsizetype separator =
        std::max({path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')),
                  drive ? qsizetype(1) : qsizetype(-1)});
    QString name = path.mid(separator + 1);
    // The system ignores everything from the first dot or colon, and blanks
    // before it, when it looks for a device.
    const auto end = std::find_if(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('.') || c == QLatin1Char(':');
    });
    name.truncate(end - name.cbegin());
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    name = name.toUpper();
    if (plainDevices.contains(name))
        return true;
    // COM1 to COM9 and LPT1 to LPT9; newer systems add 0 and the superscripts.
    static const QString digits = QStringLiteral("0123456789\u00b9\u00b2\u00b3");
    return name.size() == 4 &&
           (name.startsWith(QLatin1String("COM")) || name.startsWith(QLatin1String("LPT"))) &&
           digits.contains(name.at(3));
}
