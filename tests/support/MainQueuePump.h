#pragma once

#include <functional>

// Runs the main thread's event loop until the condition holds or the timeout passes;
// answers the condition's last value.
bool pumpMainQueueUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 30000);
// Runs everything already queued on the main queue.
void drainMainQueue();
