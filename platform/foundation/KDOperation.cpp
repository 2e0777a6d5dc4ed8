#include "KDOperation.h"

#include "Assert.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <unordered_set>

KDOperation::KDOperation() = default;

KDOperation::~KDOperation() = default;

void KDOperation::addDependency(const KDOperationPtr& operation)
{
    addDependencies({operation});
}

void KDOperation::addDependencies(const QList<KDOperationPtr>& operations)
{
    QList<KDOperationPtr> added;
    {
        std::lock_guard lock(m_mutex);
        VL_ASSERT(!m_started, QStringLiteral("Dependencies must be added before the operation starts."));
        // Most operations wait for one or two others; only long lists are worth a set.
        constexpr qsizetype LinearSearchLimit = 8;
        std::unordered_set<const KDOperation*> known;
        const bool isLong = m_dependencies.size() + operations.size() > LinearSearchLimit;
        if (isLong)
            for (const KDOperationPtr& dependency : std::as_const(m_dependencies))
                known.insert(dependency.get());
        const auto isNew = [&](const KDOperation* operation) {
            if (isLong)
                return known.insert(operation).second;
            return std::none_of(
                m_dependencies.cbegin(), m_dependencies.cend(),
                [operation](const KDOperationPtr& dependency) { return dependency.get() == operation; });
        };
        for (const KDOperationPtr& operation : operations) {
            VL_PARAMETER_ASSERT(operation != nullptr, "operation");
            if (operation && operation.get() != this && isNew(operation.get())) {
                m_dependencies.append(operation);
                added.append(operation);
            }
        }
    }
    for (const KDOperationPtr& operation : added) {
        std::lock_guard lock(operation->m_mutex);
        if (!operation->m_releasedDependents) {
            ++m_unfinishedDependencyCount;
            operation->m_dependents.push_back(weak_from_this());
        }
    }
}

QList<KDOperationPtr> KDOperation::dependencies() const
{
    std::lock_guard lock(m_mutex);
    return m_dependencies;
}

bool KDOperation::isReady() const
{
    return m_cancelled || m_unfinishedDependencyCount == 0;
}

bool KDOperation::isExecuting() const
{
    return m_state == State::Executing;
}

bool KDOperation::isFinished() const
{
    return m_state == State::Finished;
}

bool KDOperation::isCancelled() const
{
    return m_cancelled;
}

void KDOperation::cancel()
{
    if (m_cancelled.exchange(true))
        return;
    callReadinessHandler();
}

ErrorPtr KDOperation::error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

void KDOperation::setError(ErrorPtr error)
{
    std::lock_guard lock(m_mutex);
    m_error = std::move(error);
}

void KDOperation::setCompletionBlock(std::function<void()> block)
{
    std::lock_guard lock(m_mutex);
    m_completionBlock = std::move(block);
}

int KDOperation::addFinishObserver(std::function<void()> observer)
{
    std::lock_guard lock(m_mutex);
    const int token = m_nextObserverToken++;
    m_finishObservers.emplace_back(token, std::move(observer));
    return token;
}

void KDOperation::removeFinishObserver(int token)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_finishObservers, [token](const auto& entry) { return entry.first == token; });
}

void KDOperation::waitUntilFinished()
{
    std::unique_lock lock(m_mutex);
    waitUntil(lock, m_doneCondition, [this] { return m_done; });
}

bool KDOperation::waitUntilFinished(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return waitUntil(
        lock, m_doneCondition, [this] { return m_done; }, std::chrono::steady_clock::now() + timeout);
}

bool KDOperation::waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                            const std::function<bool()>& predicate,
                            std::optional<std::chrono::steady_clock::time_point> deadline)
{
    if (!MainQueue::isMainThread()) {
        if (!deadline) {
            condition.wait(lock, predicate);
            return true;
        }
        return condition.wait_until(lock, *deadline, predicate);
    }
    // The main thread keeps serving its queue: the work waited for may need a block run there.
    while (!condition.wait_for(lock, std::chrono::milliseconds(5), predicate)) {
        if (deadline && std::chrono::steady_clock::now() >= *deadline)
            return false;
        lock.unlock();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        lock.lock();
    }
    return true;
}

void KDOperation::start()
{
    {
        std::lock_guard lock(m_mutex);
        VL_ASSERT(!m_started, QStringLiteral("An operation runs only once."));
        if (m_started)
            return;
        m_started = true;
    }
    if (m_cancelled) {
        completeRun();
        return;
    }
    m_state = State::Executing;
    operationDidStart();
    operationWillExecute();
    bool finishRequested = false;
    {
        std::lock_guard lock(m_mutex);
        finishRequested = m_finishRequested;
    }
    if (!finishRequested) {
        execute();
        operationDidExecute();
        std::lock_guard lock(m_mutex);
        finishRequested = m_finishRequested;
    }
    if (!finishRequested)
        finish();
    completeRun();
}

void KDOperation::operationDidStart() {}

void KDOperation::operationWillExecute() {}

void KDOperation::execute() {}

void KDOperation::operationDidExecute() {}

void KDOperation::finish()
{
    std::lock_guard lock(m_mutex);
    m_finishRequested = true;
}

void KDOperation::finishWithError(ErrorPtr error)
{
    std::lock_guard lock(m_mutex);
    m_error = std::move(error);
    m_finishRequested = true;
}

void KDOperation::operationDidFinish() {}

void KDOperation::completeRun()
{
    {
        std::lock_guard lock(m_mutex);
        m_state = State::Finished;
    }
    operationDidFinish();
    releaseDependentsIfDone();

    std::vector<std::pair<int, std::function<void()>>> observers;
    std::function<void()> completionBlock;
    QList<KDOperationPtr> dependencies;
    {
        std::lock_guard lock(m_mutex);
        observers = m_finishObservers;
        completionBlock.swap(m_completionBlock);
        dependencies.swap(m_dependencies);
        m_readinessHandler = nullptr;
    }
    for (const auto& observer : observers)
        observer.second();
    if (completionBlock)
        completionBlock();
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_doneCondition.notify_all();
}

void KDOperation::dependencyDidFinish()
{
    if (--m_unfinishedDependencyCount != 0)
        return;
    if (isFinished())
        releaseDependentsIfDone();
    else
        callReadinessHandler();
}

void KDOperation::releaseDependentsIfDone()
{
    std::vector<std::weak_ptr<KDOperation>> dependents;
    {
        // Both the end and the last dependency come here; the lock makes the later of them release.
        std::lock_guard lock(m_mutex);
        if (m_state != State::Finished || m_unfinishedDependencyCount != 0 || m_releasedDependents)
            return;
        m_releasedDependents = true;
        dependents.swap(m_dependents);
    }
    for (const auto& weakDependent : dependents) {
        if (const KDOperationPtr dependent = weakDependent.lock())
            dependent->dependencyDidFinish();
    }
}

void KDOperation::setReadinessHandler(std::function<void()> handler)
{
    std::lock_guard lock(m_mutex);
    m_readinessHandler = std::move(handler);
}

void KDOperation::callReadinessHandler()
{
    std::function<void()> handler;
    {
        std::lock_guard lock(m_mutex);
        handler = m_readinessHandler;
    }
    if (handler)
        handler();
}

KDBlockOperation::KDBlockOperation(std::function<void()> block)
    : m_block(std::move(block))
{
}

std::shared_ptr<KDBlockOperation> KDBlockOperation::operationWithBlock(std::function<void()> block)
{
    return std::make_shared<KDBlockOperation>(std::move(block));
}

void KDBlockOperation::execute()
{
    if (m_block)
        m_block();
}
