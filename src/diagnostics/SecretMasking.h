#pragma once

#include <QString>

// Connection strings carry passwords; a report must never show them.
QString maskSecrets(const QString &text);
