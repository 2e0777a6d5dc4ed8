#include "OperationQueue.h"

#include "Assert.h"

#include <QThread>
#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

class OperationQueuePrivate : public std::enable_shared_from_this<OperationQueuePrivate> {
public:
    enum class Phase { Waiting, Ready, Dispatched };
    struct Entry {
        KDOperationPtr operation;
        Phase phase = Phase::Waiting;
        bool countsTowardsLimit = false;
    };

    void add(const KDOperationPtr& operation);
    void readinessChanged(const KDOperation* operation);
    // Hands ready operations to workers; answers how many idle workers the waiting jobs need
    // woken, which the caller wakes once it has let go of the lock (wakeWorkers).
    [[nodiscard]] size_t scheduleLocked();
    void wakeWorkers(size_t count);
    void workerLoop();
    QList<KDOperationPtr> operations() const;
    void waitUntilEmpty();
    void cancelAll();
    void shutdown();

    mutable std::mutex mutex;
    std::condition_variable workCondition;
    std::condition_variable emptyCondition;
    QString name;
    int maxConcurrentOperationCount = OperationQueue::DefaultMaxConcurrentOperationCount;
    bool suspended = false;
    // Callers of cancelAllOperations under way; the queue starts nothing while one cancels.
    int cancellingCount = 0;
    bool stopping = false;
    quint64 nextSequence = 1;
    // Members in the order they were added; the key is the sequence number.
    std::map<quint64, Entry> members;
    std::unordered_map<const KDOperation*, quint64> sequences;
    std::set<quint64> ready;
    std::deque<KDOperationPtr> jobs;
    int limitedInFlight = 0;
    int idleWorkers = 0;
    std::vector<std::thread> workers;
};

void OperationQueuePrivate::add(const KDOperationPtr& operation)
{
    std::unique_lock lock(mutex);
    VL_ASSERT(!sequences.contains(operation.get()) && !operation->isFinished() && !operation->isExecuting(),
              QStringLiteral("An operation is added to one queue once."));
    if (sequences.contains(operation.get()))
        return;
    const quint64 sequence = nextSequence++;
    members.emplace(sequence, Entry{operation});
    sequences.emplace(operation.get(), sequence);
    std::weak_ptr<OperationQueuePrivate> weakSelf = weak_from_this();
    const KDOperation* key = operation.get();
    operation->setReadinessHandler([weakSelf, key] {
        if (const auto self = weakSelf.lock())
            self->readinessChanged(key);
    });
    Entry& entry = members.at(sequence);
    if (operation->isCancelled()) {
        entry.phase = Phase::Dispatched;
        jobs.push_front(operation);
    } else if (operation->isReady()) {
        entry.phase = Phase::Ready;
        ready.insert(sequence);
    }
    const size_t wakeups = scheduleLocked();
    lock.unlock();
    wakeWorkers(wakeups);
}

void OperationQueuePrivate::readinessChanged(const KDOperation* operation)
{
    std::unique_lock lock(mutex);
    const auto found = sequences.find(operation);
    if (found == sequences.end())
        return;
    Entry& entry = members.at(found->second);
    if (entry.phase == Phase::Dispatched)
        return;
    if (entry.operation->isCancelled()) {
        // A cancelled operation ends at once, past the limit and the suspension, to free its dependents.
        ready.erase(found->second);
        entry.phase = Phase::Dispatched;
        jobs.push_front(entry.operation);
    } else if (entry.phase == Phase::Waiting && entry.operation->isReady()) {
        entry.phase = Phase::Ready;
        ready.insert(found->second);
    }
    const size_t wakeups = scheduleLocked();
    lock.unlock();
    wakeWorkers(wakeups);
}

