#pragma once

#include <QIcon>

// The program's icon, shown by its windows and in the About window.
namespace ProgramIcon {

QIcon icon();

} // namespace ProgramIcon
