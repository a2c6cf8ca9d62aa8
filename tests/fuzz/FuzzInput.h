#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Fuzz inputs are bytes; the program reads text the way it reads files.
inline QString fuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}
