#pragma once

#include <QString>

namespace HelpTexts {

// The help text a settings control shows in the help box, by the control's
// name; empty for a control without one. Some texts name the project's files
// or the Scrivlet's program file, so they take the values of the moment.
QString forControl(const QString &controlName, const QString &projectName,
                   const QString &applicationFolder);

} // namespace HelpTexts
