#pragma once

#include <QString>

// The folder for the user's own files of the program: the program's folder
// where the user can write it, else the user's data folder for the program
// (made if missing). Without a data folder it is the program's folder, so a
// write goes where it was meant to and its failure is reported.
QString chooseUserFolder(const QString &programFolder, bool programFolderWritable);
