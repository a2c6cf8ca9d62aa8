#pragma once

#include "platform/Status.h"

#include <QByteArray>
#include <QList>

#include <sys/stat.h>

// An open descriptor that closes with its owner.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    Descriptor(Descriptor &&other) noexcept
        : m_fd(other.release())
    {}
    Descriptor &operator=(Descriptor &&other) noexcept;
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor();

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    int release();

private:
    int m_fd = -1;
};

// Steps on open file descriptors that report as the platform layer does.
namespace DescriptorIo {

// Writes all of the bytes from the descriptor's offset on, marking each
// stretch written as a step of a save where asked.
enum class Marked { No, Yes };
Status writeAll(int fd, const QByteArray &bytes, Marked marked = Marked::No);
Status closeDescriptor(int &fd);
// Refuses a folder, a pipe or a device.
Status regularFileStatus(int fd);
// Makes a rename or removal in the held folder last through a power cut.
Status syncFolder(int folder);
// The names in a held folder, "." and ".." left out; none where it cannot
// be read.
QList<QByteArray> entryNames(int folder);
// Reads the whole file from its start, whatever the descriptor's offset.
Result<QByteArray> readWhole(int fd);
// Writes the bytes from the file's start and cuts it after them.
Status writeWhole(int fd, const QByteArray &bytes);
bool sameFile(const struct stat &a, const struct stat &b);

} // namespace DescriptorIo
