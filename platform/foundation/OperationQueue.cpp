#include "OperationQueue.h"

#include "Assert.h"

#include <QThread>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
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

    // An idle worker's own wake-up, so that the one that went idle last is the one woken.
    struct Sleeper {
        std::condition_variable wake;
        bool woken = false;
        // Woken by expectOperation, for a job that is still to come.
        bool expecting = false;
    };
    using Wakeups = QVarLengthArray<Sleeper*, 4>;

    void add(const KDOperationPtr& operation);
    void readinessChanged(const KDOperation* operation);
    // Hands ready operations to workers; answers the sleeping workers the waiting jobs need,
    // which the caller wakes once it has let go of the lock (wakeWorkers).
    [[nodiscard]] Wakeups scheduleLocked();
    static void wakeWorkers(const Wakeups& sleepers);
    void expectOperation();
    void waitForExpectedJob(std::unique_lock<std::mutex>& lock);
    void workerLoop(Sleeper& sleeper);
    QList<KDOperationPtr> operations() const;
    void waitUntilEmpty();
    void cancelAll();
    void shutdown();

    mutable std::mutex mutex;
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
    // jobs.size(), for a worker that waits for an expected job without holding the lock.
    std::atomic<size_t> queuedJobs{0};
    int limitedInFlight = 0;
    // Workers not running a job, asleep or about to look for one.
    int idleWorkers = 0;
    std::vector<std::thread> workers;
    // One a worker, kept as long as the queue: a waker may signal one after letting go of the lock.
    std::vector<std::unique_ptr<Sleeper>> workerSleepers;
    // The sleeping workers, the one that fell asleep last at the back.
    std::vector<Sleeper*> sleeping;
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
    const Wakeups wakeups = scheduleLocked();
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
    const Wakeups wakeups = scheduleLocked();
    lock.unlock();
    wakeWorkers(wakeups);
}

OperationQueuePrivate::Wakeups OperationQueuePrivate::scheduleLocked()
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
    queuedJobs.store(jobs.size(), std::memory_order_release);
    // One worker beyond the limit, so that cancelled operations can end while all others are busy.
    const size_t maxWorkers = size_t(std::max(1, maxConcurrentOperationCount)) + 1;
    size_t waitingJobs = jobs.size();
    while (waitingJobs > size_t(idleWorkers) && workers.size() < maxWorkers && !stopping) {
        ++idleWorkers;
        Sleeper* sleeper = workerSleepers.emplace_back(std::make_unique<Sleeper>()).get();
        workers.emplace_back([self = shared_from_this(), sleeper] { self->workerLoop(*sleeper); });
        --waitingJobs;
    }
    // Idle workers that are awake take jobs before they sleep; the sleepers are woken for the rest,
    // the last to fall asleep first: its processor and caches are the least likely to have gone cold.
    const size_t awake = size_t(idleWorkers) - sleeping.size();
    Wakeups wakeups;
    while (jobs.size() > awake + size_t(wakeups.size()) && !sleeping.empty()) {
        Sleeper* sleeper = sleeping.back();
        sleeping.pop_back();
        sleeper->woken = true;
        wakeups.push_back(sleeper);
    }
    return wakeups;
}

// Outside the lock: a worker woken while it is held would only block on it at once.
void OperationQueuePrivate::wakeWorkers(const Wakeups& sleepers)
{
    for (Sleeper* sleeper : sleepers)
        sleeper->wake.notify_one();
}

void OperationQueuePrivate::expectOperation()
{
    std::unique_lock lock(mutex);
    // An awake idle worker that no queued job claims takes the operation without a wake-up.
    const size_t awake = size_t(idleWorkers) - sleeping.size();
    if (stopping || suspended || sleeping.empty() || awake > jobs.size() ||
        limitedInFlight >= maxConcurrentOperationCount)
        return;
    Sleeper* sleeper = sleeping.back();
    sleeping.pop_back();
    sleeper->woken = true;
    sleeper->expecting = true;
    lock.unlock();
    sleeper->wake.notify_one();
}

// Yields rather than sleeps: the job comes within microseconds, and a sleeping worker would need
// another wake-up for it. Counted as awake meanwhile, so that adding the job wakes nobody else.
void OperationQueuePrivate::waitForExpectedJob(std::unique_lock<std::mutex>& lock)
{
    const auto giveUp = std::chrono::steady_clock::now() + OperationQueue::ExpectedOperationWait;
    lock.unlock();
    while (queuedJobs.load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    // The job's adder holds the lock a moment longer: blocking on it would put this worker to sleep
    // and have the adder's unlock wake it again.
    while (!lock.try_lock())
        std::this_thread::yield();
}

void OperationQueuePrivate::workerLoop(Sleeper& sleeper)
{
    std::unique_lock lock(mutex);
    QThread::currentThread()->setObjectName(name);
    for (;;) {
        while (jobs.empty() && !stopping) {
            if (std::exchange(sleeper.expecting, false)) {
                waitForExpectedJob(lock);
                continue;
            }
            sleeper.woken = false;
            sleeping.push_back(&sleeper);
            sleeper.wake.wait(lock, [&] { return sleeper.woken || stopping; });
            if (!sleeper.woken)
                std::erase(sleeping, &sleeper);
        }
        if (jobs.empty())
            return;
        sleeper.expecting = false;
        const KDOperationPtr operation = jobs.front();
        jobs.pop_front();
        queuedJobs.store(jobs.size(), std::memory_order_release);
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
        // This worker, awake, takes the next job itself when it loops; sleepers only the rest.
        if (const Wakeups wakeups = scheduleLocked(); !wakeups.empty()) {
            lock.unlock();
            wakeWorkers(wakeups);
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
    const Wakeups wakeups = scheduleLocked();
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
    // A worker cannot wait for the operation it is running itself; that one ends after us. Once
    // shut down, the queue has no worker left: what was added since (a window's teardown after the
    // last test, say) never runs, and its destruction must not wait for it.
    if (!onOwnWorker && !stopping)
        KDOperation::waitUntil(lock, emptyCondition, [this] { return members.empty(); });
    stopping = true;
    for (const auto& sleeper : workerSleepers)
        sleeper->wake.notify_one();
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
    const OperationQueuePrivate::Wakeups wakeups = d->scheduleLocked();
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

void OperationQueue::expectOperation()
{
    d->expectOperation();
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
    const OperationQueuePrivate::Wakeups wakeups = d->scheduleLocked();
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
