#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <thread>

// One worker thread that runs blocks in order; the queue of a private-queue context. The thread
// starts with the first block: a start makes several such contexts and most stay idle for a while.
class SerialQueue {
public:
    explicit SerialQueue(const QString& name);
    // Runs what is queued, then stops the thread.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(std::function<void()> block);
    // Waits for the block; runs it inline when called on the queue itself.
    void sync(const std::function<void()>& block);
    bool isCurrent() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
