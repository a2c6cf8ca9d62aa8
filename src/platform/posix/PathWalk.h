#pragma once

#include "platform/Status.h"
#include "platform/posix/DescriptorIo.h"

#include <QByteArray>

// A path resolved one name at a time from the root or the current folder,
// each link read and judged here rather than followed by the kernel. A link
// is followed when the user or root owns it, or when it lies in a folder
// that only the user or root can change; any other is refused and named.
// What the walk gives back is held by descriptor, so a folder swapped on the
// path afterwards changes nothing.
namespace PathWalk {

enum class Trust {
    // Links of other users are refused only in folders that others can
    // write or own.
    Links,
    // Nobody but the user or root can change any folder on the way, so the
    // path itself can be handed on and still leads to the same place.
    WholePath,
};

// A folder held for the *at calls, and a name in it that is no link (or not
// there at all).
struct Place
{
    Descriptor folder;
    QByteArray name;
    // The path as the kernel would reach the place now, for reports and for
    // the names of kept copies.
    QByteArray path;
};

// The folder a path names, held for the *at calls.
Result<Descriptor> openFolder(const QByteArray &path, Trust trust = Trust::Links);
// The folder of the file a path names, its final links followed, and the
// file's name in it.
Result<Place> openPlace(const QByteArray &path, Trust trust = Trust::Links);

} // namespace PathWalk
