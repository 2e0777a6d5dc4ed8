#pragma once

#include <functional>

inline constexpr char MainThreadAssertionText[] = "Method is expected to be performed on main thread.";
inline constexpr char BackgroundThreadAssertionText[] =
    "Method is expected to be performed on a background thread.";

// The main (GUI) thread's queue: blocks run in FIFO order by the Qt event loop.
namespace MainQueue {
void async(std::function<void()> block);
// Runs the block on the main thread and waits for it; inline when already there.
void sync(const std::function<void()>& block);
bool isMainThread();
} // namespace MainQueue
