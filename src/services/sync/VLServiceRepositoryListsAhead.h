#pragma once

#include <deque>
#include <memory>
#include <mutex>

class VLServiceUpdateRepositoriesOperation;

// The organisations' repository lists of one sync, asked for before the queue runs their
// operations, a few at a time and in the order they were enqueued. The operations ahead of them
// hold the queue's workers while they wait for the shared context (the account list's long merge
// above all), and the server would wait with them; an operation the queue reaches first asks for
// its own list, as any other does.
class VLServiceRepositoryListsAhead : public std::enable_shared_from_this<VLServiceRepositoryListsAhead> {
public:
    // Lists asked ahead and not yet ended, beside the ones the queue's running operations ask.
    static constexpr int MaximumListsInFlight = 4;

    // Main thread, in the order of enqueueing; each operation prepared to ask ahead.
    void addOperation(const std::shared_ptr<VLServiceUpdateRepositoriesOperation>& operation);
    // Once the operations were enqueued.
    void start();

private:
    void askNextLists();
    void listDidEnd();

    std::mutex m_mutex;
    std::deque<std::weak_ptr<VLServiceUpdateRepositoriesOperation>> m_waiting;
    int m_inFlight = 0;
};
