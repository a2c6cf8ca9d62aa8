#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, shown by its windows and in the About window.
namespace ProgramIcon {

// In the small sizes a window's frame and the task bar show.
QIcon icon();

// Drawn from the full-size original, sharp at any size.
QPixmap picture(int side);

} // namespace ProgramIcon
