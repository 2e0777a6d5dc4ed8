#include "VLServiceRepositoryListsAhead.h"

#include "VLServiceUpdateRepositoriesOperation.h"

void VLServiceRepositoryListsAhead::addOperation(
    const std::shared_ptr<VLServiceUpdateRepositoriesOperation>& operation)
{
    std::lock_guard lock(m_mutex);
    m_waiting.push_back(operation);
}

void VLServiceRepositoryListsAhead::start()
{
    askNextLists();
}

void VLServiceRepositoryListsAhead::askNextLists()
{
    for (;;) {
        std::shared_ptr<VLServiceUpdateRepositoriesOperation> operation;
        {
            std::lock_guard lock(m_mutex);
            if (m_inFlight >= MaximumListsInFlight || m_waiting.empty())
                return;
            operation = m_waiting.front().lock();
            m_waiting.pop_front();
            if (!operation)
                continue;
            // Counted before the ask: its end may come before the ask returns.
            ++m_inFlight;
        }
        // Held by the lists in flight: the window lasts until the last of them ended.
        if (!operation->askAhead([self = shared_from_this()] { self->listDidEnd(); })) {
            std::lock_guard lock(m_mutex);
            --m_inFlight;
        }
    }
}

void VLServiceRepositoryListsAhead::listDidEnd()
{
    {
        std::lock_guard lock(m_mutex);
        --m_inFlight;
    }
    askNextLists();
}
