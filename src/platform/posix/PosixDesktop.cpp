#include "platform/posix/PosixDesktop.h"

#include "platform/PathMapping.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>

namespace {

QUrl urlFor(const QString &addressOrPath)
{
    const QUrl url(addressOrPath, QUrl::StrictMode);
    // A single letter before ":" is a drive, not a scheme.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QFileInfo(nativePath(addressOrPath)).absoluteFilePath());
}

Status openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url)
               ? Status::ok()
               : Status::failed(ENOEXEC, QStringLiteral("No program opens ") + url.toString());
}

} // namespace

Status PosixDesktop::open(const QString &addressOrFolder)
{
    return openUrl(urlFor(addressOrFolder));
}

Status PosixDesktop::showHelp(const QString &helpFile)
{
    const QString path = QFileInfo(nativePath(helpFile)).absoluteFilePath();
    if (!QFileInfo(path).isFile())
        return Status::fromErrno(ENOENT);
    // The desktop's opener hands the file to whichever help viewer the user
    // has installed, on any desktop and without one.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return openUrl(QUrl::fromLocalFile(path));
    return QProcess::startDetached(opener, {path})
               ? Status::ok()
               : Status::failed(ENOEXEC, QStringLiteral("No program opens ") + path);
}
