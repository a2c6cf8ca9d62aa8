#pragma once

#include <QString>

// The form of a path to give the wide file functions: the full path, as the
// system would make it, and beyond the old 260-character limit in the
// "\\?\" form, which those functions take up to 32,767 characters long.
QString win32Path(const QString &path);

// The path as a user writes it, without the "\\?\" form.
QString displayPath(const QString &path);
