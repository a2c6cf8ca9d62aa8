#pragma once

#include "platform/Status.h"

#include <QByteArray>

// Replaces a file's text whole or not at all; the path is in the file
// system's encoding. What FileSystem::replaceText promises.
Status replaceFileText(const QByteArray &path, const QByteArray &bytes);
