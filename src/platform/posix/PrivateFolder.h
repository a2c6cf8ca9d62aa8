#pragma once

#include "platform/Status.h"

#include <QString>

// A folder of the program's below the user's data folder that only the user
// may enter: it holds what no other user may read, swap or plant, such as the
// copy of a file's old text during a save or the files of a run.
Result<QString> privateFolder(const QString &name);
// Where that folder lies, whether it is there or not.
QString privateFolderPath(const QString &name);

// Whether nobody but the user (or root) can rename, remove or add the
// entries of this folder: the user's own folder that others cannot write, or
// a sticky folder of the user's or root's.
bool onlyUserCanChange(const QString &folder);
