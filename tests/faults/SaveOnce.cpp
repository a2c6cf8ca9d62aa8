// One save of a file, with the fault shim armed for its length: the file's
// path and a file holding the new text are the arguments. Prints the number
// of calls the save made, then its status number and description.

#include "platform/posix/PosixFileSystem.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <dlfcn.h>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    QFile text(QFile::decodeName(argv[2]));
    if (!text.open(QIODevice::ReadOnly))
        return 2;
    const QString newText = QString::fromLatin1(text.readAll());
    text.close();
    const auto arm = reinterpret_cast<void (*)(int)>(::dlsym(RTLD_DEFAULT, "scrivlet_fault_arm"));
    const auto calls = reinterpret_cast<long (*)()>(::dlsym(RTLD_DEFAULT, "scrivlet_fault_calls"));
    PosixFileSystem files;
    if (arm)
        arm(1);
    const Status status = files.replaceText(QFile::decodeName(argv[1]), newText);
    if (arm)
        arm(0);
    std::printf("%ld %d %s\n", calls ? calls() : 0L, status.number(),
                status.description().toLocal8Bit().constData());
    return 0;
}
