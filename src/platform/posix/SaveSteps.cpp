/*
 * Holds a single test hook; mark() calls it only when set.
 */
#include "platform/posix/SaveSteps.h"

namespace SaveSteps {

namespace {
Hook installed = nullptr;
}

void setHook(Hook hook)
{
    installed = hook;
}

void mark(Step step)
{
    if (installed)
        installed(step);
}

} // namespace SaveSteps
