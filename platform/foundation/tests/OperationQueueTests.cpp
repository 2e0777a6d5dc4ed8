/*
 * Exercises operation queues and operation life cycles: limits, dependencies, suspension,
 * cancellation, hook order and shutdown. Tests hold operations on gates or spin loops, pump the
 * main queue until a wanted state is reached, and then check counts and recorded calls. Blocks
 * capture the tests' locals by reference, and a queue is often declared before those locals and so
 * destroyed after them. Such a test therefore has to release its gates and let the queue drain
 * before it returns.
 */
#include "KDOperation.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "OperationQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// A latch that probe operations wait on until the test opens it.
class Gate {
public:
    // The gate never closes again: a probe that arrives after this passes straight through.
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_condition.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(m_mutex);
        // The predicate covers both a spurious wakeup and a gate opened before the wait began.
        m_condition.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_open = false;
};

// Counts how many probes run at once and the most that ever did.
struct Overlap {
    std::atomic<int> running{0};
    std::atomic<int> highest{0};
    std::atomic<int> executed{0};

    // The block keeps a pointer to this object and a reference to the gate, so both must outlive
    // the operation.
    KDOperationPtr probe(Gate& gate)
    {
        return KDBlockOperation::operationWithBlock([this, &gate] {
            const int now = ++running;
            int seen = highest;
            // Raises the maximum without losing a concurrent update. A failed exchange reloads
            // seen: with now 3 and seen 2, if another probe has stored 4 meanwhile, seen becomes 4
            // and the loop ends with the higher value kept.
            while (now > seen && !highest.compare_exchange_weak(seen, now)) {
            }
            gate.wait();
            // Lowered only after the gate opens, so while the gate is shut running counts the
            // probes that have started.
            --running;
            ++executed;
        });
    }
};

// Writes down each hook as it is called, so a test can compare the whole sequence. Hooks run on a
// worker while the test reads from its own thread, hence the mutex. The optional work runs inside
// execute() and receives the operation itself, so it can poll for cancellation or finish with an
// error.
class RecordingOperation : public KDOperation {
public:
    explicit RecordingOperation(std::function<void(RecordingOperation&)> work = {})
        : m_work(std::move(work))
    {
    }
    QStringList calls() const
    {
        // The list is copied under the lock; a reference would let the caller read while a worker
        // appends.
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    void record(const QString& call)
    {
        std::lock_guard lock(m_mutex);
        m_calls.append(call);
    }
    using KDOperation::finish;
    using KDOperation::finishWithError;
    // Not guarded by the mutex, so set it before the operation is added to a queue.
    bool finishInWillExecute = false;

protected:
    void operationDidStart() override { record(QStringLiteral("didStart")); }
    void operationWillExecute() override
    {
        record(QStringLiteral("willExecute"));
        // Finishing here makes the operation skip execute() and didExecute and go on to didFinish.
        if (finishInWillExecute)
            finish();
    }
    void execute() override
    {
        record(QStringLiteral("execute"));
        if (m_work)
            m_work(*this);
    }
    void operationDidExecute() override { record(QStringLiteral("didExecute")); }
    // The flag is recorded as 1 or 0, so "didFinish:1" also shows that the operation already
    // counts as finished when this hook runs.
    void operationDidFinish() override { record(QStringLiteral("didFinish:%1").arg(isFinished())); }

private:
    mutable std::mutex m_mutex;
    QStringList m_calls;
    std::function<void(RecordingOperation&)> m_work;
};

} // namespace

TEST(OperationQueue, runsAtMostTheLimitAtOnceAndReachesIt)
{
    for (const int limit : {1, 4, 8}) {
        SCOPED_TRACE(limit);
        OperationQueue queue(QStringLiteral("test.limit"), limit);
        Gate gate;
        Overlap overlap;
        // Three times the limit leaves a backlog: with a limit of 4, 12 probes are added, 4 run
        // and 8 stay pending.
        for (int i = 0; i < 3 * limit; ++i)
            queue.addOperation(overlap.probe(gate));
        // Wait for the probes themselves to report in; checking the counts right after adding
        // would race with the workers starting.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return overlap.running == limit; }));
        EXPECT_EQ(queue.runningOperationCount(), limit);
        EXPECT_EQ(queue.pendingOperationCount(), 2 * limit);
        gate.open();
        queue.waitUntilAllOperationsAreFinished();
        // An exact match checks both sides: a lower value means the limit was not reached, a
        // higher one that it was exceeded.
        EXPECT_EQ(overlap.highest, limit);
        EXPECT_EQ(overlap.executed, 3 * limit);
        EXPECT_EQ(queue.operationCount(), 0);
    }
}

