#pragma once

#include <functional>

// Waits until done() holds or the time runs out, asking it every few
// milliseconds. The thread's events are handled meanwhile, so a window goes
// on painting and answering keys; the caller keeps its own controls from
// starting the same work twice. Without an application, or once it is
// quitting, the rest of the wait handles no events. True when done() held.
bool waitResponsively(const std::function<bool()> &done, int milliseconds);
