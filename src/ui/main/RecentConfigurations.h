#pragma once

#include <QStringList>

// The configuration files loaded or saved last, newest first, kept in the
// user's configuration folder from one run to the next.
namespace RecentConfigurations {

constexpr int Kept = 8;

QStringList list();
// Puts the file first, once, and lets the oldest go beyond the kept number.
void remember(const QString &path);
void forget(const QString &path);

} // namespace RecentConfigurations