// The worker that went idle last is the one woken: it is the least likely to have gone cold.
// A queue emptied by each worker in turn then runs job after job on that one worker.
TEST(OperationQueue, wakesTheWorkerThatWentIdleLast)
{
    OperationQueue queue(QStringLiteral("test.lastIdle"), 3);
    Gate gates[3];
    std::thread::id workers[3];
    // Each block keeps its worker busy until its own gate opens, so the three blocks must land on
    // three different workers. The index is captured by value because the loop variable changes.
    for (int i = 0; i < 3; ++i)
        queue.performBlock([&, i] {
            workers[i] = std::this_thread::get_id();
            gates[i].wait();
        });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return queue.runningOperationCount() == 3; }, 20000));
    // A worker leaves the queue's count and falls asleep under one hold of the queue's lock.
    int left = 3;
    // Releases the workers in the order 2, 0, 1, so worker 1 is the last to go idle and the one
    // expected below.
    for (const int i : {2, 0, 1}) {
        gates[i].open();
        --left;
        // Without this wait two workers could go idle in either order, and the expected one would
        // be unknown.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return queue.operationCount() == left; }, 20000));
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::thread::id ran;
        queue.performBlock([&] { ran = std::this_thread::get_id(); })->waitUntilFinished();
        // waitUntilFinished can return while the worker is still on its way back to sleep. Waiting
        // for an empty queue makes sure that it is idle again before the next round.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return queue.operationCount() == 0; }, 20000));
        EXPECT_EQ(ran, workers[1]);
    }
}

// A worker woken ahead of an operation takes it, another sleeper takes the next one, and one woken
// for nothing sleeps again and still wakes for later work; a suspended queue wakes nobody ahead.
TEST(OperationQueue, expectingAnOperationLosesNoneAndHoldsNoWorkerBack)
{
    OperationQueue queue(QStringLiteral("test.expect"), 4);
    Gate warm;
    // Both warm-up probes must run at once, so two workers exist and are asleep once the queue is
    // empty.
    Overlap warmUp;
    for (int i = 0; i < 2; ++i)
        queue.addOperation(warmUp.probe(warm));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return warmUp.running == 2; }, 20000));
    warm.open();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return queue.operationCount() == 0; }, 20000));

    queue.expectOperation();
    Gate gate;
    Overlap overlap;
    queue.addOperation(overlap.probe(gate));
    queue.addOperation(overlap.probe(gate));
    // One announcement is followed by two operations that block on the same gate. Reaching 2 needs
    // a second worker besides the one woken ahead; if the second operation had been left for the
    // first worker, this would time out.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return overlap.running == 2; }, 20000));
    gate.open();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return queue.operationCount() == 0; }, 20000));

    queue.expectOperation();
    // Sleeps five times as long as a woken worker waits for the announced operation, so it has
    // given up before the next block is added.
    std::this_thread::sleep_for(OperationQueue::ExpectedOperationWait * 5);
    EXPECT_TRUE(queue.performBlock([] {})->waitUntilFinished(std::chrono::milliseconds(20000)));

    // Suspended before the announcement, so the block added next has to stay put even after the
    // expected wait has passed.
    queue.setSuspended(true);
    queue.expectOperation();
    std::atomic<bool> ran{false};
    const KDOperationPtr held = queue.performBlock([&] { ran = true; });
    std::this_thread::sleep_for(OperationQueue::ExpectedOperationWait * 5);
    EXPECT_FALSE(ran);
    queue.setSuspended(false);
    EXPECT_TRUE(held->waitUntilFinished(std::chrono::milliseconds(20000)));
    EXPECT_TRUE(ran);
}

