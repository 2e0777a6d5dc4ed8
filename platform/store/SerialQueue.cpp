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
    QString name;
};

namespace {

// The queue whose thread this is; none on any other thread.
thread_local const void* currentQueue = nullptr;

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
        // Started under the lock, so that blocks posted from many threads at once start one thread.
        // It owns a reference, so a queue released from its own thread can let it run out.
        if (!m_thread.joinable())
            m_thread = std::thread([shared = m_shared] {
                currentQueue = shared.get();
                QThread::currentThread()->setObjectName(shared->name);
                for (;;) {
                    std::function<void()> next;
                    {
                        std::unique_lock lock(shared->mutex);
                        shared->wake.wait(lock,
                                          [&] { return shared->isStopping || !shared->blocks.empty(); });
                        if (shared->blocks.empty())
                            return;
                        next = std::move(shared->blocks.front());
                        shared->blocks.pop_front();
                    }
                    next();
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
