/*
 * Builds the Windows services, one new object for each role, all owned by the returned Services
 * and handed whole to the caller, which takes them over.
 */
#include "platform/Platform.h"
#include "platform/QtMessageBoxes.h"
#include "platform/windows/WindowsClock.h"
#include "platform/windows/WindowsDesktop.h"
#include "platform/windows/WindowsFileSystem.h"
#include "platform/windows/WindowsProcessLauncher.h"

Platform::Services Platform::nativeServices()
{
    Services services;
    services.fileSystem = std::make_unique<WindowsFileSystem>();
    services.messageBoxes = std::make_unique<QtMessageBoxes>();
    services.processLauncher = std::make_unique<WindowsProcessLauncher>();
    services.desktop = std::make_unique<WindowsDesktop>();
    services.clock = std::make_unique<WindowsClock>();
    return services;
}
