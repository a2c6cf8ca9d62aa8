#pragma once

#include "platform/Status.h"

#include <QByteArray>

// Steps on open file descriptors that report as the platform layer does.
namespace DescriptorIo {

// Writes all of the bytes from the descriptor's offset on, marking each
// stretch written as a step of a save.
Status writeAll(int fd, const QByteArray &bytes);
Status closeDescriptor(int &fd);
// Refuses a folder, a pipe or a device.
Status regularFileStatus(int fd);

} // namespace DescriptorIo
