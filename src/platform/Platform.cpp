/*
 * Holds one process-wide set of platform services, built natively on first access, that install()
 * may replace in whole or in part; each accessor dereferences the current service.
 */
#include "platform/Platform.h"

namespace Platform {
namespace {

Services &current()
{
    // Made on the first call of any accessor or of install().
    static Services services = nativeServices();
    return services;
}

} // namespace

void install(Services services)
{
    Services &target = current();
    Services native;
    // A partial set keeps the native service where none is given.
    if (!services.fileSystem || !services.messageBoxes || !services.processLauncher ||
        !services.desktop || !services.clock)
        native = nativeServices();
    // Each member takes the given service, else the fresh native one, so a double installed
    // earlier is replaced as well.
    target.fileSystem =
        services.fileSystem ? std::move(services.fileSystem) : std::move(native.fileSystem);
    target.messageBoxes =
        services.messageBoxes ? std::move(services.messageBoxes) : std::move(native.messageBoxes);
    target.processLauncher = services.processLauncher ? std::move(services.processLauncher)
                                                      : std::move(native.processLauncher);
    target.desktop = services.desktop ? std::move(services.desktop) : std::move(native.desktop);
    target.clock = services.clock ? std::move(services.clock) : std::move(native.clock);
}

FileSystem &fileSystem()
{
    return *current().fileSystem;
}
MessageBoxes &messageBoxes()
{
    return *current().messageBoxes;
}
ProcessLauncher &processLauncher()
{
    return *current().processLauncher;
}
Desktop &desktop()
{
    return *current().desktop;
}
Clock &clock()
{
    return *current().clock;
}

} // namespace Platform
