#include "SerialQueue.h"

#include "MainQueue.h"

#include <QThread>
#include <condition_variable>
#include <deque>
#include <mutex>

struct SerialQueue::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> blocks;
    // A block runs, on the queue's thread or inline on a caller of sync.
    bool isRunning = false;
    bool isStopping = false;
    QString name;
};

namespace {

// The queue whose block this thread runs; none on any other thread.
thread_local const void* currentQueue = nullptr;

// Marks the thread as the queue's for the length of a block, queues of outer blocks restored after.
class CurrentQueueScope {
public:
    explicit CurrentQueueScope(const void* queue)
        : m_outer(std::exchange(currentQueue, queue))
    {
    }
    ~CurrentQueueScope() { currentQueue = m_outer; }
    CurrentQueueScope(const CurrentQueueScope&) = delete;
    CurrentQueueScope& operator=(const CurrentQueueScope&) = delete;

private:
    const void* m_outer;
};

} // namespace

SerialQueue::SerialQueue(const QString& name)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->name = name;
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->isStopping = true;
    }
    m_shared->wake.notify_all();
    if (!m_thread.joinable())
        return;
    // Released by one of its own blocks: the thread runs the rest once that block returns.
    if (isCurrent() || m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void SerialQueue::async(std::function<void()> block)
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->blocks.push_back(std::move(block));
        // Started under the lock, so that blocks posted from many threads at once start one thread.
        // It owns a reference, so a queue released from its own thread can let it run out.
        if (!m_thread.joinable())
            m_thread = std::thread([shared = m_shared] {
                QThread::currentThread()->setObjectName(shared->name);
                for (;;) {
                    std::function<void()> next;
                    {
                        std::unique_lock lock(shared->mutex);
                        shared->wake.wait(lock, [&] {
                            return (shared->isStopping && shared->blocks.empty()) ||
                                   (!shared->blocks.empty() && !shared->isRunning);
                        });
                        if (shared->blocks.empty())
                            return;
                        next = std::move(shared->blocks.front());
                        shared->blocks.pop_front();
                        shared->isRunning = true;
                    }
                    {
                        const CurrentQueueScope scope(shared.get());
                        next();
                    }
                    std::lock_guard lock(shared->mutex);
                    shared->isRunning = false;
                }
            });
    }
    m_shared->wake.notify_one();
}

void SerialQueue::sync(const std::function<void()>& block)
{
    if (isCurrent()) {
        block();
        return;
    }
    // An idle queue's block runs on the waiting thread itself, in the queue's turn, as if on the
    // queue: a context made for one edit then never starts a thread, and nothing hops between two.
    // Never on the main thread, whose code the queue's blocks are not written for.
    if (!MainQueue::isMainThread()) {
        // The block may release the queue.
        const std::shared_ptr<Shared> shared = m_shared;
        std::unique_lock lock(shared->mutex);
        if (shared->blocks.empty() && !shared->isRunning) {
            shared->isRunning = true;
            lock.unlock();
            {
                const CurrentQueueScope scope(shared.get());
                block();
            }
            lock.lock();
            shared->isRunning = false;
            const bool hasWaitingBlocks = !shared->blocks.empty();
            lock.unlock();
            if (hasWaitingBlocks)
                shared->wake.notify_one();
            return;
        }
    }
    std::mutex doneMutex;
    std::condition_variable doneCondition;
    bool isDone = false;
    async([&] {
        block();
        std::lock_guard lock(doneMutex);
        isDone = true;
        doneCondition.notify_one();
    });
    std::unique_lock lock(doneMutex);
    doneCondition.wait(lock, [&] { return isDone; });
}

bool SerialQueue::isCurrent() const
{
    return currentQueue == m_shared.get();
}
