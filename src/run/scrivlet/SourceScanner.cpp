#include "SourceScanner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringDecoder>

namespace {

// ASP sites are mostly written in a Windows code page; take UTF-8 when the bytes
// are valid UTF-8 and fall back to Latin-1 rather than lose characters.
QString decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

} // namespace

SourceScanner::SourceScanner(const PathPatterns &patterns, const DeclarationParser &parser)
    : m_patterns(patterns)
    , m_parser(parser)
{}

bool SourceScanner::isSelected(const QString &path) const
{
    return m_patterns.verdict(path) == PathPatterns::Verdict::Kept;
}

QStringList SourceScanner::findFiles(const QString &folder, QStringList *skipped) const
{
    // The walk passes over a folder it cannot open without a word, so each
    // folder is checked on the way; linked folders are not walked into.
    const auto checkFolder = [skipped](const QFileInfo &info) {
        if (!info.isSymLink() && !(info.isReadable() && info.isExecutable()))
            *skipped << QDir::fromNativeSeparators(info.filePath());
    };
    checkFolder(QFileInfo(folder));
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir()) {
            checkFolder(info);
            continue;
        }
        const QString path = QDir::fromNativeSeparators(info.filePath());
        if (isSelected(path))
            files << path;
    }
    files.sort(Qt::CaseInsensitive);
    return files;
}

ScannedFile SourceScanner::scanFile(const QString &folder, const QString &path,
                                    QString *error) const
{
    ScannedFile scanned;
    scanned.path = path;
    scanned.relativePath = QDir(folder).relativeFilePath(path);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return scanned;
    }
    scanned.source = m_parser.parse(decode(file.readAll()), path);
    return scanned;
}
