#include "SerialQueue.h"

#include <QThread>
#include <condition_variable>
#include <deque>
#include <mutex>

struct SerialQueue::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> blocks;
    bool isStopping = false;
};

SerialQueue::SerialQueue(const QString& name)
    : m_shared(std::make_shared<Shared>())
{
    // The thread owns a reference, so a queue released from its own thread can let it run out.
    m_thread = std::thread([shared = m_shared, name] {
        QThread::currentThread()->setObjectName(name);
        for (;;) {
            std::function<void()> block;
            {
                std::unique_lock lock(shared->mutex);
                shared->wake.wait(lock, [&] { return shared->isStopping || !shared->blocks.empty(); });
                if (shared->blocks.empty())
                    return;
                block = std::move(shared->blocks.front());
                shared->blocks.pop_front();
            }
            block();
        }
    });
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->isStopping = true;
    }
    m_shared->wake.notify_all();
    if (isCurrent())
        m_thread.detach();
    else
        m_thread.join();
}

void SerialQueue::async(std::function<void()> block)
{
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->blocks.push_back(std::move(block));
    }
    m_shared->wake.notify_one();
}

void SerialQueue::sync(const std::function<void()>& block)
{
    if (isCurrent()) {
        block();
        return;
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
    return std::this_thread::get_id() == m_thread.get_id();
}
