/*
 * Threads draw numbered turns in lock() and unlock() calls the next, so the lock passes in arrival
 * order.
 */
#include "FairMutex.h"

void FairMutex::lock()
{
    std::unique_lock lock(m_mutex);
    const std::uint64_t turn = m_nextTurn++;
    m_turnChanged.wait(lock, [&] { return m_currentTurn == turn; });
}

void FairMutex::unlock()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_currentTurn;
    }
    // Every waiter must wake, since only the one whose turn has come can go on.
    m_turnChanged.notify_all();
}