TEST(OperationQueue, runsDependenciesFirstWhateverTheOrderOfAdding)
{
    OperationQueue queue(QStringLiteral("test.dependencies"), 8);
    std::mutex mutex;
    QStringList order;
    // The name is captured by value because the parameter is gone when the block runs; the mutex
    // and the list are shared by reference.
    auto step = [&](const QString& name) {
        return KDBlockOperation::operationWithBlock([&, name] {
            std::lock_guard lock(mutex);
            order.append(name);
        });
    };
    const KDOperationPtr first = step(QStringLiteral("first"));
    const KDOperationPtr second = step(QStringLiteral("second"));
    const KDOperationPtr third = step(QStringLiteral("third"));
    // Dependencies are set before anything is added, since an operation added without them could
    // start at once.
    third->addDependencies({first, second});
    second->addDependency(first);
    // Added in reverse. With eight workers and three operations the limit holds nothing back, so
    // the order comes from the dependencies alone.
    queue.addOperation(third);
    queue.addOperation(second);
    queue.addOperation(first);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
    EXPECT_TRUE(third->dependencies().isEmpty()) << "finished operations let go of their dependencies";
}

TEST(OperationQueue, waitingOperationsDoNotOccupyWorkers)
{
    OperationQueue queue(QStringLiteral("test.parking"), 2);
    Gate blocker;
    const KDOperationPtr blocking = KDBlockOperation::operationWithBlock([&] { blocker.wait(); });
    std::atomic<int> dependentsRun{0};
    // Five dependents against a limit of two: if waiting ones held workers, neither the blocking
    // operation nor the independent one would get its turn and the test would hang.
    for (int i = 0; i < 5; ++i) {
        auto dependent = KDBlockOperation::operationWithBlock([&] { ++dependentsRun; });
        dependent->addDependency(blocking);
        queue.addOperation(dependent);
    }
    queue.addOperation(blocking);
    std::atomic<bool> independentRan{false};
    const KDOperationPtr independent = KDBlockOperation::operationWithBlock([&] { independentRan = true; });
    queue.addOperation(independent);
    // The blocking operation holds one worker on its gate, so the independent one can finish only
    // on the other.
    independent->waitUntilFinished();
    EXPECT_TRUE(independentRan);
    EXPECT_EQ(dependentsRun, 0);
    blocker.open();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(dependentsRun, 5);
}

TEST(OperationQueue, aCancelledOperationEndsAtOnceButItsDependentsStillWaitForWhatItWaitedFor)
{
    OperationQueue queue(QStringLiteral("test.cancel"), 4);
    Gate blocker;
    std::atomic<bool> blockingEnded{false};
    // The flag is set after the gate, so a dependent that finds it true ran after the blocking
    // operation's work.
    const KDOperationPtr blocking = KDBlockOperation::operationWithBlock([&] {
        blocker.wait();
        blockingEnded = true;
    });
    auto cancelled = std::make_shared<RecordingOperation>();
    cancelled->addDependency(blocking);
    std::atomic<int> dependentsAfterBlocking{0};
    // Each dependent names only the cancelled operation, never the blocking one, so any wait for
    // the latter must be passed on through the cancelled one.
    const auto makeDependent = [&] {
        auto dependent = std::make_shared<RecordingOperation>([&](RecordingOperation&) {
            if (blockingEnded)
                ++dependentsAfterBlocking;
        });
        dependent->addDependency(cancelled);
        return dependent;
    };
    const auto dependent = makeDependent();
    int completions = 0;
    cancelled->setCompletionBlock([&] { ++completions; });
    queue.addOperation(blocking);
    queue.addOperation(cancelled);
    queue.addOperation(dependent);

    cancelled->cancel();
    // The gate is still shut here, so this returns only because cancelling ends the operation
    // without waiting for its dependency.
    cancelled->waitUntilFinished();
    EXPECT_TRUE(cancelled->isFinished());
    // It never started, so no start or execute hook was called; didFinish and the completion block
    // still run once.
    EXPECT_EQ(cancelled->calls(), QStringList{QStringLiteral("didFinish:1")});
    EXPECT_EQ(completions, 1);
    // Added after the cancelled one ended, and still ordered after what it waited for.
    const auto lateDependent = makeDependent();
    queue.addOperation(lateDependent);
    // A timed wait, because the dependent must not finish yet. It also gives a wrongly released
    // dependent 100 ms to show itself.
    EXPECT_FALSE(dependent->waitUntilFinished(std::chrono::milliseconds(100)));
    EXPECT_FALSE(lateDependent->isFinished());
    blocker.open();
    dependent->waitUntilFinished();
    lateDependent->waitUntilFinished();
    EXPECT_EQ(dependentsAfterBlocking, 2);
    queue.waitUntilAllOperationsAreFinished();

    // Without anything to wait for, the dependents of a cancelled operation go on at once.
    const auto alone = std::make_shared<RecordingOperation>();
    const auto after = std::make_shared<RecordingOperation>();
    after->addDependency(alone);
    // Cancelled before it is added: the queue must still bring it to an end, or the operation
    // after it would never run.
    alone->cancel();
    queue.addOperation(alone);
    queue.addOperation(after);
    after->waitUntilFinished();
    EXPECT_TRUE(after->calls().contains(QStringLiteral("execute")));
}

