#pragma once

// The steps of a save at which a crash leaves the most behind. A test may
// set a hook that ends the process at one of them; unset, marking costs a
// test of one pointer.
namespace SaveSteps {

enum class Step { BeforeWrite, DuringWrite, BeforeTruncate, BeforeSync, BeforeRename, AfterWrite };

using Hook = void (*)(Step);
void setHook(Hook hook);
void mark(Step step);

} // namespace SaveSteps
