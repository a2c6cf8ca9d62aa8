#pragma once

#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcessLauncher.h"
#include "platform/posix/SystemClock.h"

// This build's backend, named by role for code that builds on it, such as
// the test doubles, so that such code is the same on every system.
using NativeFileSystem = PosixFileSystem;
using NativeProcessLauncher = PosixProcessLauncher;
using NativeClock = SystemClock;
