#pragma once

#include <QString>

// The whole content of an existing file; the empty text after a reported failure.
QString GetFileContents(const QString &FileName);
