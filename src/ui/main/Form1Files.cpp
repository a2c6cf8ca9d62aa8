/*
 * Opens configuration files for the main window, either from a given path or from the Recent
 * Configurations submenu, and reports saves left unfinished. fillRecentConfigurations rebuilds the
 * submenu from the stored list. Each entry first composes any pending typing, then checks that the
 * file still exists before openConfiguration loads it.
 */
#include "ui/main/Form1.h"

#include "diagnostics/ErrorContext.h"
#include "platform/Platform.h"
#include "ui/main/RecentConfigurations.h"
#include "ui/picker/LoadConfigurationFile.h"

#include <QAction>
#include <QMenu>

void Form1::openConfiguration(const QString &path)
{
    // As after the picker's OK: the load has composed the line already.
    const RecompositionScope composedOnce;
    LoadConfigurationFile(path);
    UpdateCommandLineOptions();
}

void Form1::reportUnfinishedSaves()
{
    ErrorContext context(QStringLiteral("Form1"), QStringLiteral("Form_Load"),
                         QStringLiteral("Settling Unfinished Saves"));
    // Each status returned by the file system goes through the context's check, which therefore
    // sees every unfinished save.
    for (const Status &report : Platform::fileSystem().settleUnfinishedSaves())
        context.check(report);
}

void Form1::RecentConfiguration_Click(const QString &path)
{
    // These items are created after connectHandlers has hooked every menu action to
    // leaveFocusedControl, so they call it themselves.
    leaveFocusedControl();
    ErrorContext context(QStringLiteral("Form1"), QStringLiteral("RecentConfiguration_Click"),
                         QStringLiteral("Loading Configuration File"),
                         QStringLiteral("FileName As String"), path);
    // A file that has gone is not loaded: that would only empty the lists.
    if (!Platform::fileSystem().fileExists(path)) {
        context.report(53, QStringLiteral("File not found"));
        // Dropping the path means the next fill of the submenu no longer lists it.
        RecentConfigurations::forget(path);
        return;
    }
    openConfiguration(path);
}

void Form1::fillRecentConfigurations()
{
    MenuRecentConfigurations->clear();
    const QStringList paths = RecentConfigurations::list();
    for (qsizetype entry = 0; entry < paths.size(); ++entry) {
        const QString path = paths.at(entry);
        QString caption = path;
        // A single ampersand would mark a mnemonic and vanish from the caption, so "A&B" becomes
        // "A&&B" and shows as written.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The entry number counts from 1 and becomes the mnemonic, so the first path reads "&1 "
        // followed by the path.
        QAction *item = MenuRecentConfigurations->addAction(
            QLatin1Char('&') + QString::number(entry + 1) + QLatin1Char(' ') + caption);
        connect(item, &QAction::triggered, this, [this, path] { RecentConfiguration_Click(path); });
    }
    // An empty list leaves the submenu greyed out rather than open on nothing.
    MenuRecentConfigurations->setEnabled(!paths.isEmpty());
}
