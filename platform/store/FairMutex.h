#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A mutex handed to its waiters in the order they asked for it. A reader that takes a plain mutex
// again at once, part after part, keeps it from a waiting thread for all its parts, since the
// thread that just let go most often takes it before the woken waiter runs.
class FairMutex {
public:
    void lock();
    void unlock();

private:
    std::mutex m_mutex;
    std::condition_variable m_turnChanged;
    std::uint64_t m_nextTurn = 0;
    std::uint64_t m_currentTurn = 0;
};
