#include "ui/help/ProgramIcon.h"

// The resources live in a static library, so nothing would pull them into the
// program unless they are asked for by name.
static void initialiseIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace ProgramIcon {

QIcon icon()
{
    initialiseIconResources();
    // A window hands every size its icon holds to the window system, and
    // a QIcon decodes its files as they are added: the 256-pixel original
    // would cost the start-up more than all the rest of the icon.
    QIcon icon;
    for (const int side : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/scrivlet-configurator-%1.png").arg(side),
                     QSize(side, side));
    return icon;
}

QPixmap picture(int side)
{
    initialiseIconResources();
    return QIcon(QStringLiteral(":/icons/scrivlet-configurator.png")).pixmap(side, side);
}

} // namespace ProgramIcon
