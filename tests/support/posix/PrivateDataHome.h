#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A user data folder of the test's own, so that the copies of old text that
// saves in place keep are where the test sees them, and nowhere else.
class PrivateDataHome
{
public:
    // Points XDG_DATA_HOME here for the rest of the test program.
    void install() const;
    QString unfinishedSaves() const;
    // The names in the folder of unfinished saves that match the pattern.
    QStringList unfinishedSaveNames(const QString &pattern = QStringLiteral("*")) const;

private:
    QTemporaryDir m_folder;
};
