#pragma once

#include "DeclarationParser.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

struct ScannedFile
{
    QString path;         // local path, "/" separators
    QString relativePath; // below its input folder
    ParsedSource source;
};

struct ScannedFolder
{
    QString givenPath; // as the command line named it
    QString localPath;
    QList<ScannedFile> files;
};

// Walks an input folder for the files that the path patterns select and parses them.
class SourceScanner
{
public:
    // An empty mustNotHave pattern excludes nothing.
    SourceScanner(const QRegularExpression &mustHave, const QRegularExpression &mustNotHave,
                  const DeclarationParser &parser);

    // Sorted local paths of the selected files below folder. Folders that
    // cannot be read, the given one included, are added to skipped.
    QStringList findFiles(const QString &folder, QStringList *skipped) const;

    // Reads and parses one file; a file that cannot be read sets error.
    ScannedFile scanFile(const QString &folder, const QString &path, QString *error) const;

    bool isSelected(const QString &path) const;

private:
    QRegularExpression m_mustHave;
    QRegularExpression m_mustNotHave;
    DeclarationParser m_parser;
};
