#pragma once

#include "platform/Status.h"
#include "platform/posix/DescriptorIo.h"

#include <QString>

// A folder of the program's below the user's data folder that only the user
// may enter: it holds what no other user may read, swap or plant, such as the
// copy of a file's old text during a save or the files of a run. It is made
// mode 0700 whatever the umask, reached by a checked walk and checked through
// its descriptor, each time it is used.
Result<Descriptor> openPrivateFolder(const QString &name);
// Where that folder lies, whether it is there or not.
QString privateFolderPath(const QString &name);

// Whether nobody but the user (or root) can rename, remove or add an entry
// of any folder on the way to this one, links included, so that the path
// still names the same folder when a program is told of it later.
bool onlyUserCanChange(const QString &folder);
