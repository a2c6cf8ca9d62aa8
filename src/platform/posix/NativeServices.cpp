/*
 * Builds the services for this system: the file system, process launcher, desktop and clock each
 * get their POSIX implementation, and message boxes come from the Qt implementation.
 */
#include "platform/Platform.h"
#include "platform/QtMessageBoxes.h"
#include "platform/posix/PosixDesktop.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcessLauncher.h"
#include "platform/posix/SystemClock.h"

Platform::Services Platform::nativeServices()
{
    Services services;
    services.fileSystem = std::make_unique<PosixFileSystem>();
    services.messageBoxes = std::make_unique<QtMessageBoxes>();
    services.processLauncher = std::make_unique<PosixProcessLauncher>();
    services.desktop = std::make_unique<PosixDesktop>();
    services.clock = std::make_unique<SystemClock>();
    return services;
}