TEST(OperationQueue, suspendedQueueStartsNothingButStillEndsCancelledOperations)
{
    OperationQueue queue(QStringLiteral("test.suspend"), 4);
    queue.setSuspended(true);
    std::atomic<int> executed{0};
    const KDOperationPtr kept = KDBlockOperation::operationWithBlock([&] { ++executed; });
    const KDOperationPtr dropped = KDBlockOperation::operationWithBlock([&] { ++executed; });
    queue.addOperation(kept);
    queue.addOperation(dropped);
    dropped->cancel();
    // Must return although the queue is suspended: suspension holds back starts, not the end of a
    // cancelled operation.
    dropped->waitUntilFinished();
    EXPECT_FALSE(kept->isExecuting() || kept->isFinished());
    // Only the kept operation is counted; the cancelled one has left the pending list.
    EXPECT_EQ(queue.pendingOperationCount(), 1);
    EXPECT_EQ(executed, 0);

    queue.setSuspended(false);
    kept->waitUntilFinished();
    EXPECT_EQ(executed, 1);
}

namespace {

// Stays inside cancel() until its own work has ended and the freed worker has had time to start
// another operation, which is when cancelling one by one let the next operation run.
class LingeringCancelOperation : public RecordingOperation {
public:
    using RecordingOperation::RecordingOperation;
    void cancel() override
    {
        // Comes first because the work polls isCancelled(); without it the loop below would run to
        // its cap.
        RecordingOperation::cancel();
        // Waits at most 500 times 10 ms, about 5 seconds, so work that fails to end delays the
        // test instead of hanging it here.
        for (int attempt = 0; attempt < 500 && !isFinished(); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
};

} // namespace

TEST(OperationQueue, cancelAllEndsPendingOperationsAndTellsRunningOnes)
{
    // With one worker the pending operations can start only once the running one has let go of it,
    // which is the moment the lingering cancel stretches out.
    OperationQueue queue(QStringLiteral("test.cancelAll"), 1);
    std::atomic<bool> started{false};
    std::atomic<bool> sawCancellation{false};
    auto running = std::make_shared<LingeringCancelOperation>([&](RecordingOperation& self) {
        started = true;
        while (!self.isCancelled())
            std::this_thread::yield();
        sawCancellation = true;
    });
    queue.addOperation(running);
    std::vector<std::shared_ptr<RecordingOperation>> pending;
    for (int i = 0; i < 3; ++i) {
        pending.push_back(std::make_shared<RecordingOperation>());
        queue.addOperation(pending.back());
    }
    // Cancelling before the work has started would end it as a pending operation, and it would
    // never see the cancellation.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return started.load(); }));
    queue.cancelAllOperations();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(sawCancellation);
    // Being finished is not enough, since an operation that ran is finished too; the missing
    // execute call shows that it was skipped.
    for (const auto& operation : pending)
        EXPECT_FALSE(operation->calls().contains(QStringLiteral("execute")));
}

TEST(KDOperation, runsItsHooksInOrderAndCompletesOnce)
{
    struct Case {
        const char* name;
        bool finishInWillExecute;
        bool failInExecute;
        QStringList calls;
    };
    const QStringList full{QStringLiteral("didStart"), QStringLiteral("willExecute"),
                           QStringLiteral("execute"), QStringLiteral("didExecute"),
                           QStringLiteral("didFinish:1")};
    // An error raised inside execute() yields the same full list: didExecute still follows and
    // didFinish comes once, at the end. Finishing in willExecute cuts the list short after that
    // hook.
    const Case cases[] = {
        {"plain", false, false, full},
        {"finishWithError inside execute", false, true, full},
        {"finish in willExecute",
         true,
         false,
         {QStringLiteral("didStart"), QStringLiteral("willExecute"), QStringLiteral("didFinish:1")}},
    };
    OperationQueue queue(QStringLiteral("test.hooks"), 2);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto operation = std::make_shared<RecordingOperation>([&](RecordingOperation& self) {
            if (testCase.failInExecute)
                self.finishWithError(Error::make(QStringLiteral("Test"), 7));
        });
        operation->finishInWillExecute = testCase.finishInWillExecute;
        std::atomic<int> completions{0};
        std::atomic<bool> finishedWhenCompleted{false};
        // Captures the operation by reference, so the block does not become another owner of the
        // operation that holds it.
        operation->setCompletionBlock([&] {
            ++completions;
            finishedWhenCompleted = operation->isFinished();
        });
        std::atomic<int> observed{0};
        operation->addFinishObserver([&] { ++observed; });
        queue.addOperation(operation);
        // The counts are read straight after this, so the completion block and the finish observer
        // must both have run before the wait returns.
        operation->waitUntilFinished();
        EXPECT_EQ(operation->calls(), testCase.calls);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(observed, 1);
        EXPECT_TRUE(finishedWhenCompleted);
        EXPECT_EQ(operation->error() != nullptr, testCase.failInExecute);
    }
}

TEST(KDOperation, waitingOnTheMainThreadLetsTheOperationUseTheMainQueue)
{
    OperationQueue queue(QStringLiteral("test.mainWait"), 1);
    bool ranOnMain = false;
    // The worker blocks in sync until the main thread runs the inner block, while the main thread
    // is itself waiting for the operation. Unless that wait serves the main queue, the two hold
    // each other up for good.
    const KDOperationPtr operation = KDBlockOperation::operationWithBlock(
        [&] { MainQueue::sync([&] { ranOnMain = MainQueue::isMainThread(); }); });
    queue.addOperation(operation);
    operation->waitUntilFinished();
    EXPECT_TRUE(ranOnMain);
}

TEST(OperationQueue, performBlockRunsTheBlockAndDestructionCancelsWhatIsLeft)
{
    std::atomic<int> executed{0};
    KDOperationPtr left;
    {
        auto queue = OperationQueue::serialQueue(QStringLiteral("test.serial"));
        queue->performBlock([&] { ++executed; })->waitUntilFinished();
        // Keeps the second block pending, so the queue is destroyed with work left over when the
        // scope ends.
        queue->setSuspended(true);
        left = queue->performBlock([&] { ++executed; });
    }
    // The test's own pointer keeps the operation alive past the queue, so its final state can
    // still be read.
    EXPECT_TRUE(left->isFinished());
    EXPECT_TRUE(left->isCancelled());
    EXPECT_EQ(executed, 1);
}

// Work added once the queues are shut down (a window's teardown after the last test, say) never
// runs: before, the queue's destruction at exit waited for it without end.
TEST(OperationQueue, aQueueShutDownGoesWithoutWaitingForWhatWasAddedSince)
{
    // This style runs the child as a fresh start of the test program instead of continuing from a
    // bare fork, which would copy locks but not the worker threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The shutdown reaches all queues of the process, so it happens in a child and leaves the
    // other tests' queues alone. If the queue's destructor hangs, the alarm ends the child by
    // signal after 30 seconds, which does not match an exit with code 0. The inner scope destroys
    // the queue before _exit, and code 1 reports that the late block ran.
    EXPECT_EXIT(
        {
            alarm(30);
            bool executed = false;
            {
                OperationQueue queue(QStringLiteral("test.afterShutdown"), 2);
                queue.performBlock([] {})->waitUntilFinished();
                OperationQueue::shutdownAllQueues();
                queue.performBlock([&] { executed = true; });
            }
            _exit(executed ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}
