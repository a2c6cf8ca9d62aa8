#pragma once

#include <QString>
#include <QStringList>

// Where the user's data folder for the program lies, made or not; empty where
// the system names no data folder.
QString userDataFolderPath();

// The folder for the user's own files of the program: the program's folder
// where the user can write it, else the user's data folder for the program
// (made if missing). Without a data folder it is the program's folder, so a
// write goes where it was meant to and its failure is reported.
QString chooseUserFolder(const QString &programFolder, bool programFolderWritable);

// The first of the temporary folders that exists and that the user may
// write, else the user's data folder for the program (made if missing), in
// the system's own path form. A variable may name a temporary folder that was
// never made, and a new project's output must still go somewhere.
QString existingTemporaryFolder(const QStringList &temporaryFolders);
