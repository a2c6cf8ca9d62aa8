#pragma once

#include "platform/Status.h"

#include <QByteArray>

#include <sys/stat.h>

// Steps on open file descriptors that report as the platform layer does.
namespace DescriptorIo {

// Writes all of the bytes from the descriptor's offset on, marking each
// stretch written as a step of a save.
Status writeAll(int fd, const QByteArray &bytes);
Status closeDescriptor(int &fd);
// Refuses a folder, a pipe or a device.
Status regularFileStatus(int fd);
// Copies from the descriptors' offsets on, to the end of the source.
Status copyBytes(int from, int to);
// Makes a rename or removal in the folder last through a power cut.
Status syncFolder(const QByteArray &folder);
bool sameFile(const struct stat &a, const struct stat &b);
// The folder part of a path in the file system's encoding.
QByteArray parentFolder(const QByteArray &path);

} // namespace DescriptorIo
