#pragma once

#include "Error.h"

#include <QList>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class KDOperation;
using KDOperationPtr = std::shared_ptr<KDOperation>;

// A unit of work that a queue runs once on a worker thread. The run calls, in order:
// operationDidStart, operationWillExecute, execute, operationDidExecute, then finishes and calls
// operationDidFinish. An operation cancelled before it starts skips all but the finish.
// execute is synchronous: calling finish() inside it ends the run once execute has returned.
class KDOperation : public std::enable_shared_from_this<KDOperation> {
public:
    KDOperation();
    virtual ~KDOperation();
    KDOperation(const KDOperation&) = delete;
    KDOperation& operator=(const KDOperation&) = delete;

    // Dependencies are added before the operation starts. They are dropped once it has finished,
    // so that chains of finished operations are freed.
    void addDependency(const KDOperationPtr& operation);
    void addDependencies(const QList<KDOperationPtr>& operations);
    QList<KDOperationPtr> dependencies() const;

    // Ready when every dependency has finished, or when cancelled: a cancelled operation ends at
    // once. Its dependents, though, start only once what it waited for has ended too, so that an
    // order built through it holds, even for dependents added after it ended.
    bool isReady() const;
    bool isExecuting() const;
    bool isFinished() const;
    bool isCancelled() const;
    // Subclasses that run outside work stop it here and then call the base.
    virtual void cancel();

    ErrorPtr error() const;
    void setError(ErrorPtr error);

    // Runs once, on the finishing thread, after operationDidFinish; then it is dropped.
    void setCompletionBlock(std::function<void()> block);
    // Called on the finishing thread once isFinished is true; answers a token for removal.
    int addFinishObserver(std::function<void()> observer);
    void removeFinishObserver(int token);

    // Blocks until the operation has finished and its completion block has run. On the main
    // thread it keeps the event loop turning meanwhile, so that work hopping to the main queue
    // goes on; the caller must expect re-entrant events.
    void waitUntilFinished();
    // The same, giving up after the timeout; answers whether the operation has finished.
    bool waitUntilFinished(std::chrono::milliseconds timeout);

    // The run; called by a queue on a worker thread, once.
    void start();

protected:
    virtual void operationDidStart();
    virtual void operationWillExecute();
    virtual void execute();
    virtual void operationDidExecute();
    virtual void finish();
    virtual void finishWithError(ErrorPtr error);
    virtual void operationDidFinish();

private:
    friend class OperationQueuePrivate;
    enum class State { Pending, Executing, Finished };

    void completeRun();
    void dependencyDidFinish();
    // Tells the dependents once the operation has ended and its own dependencies have.
    void releaseDependentsIfDone();
    void setReadinessHandler(std::function<void()> handler);
    void callReadinessHandler();
    // Waits for the predicate; on the main thread keeps the event loop turning meanwhile.
    static bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                          const std::function<bool()>& predicate,
                          std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

    mutable std::mutex m_mutex;
    std::condition_variable m_doneCondition;
    std::atomic<State> m_state{State::Pending};
    std::atomic<bool> m_cancelled{false};
    // Dependencies that have not released their dependents yet; each lowers it once.
    std::atomic<int> m_unfinishedDependencyCount{0};
    bool m_releasedDependents = false;
    bool m_finishRequested = false;
    bool m_done = false;
    bool m_started = false;
    ErrorPtr m_error;
    QList<KDOperationPtr> m_dependencies;
    std::vector<std::weak_ptr<KDOperation>> m_dependents;
    std::function<void()> m_completionBlock;
    std::vector<std::pair<int, std::function<void()>>> m_finishObservers;
    int m_nextObserverToken = 1;
    std::function<void()> m_readinessHandler;
};

// An operation whose work is one function.
class KDBlockOperation : public KDOperation {
public:
    explicit KDBlockOperation(std::function<void()> block);
    static std::shared_ptr<KDBlockOperation> operationWithBlock(std::function<void()> block);

protected:
    void execute() override;

private:
    std::function<void()> m_block;
};
