#pragma once

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessLauncher.h"

#include <memory>

// The platform services in use. The native backend is installed on first use;
// tests install their doubles with install().
namespace Platform {

struct Services
{
    std::unique_ptr<FileSystem> fileSystem;
    std::unique_ptr<MessageBoxes> messageBoxes;
    std::unique_ptr<ProcessLauncher> processLauncher;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<Clock> clock;
};

Services nativeServices();
void install(Services services);

FileSystem &fileSystem();
MessageBoxes &messageBoxes();
ProcessLauncher &processLauncher();
Desktop &desktop();
Clock &clock();

} // namespace Platform
