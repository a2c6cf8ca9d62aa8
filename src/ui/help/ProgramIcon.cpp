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
    return QIcon(QStringLiteral(":/icons/scrivlet-configurator.png"));
}

} // namespace ProgramIcon