size_t OperationQueuePrivate::scheduleLocked()
{
    while (!suspended && cancellingCount == 0 && limitedInFlight < maxConcurrentOperationCount &&
           !ready.empty()) {
        Entry& entry = members.at(*ready.begin());
        ready.erase(ready.begin());
        entry.phase = Phase::Dispatched;
        entry.countsTowardsLimit = true;
        ++limitedInFlight;
        jobs.push_back(entry.operation);
    }
    // One worker beyond the limit, so that cancelled operations can end while all others are busy.
    const size_t maxWorkers = size_t(std::max(1, maxConcurrentOperationCount)) + 1;
    size_t waitingJobs = jobs.size();
    while (waitingJobs > size_t(idleWorkers) && workers.size() < maxWorkers && !stopping) {
        ++idleWorkers;
        workers.emplace_back([self = shared_from_this()] { self->workerLoop(); });
        --waitingJobs;
    }
    return std::min(jobs.size(), size_t(std::max(0, idleWorkers)));
}

// One wake-up a job, outside the lock: waking every idle worker while holding it had each of them
// block on the lock at once and go back to sleep, and the unlock wake one of them again.
void OperationQueuePrivate::wakeWorkers(size_t count)
{
    for (size_t woken = 0; woken < count; ++woken)
        workCondition.notify_one();
}

void OperationQueuePrivate::workerLoop()
{
    std::unique_lock lock(mutex);
    QThread::currentThread()->setObjectName(name);
    for (;;) {
        workCondition.wait(lock, [this] { return !jobs.empty() || stopping; });
        if (jobs.empty())
            return;
        const KDOperationPtr operation = jobs.front();
        jobs.pop_front();
        --idleWorkers;
        lock.unlock();
        operation->start();
        lock.lock();
        ++idleWorkers;
        const auto found = sequences.find(operation.get());
        if (found != sequences.end()) {
            if (members.at(found->second).countsTowardsLimit)
                --limitedInFlight;
            members.erase(found->second);
            sequences.erase(found);
        }
        if (members.empty())
            emptyCondition.notify_all();
        // This worker takes the next job itself when it loops; others only for the rest.
        if (const size_t wakeups = scheduleLocked(); wakeups > 1) {
            lock.unlock();
            wakeWorkers(wakeups - 1);
            lock.lock();
        }
    }
}

QList<KDOperationPtr> OperationQueuePrivate::operations() const
{
    std::lock_guard lock(mutex);
    QList<KDOperationPtr> result;
    result.reserve(qsizetype(members.size()));
    for (const auto& member : members)
        result.append(member.second.operation);
    return result;
}

void OperationQueuePrivate::waitUntilEmpty()
{
    std::unique_lock lock(mutex);
    KDOperation::waitUntil(lock, emptyCondition, [this] { return members.empty(); });
}

void OperationQueuePrivate::cancelAll()
{
    // Cancelling one operation lets a worker start the next; held back, none of them starts its work.
    {
        std::lock_guard lock(mutex);
        ++cancellingCount;
    }
    for (const KDOperationPtr& operation : operations())
        operation->cancel();
    std::unique_lock lock(mutex);
    --cancellingCount;
    const size_t wakeups = scheduleLocked();
    lock.unlock();
    wakeWorkers(wakeups);
}

void OperationQueuePrivate::shutdown()
{
    cancelAll();
    std::unique_lock lock(mutex);
    const std::thread::id current = std::this_thread::get_id();
    const bool onOwnWorker =
        std::any_of(workers.begin(), workers.end(),
                    [current](const std::thread& worker) { return worker.get_id() == current; });
    // A worker cannot wait for the operation it is running itself; that one ends after us.
    if (!onOwnWorker)
        KDOperation::waitUntil(lock, emptyCondition, [this] { return members.empty(); });
    stopping = true;
    workCondition.notify_all();
    std::vector<std::thread> threads;
    threads.swap(workers);
    lock.unlock();
    for (std::thread& worker : threads) {
        if (worker.get_id() == current)
            worker.detach();
        else
            worker.join();
    }
}

