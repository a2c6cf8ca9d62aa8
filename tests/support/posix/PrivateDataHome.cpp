/*
 * Points the XDG user data folder at a temporary folder, and lists the unfinished-save entries
 * kept under it, hidden and system files included.
 */
#include "support/posix/PrivateDataHome.h"

#include <QDir>
#include <QFile>

void PrivateDataHome::install() const
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder.path()));
}

QString PrivateDataHome::unfinishedSaves() const
{
    return m_folder.filePath(QStringLiteral("scrivlet-configurator/unfinished-saves"));
}

QStringList PrivateDataHome::unfinishedSaveNames(const QString &pattern) const
{
    return QDir(unfinishedSaves())
        .entryList({pattern},
                   QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
