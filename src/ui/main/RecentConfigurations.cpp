#include "ui/main/RecentConfigurations.h"

#include <QDir>
#include <QSettings>

#include <memory>

namespace RecentConfigurations {

namespace {

const QString Key = QStringLiteral("RecentConfigurations");

// An INI file rather than the registry, so the list lies in the user's
// configuration folder on every system.
std::unique_ptr<QSettings> store()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("scrivlet-configurator"),
                                       QStringLiteral("scrivlet-configurator"));
}

} // namespace

QStringList list()
{
    return store()->value(Key).toStringList().mid(0, Kept);
}

// One file is one entry, whichever separators its path came with.
void remember(const QString &given)
{
    const QString path = QDir::toNativeSeparators(given);
    QStringList paths = list();
    paths.removeAll(path);
    paths.prepend(path);
    store()->setValue(Key, paths.mid(0, Kept));
}

void forget(const QString &given)
{
    const QString path = QDir::toNativeSeparators(given);
    QStringList paths = list();
    if (paths.removeAll(path) > 0)
        store()->setValue(Key, paths);
}

} // namespace RecentConfigurations
