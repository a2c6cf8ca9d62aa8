// The platform services of the console program. Linked ahead of the
// library's own, they keep the window system's libraries out of the program:
// its messages go to standard error, and it opens nothing on the desktop.

#include "NativeBackend.h"
#include "cli/ConsoleMessageBoxes.h"
#include "platform/Platform.h"

#include <cerrno>

namespace {

class NoDesktop : public Desktop
{
public:
    Status open(const QString &) override { return Status::fromErrno(ENOSYS); }
    Status showHelp(const QString &) override { return Status::fromErrno(ENOSYS); }
};

} // namespace

Platform::Services Platform::nativeServices()
{
    Services services;
    services.fileSystem = std::make_unique<NativeFileSystem>();
    services.messageBoxes = std::make_unique<ConsoleMessageBoxes>();
    services.processLauncher = std::make_unique<NativeProcessLauncher>();
    services.desktop = std::make_unique<NoDesktop>();
    services.clock = std::make_unique<NativeClock>();
    return services;
}
