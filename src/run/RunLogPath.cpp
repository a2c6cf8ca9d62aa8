/*
 * Joins the output folder, a forward slash and the project name with ".log".
 */
#include "run/RunLogPath.h"

QString RunLogPath(const QString &outputFolder, const QString &projectName)
{
    return outputFolder + QLatin1Char('/') + projectName + QLatin1String(".log");
}
