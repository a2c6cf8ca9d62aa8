#pragma once

#include "DeclarationParser.h"
#include "run/PathPatterns.h"

#include <QList>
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
    SourceScanner(const PathPatterns &patterns, const DeclarationParser &parser);

    // Sorted local paths of the selected files below folder. Folders that
    // cannot be read, the given one included, are added to skipped.
    QStringList findFiles(const QString &folder, QStringList *skipped) const;

    // Reads and parses one file; a file that cannot be read sets error.
    ScannedFile scanFile(const QString &folder, const QString &path, QString *error) const;

    bool isSelected(const QString &path) const;

private:
    PathPatterns m_patterns;
    DeclarationParser m_parser;
};
