#pragma once

#include "platform/windows/WindowsClock.h"
#include "platform/windows/WindowsFileSystem.h"
#include "platform/windows/WindowsProcessLauncher.h"

// This build's backend, named by role for code that builds on it, such as
// the test doubles, so that such code is the same on every system.
using NativeFileSystem = WindowsFileSystem;
using NativeProcessLauncher = WindowsProcessLauncher;
using NativeClock = WindowsClock;