namespace {

// Every live queue, so that all of them can be shut down before the process's statics go.
struct QueueRegistry {
    std::mutex mutex;
    std::vector<std::weak_ptr<OperationQueuePrivate>> queues;
};

QueueRegistry& queueRegistry()
{
    static QueueRegistry registry;
    return registry;
}

} // namespace

OperationQueue::OperationQueue(const QString& name, int maxConcurrentOperationCount)
    : d(std::make_shared<OperationQueuePrivate>())
{
    VL_PARAMETER_ASSERT(maxConcurrentOperationCount > 0, "maxConcurrentOperationCount > 0");
    d->name = name;
    d->maxConcurrentOperationCount = std::max(1, maxConcurrentOperationCount);
    QueueRegistry& registry = queueRegistry();
    std::lock_guard lock(registry.mutex);
    registry.queues.push_back(d);
}

OperationQueue::~OperationQueue()
{
    d->shutdown();
    QueueRegistry& registry = queueRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.queues, [this](const std::weak_ptr<OperationQueuePrivate>& queue) {
        const auto live = queue.lock();
        return !live || live == d;
    });
}

void OperationQueue::shutdownAllQueues()
{
    std::vector<std::shared_ptr<OperationQueuePrivate>> live;
    {
        QueueRegistry& registry = queueRegistry();
        std::lock_guard lock(registry.mutex);
        for (const auto& queue : registry.queues) {
            if (auto strong = queue.lock())
                live.push_back(std::move(strong));
        }
    }
    for (const auto& queue : live)
        queue->shutdown();
}

std::unique_ptr<OperationQueue> OperationQueue::serialQueue(const QString& name)
{
    return std::make_unique<OperationQueue>(name, 1);
}

QString OperationQueue::name() const
{
    std::lock_guard lock(d->mutex);
    return d->name;
}

int OperationQueue::maxConcurrentOperationCount() const
{
    std::lock_guard lock(d->mutex);
    return d->maxConcurrentOperationCount;
}

void OperationQueue::setMaxConcurrentOperationCount(int count)
{
    VL_PARAMETER_ASSERT(count > 0, "count > 0");
    std::unique_lock lock(d->mutex);
    d->maxConcurrentOperationCount = std::max(1, count);
    const size_t wakeups = d->scheduleLocked();
    lock.unlock();
    d->wakeWorkers(wakeups);
}

void OperationQueue::addOperation(const KDOperationPtr& operation)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (operation)
        d->add(operation);
}

KDOperationPtr OperationQueue::performBlock(std::function<void()> block)
{
    KDOperationPtr operation = KDBlockOperation::operationWithBlock(std::move(block));
    d->add(operation);
    return operation;
}

QList<KDOperationPtr> OperationQueue::operations() const
{
    return d->operations();
}

int OperationQueue::operationCount() const
{
    std::lock_guard lock(d->mutex);
    return int(d->members.size());
}

int OperationQueue::runningOperationCount() const
{
    const QList<KDOperationPtr> all = operations();
    return int(
        std::count_if(all.begin(), all.end(), [](const KDOperationPtr& op) { return op->isExecuting(); }));
}

int OperationQueue::pendingOperationCount() const
{
    const QList<KDOperationPtr> all = operations();
    return int(std::count_if(all.begin(), all.end(), [](const KDOperationPtr& op) {
        return !op->isExecuting() && !op->isFinished() && !op->isCancelled();
    }));
}

void OperationQueue::setSuspended(bool suspended)
{
    std::unique_lock lock(d->mutex);
    d->suspended = suspended;
    const size_t wakeups = d->scheduleLocked();
    lock.unlock();
    d->wakeWorkers(wakeups);
}

bool OperationQueue::isSuspended() const
{
    std::lock_guard lock(d->mutex);
    return d->suspended;
}

void OperationQueue::cancelAllOperations()
{
    d->cancelAll();
}

void OperationQueue::waitUntilAllOperationsAreFinished()
{
    d->waitUntilEmpty();
}
