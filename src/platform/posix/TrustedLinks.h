#pragma once

#include "platform/Status.h"

#include <QByteArray>

// The file that a path names once each final link is followed, refusing a
// link that another user put in a folder others can write.
Result<QByteArray> followTrustedLinks(QByteArray path);
