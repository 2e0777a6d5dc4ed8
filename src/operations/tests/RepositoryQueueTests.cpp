/*
 * Probe operations with chosen groups and a read or write flag go into a repository's queue, and
 * the tests check which dependencies the queue gave them, in what order their bodies ran and how
 * cancellation and termination end them. Many tests hold one body at a Gate, so that "still
 * running" is a certain state and not a matter of timing, and then open the gate and wait.
 * Dependencies are read while that gate is closed or the queue suspended, because ended operations
 * drop out of the lists. The operation queue below is shared by all repositories, so a test has to
 * let its operations end before it returns.
 */
#include "MainQueuePump.h"
#include "OperationTestSupport.h"
#include "ScopedUserDefaultsStorage.h"
#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLGitQueue.h"
#include "VLGitRepositoryQueue.h"
#include "VLGitRepositoryQueueManager.h"
#include "VLLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The group names as QString, the element type of the probes' group lists. Two operations can only
// be ordered against each other when their lists share one of these.
const QString History = QString::fromLatin1(VLGitOperationGroupHistory);
const QString WorkingTree = QString::fromLatin1(VLGitOperationGroupWorkingTree);
const QString Branches = QString::fromLatin1(VLGitOperationGroupBranches);
const QString Tags = QString::fromLatin1(VLGitOperationGroupTags);

// Events in the order they happened, from any thread.
class EventLog {
public:
    // Probe bodies call this from the queue's threads, possibly at the same moment, so the append
    // is done under the lock.
    void add(const QString& event)
    {
        std::lock_guard lock(m_mutex);
        m_events.append(event);
    }
    // Gives the position of the first match, or -1 when the event was never added. Comparing two
    // positions therefore compares the order in which the events happened.
    qsizetype indexOf(const QString& event) const
    {
        std::lock_guard lock(m_mutex);
        return m_events.indexOf(event);
    }

private:
    // Mutable so that the const lookup can take the lock as well.
    mutable std::mutex m_mutex;
    QStringList m_events;
};

// GoogleTest builds a new fixture for each test, so repository and log start fresh. The bodies
// made by logged() keep a pointer to the fixture, and others capture locals of the test by
// reference, so both must outlive the operations.
class RepositoryQueueTest : public ::testing::Test {
protected:
    // The repository has to exist first, since the queue is looked up by it.
    void SetUp() override
    {
        repository = store.makeRepository(folder.path());
        queue = VLGitRepositoryQueue::sharedQueueForRepository(repository);
    }

    // Only builds the operation; the test enqueues it itself, because the order of enqueuing
    // decides the dependencies. Without work the body has nothing to wait for and ends at once.
    std::shared_ptr<ProbeOperation> probe(QStringList groups, bool isWrite,
                                          std::function<void(ProbeOperation&)> work = {})
    {
        return std::make_shared<ProbeOperation>(store.context(), VLGitRepositoryDescriptor(*repository),
                                                std::move(groups), isWrite, std::move(work));
    }
    // A probe that logs "<name> start" and "<name> end" around waiting at the gate.
    std::shared_ptr<ProbeOperation> logged(const QString& name, QStringList groups, bool isWrite,
                                           Gate* gate = nullptr)
    {
        // The name is copied, but the gate is held as a plain pointer, so the Gate must live until
        // the operation has ended.
        return probe(std::move(groups), isWrite, [this, name, gate](ProbeOperation&) {
            log.add(name + QStringLiteral(" start"));
            if (gate)
                gate->wait();
            log.add(name + QStringLiteral(" end"));
        });
    }

    QTemporaryDir folder;
    TestStore store;
    std::shared_ptr<VLGitRepository> repository;
    std::shared_ptr<VLGitRepositoryQueue> queue;
    EventLog log;
};

// Looks at direct dependencies only. An operation that waits for another through a third one gives
// false here.
bool dependsOn(const KDOperationPtr& operation, const KDOperationPtr& dependency)
{
    return operation->dependencies().contains(dependency);
}

} // namespace

// Both bodies stop at the same closed gate, so seeing both started at once proves that they
// overlap. If the second read waited for the first, it could not start before the gate opens.
TEST_F(RepositoryQueueTest, readsOfOneGroupRunTogether)
{
    Gate gate;
    const auto first = logged(QStringLiteral("first"), {History}, false, &gate);
    const auto second = logged(QStringLiteral("second"), {History}, false, &gate);
    queue->enqueueOperation(first, nullptr);
    queue->enqueueOperation(second, nullptr);
    // The first read cannot have ended yet, so an empty list means that no dependency was made,
    // not that one was already dropped.
    EXPECT_TRUE(second->dependencies().isEmpty());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return first->started && second->started; }));
    gate.open();
    second->waitUntilFinished();
    first->waitUntilFinished();
}

// The four operations form a chain over Tags: read, write, later read, later write. History and
// Branches are extra groups that show one common group is enough to order two operations.
TEST_F(RepositoryQueueTest, aWriteWaitsForEarlierOperationsOfItsGroupsAndLaterOnesWaitForIt)
{
    Gate gate;
    const auto read = logged(QStringLiteral("read"), {History, Tags}, false, &gate);
    const auto write = logged(QStringLiteral("write"), {Tags}, true);
    const auto laterRead = logged(QStringLiteral("later read"), {Tags}, false);
    const auto laterWrite = logged(QStringLiteral("later write"), {Tags, Branches}, true);
    // The order in this list is the order of arrival, which makes "earlier" and "later" in the
    // checks below.
    for (const auto& operation : {read, write, laterRead, laterWrite})
        queue->enqueueOperation(operation, nullptr);
    // The read is held at the gate and the others wait behind it, so none has ended and the lists
    // are still complete.
    EXPECT_TRUE(dependsOn(write, read));
    EXPECT_TRUE(dependsOn(laterRead, write));
    EXPECT_TRUE(dependsOn(laterWrite, write));
    // A write waits for the reads since the last write too, not just for that write.
    EXPECT_TRUE(dependsOn(laterWrite, laterRead));

    ASSERT_TRUE(pumpMainQueueUntil([&] { return read->started.load(); }));
    gate.open();
    // The last write depends on the others directly or through them, so waiting for it covers all
    // four.
    laterWrite->waitUntilFinished();
    // The dependency lists show the plan; the log shows that the bodies really ran one after the
    // other.
    EXPECT_LT(log.indexOf(QStringLiteral("read end")), log.indexOf(QStringLiteral("write start")));
    EXPECT_LT(log.indexOf(QStringLiteral("write end")), log.indexOf(QStringLiteral("later read start")));
    EXPECT_LT(log.indexOf(QStringLiteral("later read end")),
              log.indexOf(QStringLiteral("later write start")));
}

// In each case the first operation is held in its body while the second has to run to its end
// beside it. A write is among each pair, so only the lack of a common group can explain the
// overlap.
TEST_F(RepositoryQueueTest, operationsWithoutACommonGroupNeverWaitForEachOther)
{
    struct Case {
        const char* name;
        QStringList blockingGroups;
        bool blockingIsWrite;
        QStringList otherGroups;
        bool otherIsWrite;
    };
    // The third row also pins down that the default groups leave out the working tree: if they
    // contained it, the default read would wait for the blocked write.
    const Case cases[] = {
        {"working-tree write beside history read", {WorkingTree}, true, {History}, false},
        {"working-tree write beside history write", {WorkingTree}, true, {History}, true},
        {"working-tree write beside a default read",
         {WorkingTree},
         true,
         VLGitRepositoryOperation::defaultGroups(),
         false},
        {"read beside write of another group", {Tags}, false, {Branches}, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Gate gate;
        // The body refers to the gate of this loop pass, which is why the pass ends by opening the
        // gate and waiting for this operation.
        const auto blocking =
            probe(testCase.blockingGroups, testCase.blockingIsWrite, [&](ProbeOperation&) { gate.wait(); });
        const auto other = probe(testCase.otherGroups, testCase.otherIsWrite);
        queue->enqueueOperation(blocking, nullptr);
        queue->enqueueOperation(other, nullptr);
        // Returns while the gate is still closed. With a dependency on the blocking operation it
        // would never return.
        other->waitUntilFinished();
        EXPECT_TRUE(other->executed);
        EXPECT_FALSE(blocking->isFinished());
        gate.open();
        blocking->waitUntilFinished();
    }
}

// The write names just one group, Branches, and the read takes the default list. One shared entry
// is enough to make the read wait.
TEST_F(RepositoryQueueTest, theDefaultGroupsWaitForAWriteOfAnyOfThem)
{
    Gate gate;
    const auto write = probe({Branches}, true, [&](ProbeOperation&) { gate.wait(); });
    const auto defaultRead = probe(VLGitRepositoryOperation::defaultGroups(), false);
    queue->enqueueOperation(write, nullptr);
    queue->enqueueOperation(defaultRead, nullptr);
    EXPECT_TRUE(dependsOn(defaultRead, write));
    gate.open();
    defaultRead->waitUntilFinished();
    // Only the read was waited for, so a finished write shows that the dependency was kept.
    EXPECT_TRUE(write->isFinished());
}

// Both writes name Branches, which would order them within one repository. The second one still
// completes while the first is held, so groups count per repository.
TEST_F(RepositoryQueueTest, operationsOfTwoRepositoriesDoNotWaitForEachOther)
{
    QTemporaryDir otherFolder;
    const auto otherQueue =
        VLGitRepositoryQueue::sharedQueueForRepository(store.makeRepository(otherFolder.path()));
    ASSERT_NE(otherQueue, queue);
    // Asking again for the same repository gives the same queue object. Two queues for one
    // repository would not know each other's operations and could not order them.
    EXPECT_EQ(VLGitRepositoryQueue::sharedQueueForRepository(repository), queue);
    Gate gate;
    const auto write = probe({Branches}, true, [&](ProbeOperation&) { gate.wait(); });
    queue->enqueueOperation(write, nullptr);
    // Built by hand because probe() ties its operations to the fixture's repository.
    const auto otherWrite = std::make_shared<ProbeOperation>(
        store.context(), VLGitRepositoryDescriptor(*otherQueue->repository()), QStringList{Branches}, true);
    ErrorPtr error;
    // runOperation waits for the result, so returning at all means that the held write was not
    // waited for.
    EXPECT_TRUE(otherQueue->runOperation(otherWrite, &error));
    EXPECT_FALSE(write->isFinished());
    gate.open();
    write->waitUntilFinished();
}

// Each part enqueues more independent operations than the limit, holds them at a gate and counts
// how many are inside their bodies. The highest count is checked again after the gate opens, so
// the limit must also hold while waiting operations take the freed places.
TEST_F(RepositoryQueueTest, theSharedQueueRunsEightAtOnceAndTheBackgroundQueueFour)
{
    EXPECT_EQ(VLGitRepositoryQueue::sharedGitRepositoryQueue().name(),
              QStringLiteral("com.kadrano.Velto.Git.RepositoryQueue"));
    EXPECT_EQ(VLGitQueue::sharedQueue().queue().name(),
              QStringLiteral("com.kadrano.Velto.Git.BackgroundQueue"));
    // Counts the bodies running now and remembers the peak. Both are atomic because the bodies
    // enter and leave on several threads.
    struct Counter {
        std::atomic<int> running{0};
        std::atomic<int> highest{0};
        void enter()
        {
            const int now = ++running;
            int seen = highest;
            // Raises the peak without losing a higher value from another thread. With now 4 and
            // seen 3, if another thread has meanwhile stored 5, the exchange fails and loads 5
            // into seen, and the loop ends because 4 is not above 5.
            while (now > seen && !highest.compare_exchange_weak(seen, now)) {
            }
        }
    };
    {
        Gate gate;
        Counter counter;
        QList<std::shared_ptr<ProbeOperation>> operations;
        // Twenty reads of one group have no dependencies among themselves, so only the queue's
        // limit holds any back: 8 enter and 12 wait.
        for (int i = 0; i < 20; ++i) {
            operations.append(probe({History}, false, [&](ProbeOperation&) {
                counter.enter();
                gate.wait();
                // Leaves the count before the body returns, hence before the place is free for the
                // next operation, so the count cannot exceed the real number running.
                --counter.running;
            }));
            queue->enqueueOperation(operations.last(), nullptr);
        }
        ASSERT_TRUE(pumpMainQueueUntil([&] { return counter.running == 8; }));
        gate.open();
        for (const auto& operation : operations)
            operation->waitUntilFinished();
        EXPECT_EQ(counter.highest, 8);
    }
    {
        // A plain operation without repository or groups, which is all the background queue is
        // given here.
        class Probe : public VLOperation {
        public:
            explicit Probe(std::function<void()> work)
                : m_work(std::move(work))
            {
            }

        protected:
            void execute() override { m_work(); }

        private:
            std::function<void()> m_work;
        };
        Gate gate;
        Counter counter;
        std::atomic<int> completions{0};
        QList<std::shared_ptr<Probe>> operations;
        // Ten operations against a limit of four: 4 stop at the gate and 6 wait for a place.
        for (int i = 0; i < 10; ++i) {
            operations.append(std::make_shared<Probe>([&] {
                counter.enter();
                gate.wait();
                --counter.running;
            }));
            VLGitQueue::sharedQueue().enqueueOperation(operations.last(), [&](const ErrorPtr& error) {
                EXPECT_EQ(error, nullptr);
                ++completions;
            });
        }
        ASSERT_TRUE(pumpMainQueueUntil([&] { return counter.running == 4; }));
        gate.open();
        for (const auto& operation : operations)
            operation->waitUntilFinished();
        EXPECT_EQ(counter.highest, 4);
        // Read right after the waits with no further pumping, so each completion handler is
        // expected to have run by the time waitUntilFinished returns.
        EXPECT_EQ(completions, 10);
    }
}

// Three writes and a read queue up over History, with the first write held at the gate and the two
// in the middle cancelled. Cancelled writes end early, yet operations behind them must still wait
// for the first write, or they would overlap with it.
TEST_F(RepositoryQueueTest, cancellingBeforeStartSkipsTheWorkReportsCancellationAndKeepsTheOrder)
{
    Gate gate;
    const auto first = logged(QStringLiteral("first"), {History}, true, &gate);
    const auto cancelled = logged(QStringLiteral("cancelled"), {History}, true);
    const auto alsoCancelled = logged(QStringLiteral("also cancelled"), {History, Tags}, true);
    const auto read = logged(QStringLiteral("read"), {History}, false);
    ErrorPtr handlerError;
    // Set after the error is stored, so whoever sees true in this atomic flag can read the error
    // without a race.
    std::atomic<bool> handled{false};
    queue->enqueueOperation(first, nullptr);
    queue->enqueueOperation(cancelled, [&](const ErrorPtr& error) {
        handlerError = error;
        handled = true;
    });
    queue->enqueueOperation(alsoCancelled, nullptr);
    queue->enqueueOperation(read, nullptr);
    // Three writes come before the read, but it lists just the newest. The older two are reached
    // through that one's own dependencies.
    EXPECT_EQ(read->dependencies(), QList<KDOperationPtr>{alsoCancelled}) << "the last write stands for all";
    cancelled->cancel();
    alsoCancelled->cancel();
    // Returns while the first write is still at the gate: a cancelled operation ends without
    // waiting for its dependencies.
    cancelled->waitUntilFinished();
    alsoCancelled->waitUntilFinished();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return handled.load(); }));
    ASSERT_NE(handlerError, nullptr);
    EXPECT_TRUE(handlerError->is(QString::fromLatin1(VLApplicationErrorDomain), 3));
    // Enqueued after both cancelled writes ended: it still waits for the first write through them.
    const auto laterRead = logged(QStringLiteral("later read"), {History}, false);
    queue->enqueueOperation(laterRead, nullptr);
    // False means that the 100 milliseconds ran out. Both cancelled writes have ended by now, so
    // it is the first write that still holds the read back.
    EXPECT_FALSE(read->waitUntilFinished(std::chrono::milliseconds(100)))
        << "the read waits for the first write";
    EXPECT_FALSE(laterRead->isFinished());
    gate.open();
    read->waitUntilFinished();
    laterRead->waitUntilFinished();
    // Ended is not the same as run: neither cancelled body was ever entered.
    EXPECT_FALSE(cancelled->started || alsoCancelled->started);
    EXPECT_LT(log.indexOf(QStringLiteral("first end")), log.indexOf(QStringLiteral("read start")));
    EXPECT_LT(log.indexOf(QStringLiteral("first end")), log.indexOf(QStringLiteral("later read start")));

    // Cancelled before it is even enqueued. The synchronous call must then return false with the
    // cancellation error instead of waiting for work that will not run.
    const auto another = probe({History}, false);
    another->cancel();
    ErrorPtr error;
    EXPECT_FALSE(queue->runOperation(another, &error));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), 3);
}

// Checks that dependency lists stay short. A write takes over from everything before it in its
// groups, so later operations need to name just that write and the reads after it.
TEST_F(RepositoryQueueTest, anOperationWaitsOnlyForTheLastWriteOfItsGroupsAndTheReadsSince)
{
    // Suspended, nothing ends meanwhile, so the registry keeps everything it was given.
    OperationQueue& shared = VLGitRepositoryQueue::sharedGitRepositoryQueue();
    // This stops the queue shared by all repositories, so it has to be resumed before the waits
    // below, which would otherwise not return.
    shared.setSuspended(true);
    QList<std::shared_ptr<ProbeOperation>> reads;
    for (int i = 0; i < 50; ++i) {
        reads.append(probe({History}, false));
        queue->enqueueOperation(reads.last(), nullptr);
    }
    // Covers both groups, so it waits for the 50 History reads and becomes the last write of
    // History and of Tags.
    const auto write = probe({History, Tags}, true);
    queue->enqueueOperation(write, nullptr);
    const auto laterRead = probe({History, Tags}, false);
    const auto tagWrite = probe({Tags}, true);
    const auto historyWrite = probe({History}, true);
    // The read goes in before the two writes, so both of them count it among the reads since the
    // last write.
    for (const auto& operation : {laterRead, tagWrite, historyWrite})
        queue->enqueueOperation(operation, nullptr);

    // Read before resuming: an operation lets go of its dependencies once they end.
    EXPECT_EQ(write->dependencies().size(), reads.size());
    EXPECT_EQ(laterRead->dependencies(), QList<KDOperationPtr>{write}) << "listed once for both groups";
    // The two are the last write and the read after it. The 50 older reads are left out because
    // the last write already waits for them.
    EXPECT_EQ(tagWrite->dependencies().size(), 2);
    EXPECT_TRUE(dependsOn(tagWrite, write) && dependsOn(tagWrite, laterRead));
    // The tag write is not counted although it was enqueued earlier, as Tags and History have
    // nothing in common.
    EXPECT_EQ(historyWrite->dependencies().size(), 2);
    EXPECT_TRUE(dependsOn(historyWrite, write) && dependsOn(historyWrite, laterRead));
    shared.setSuspended(false);
    historyWrite->waitUntilFinished();
    tagWrite->waitUntilFinished();
    // Neither this write nor the reads were waited for directly. They are done because the two
    // last writes wait for them, directly or through each other's dependencies.
    EXPECT_TRUE(write->isFinished());
    for (const auto& operation : reads)
        EXPECT_TRUE(operation->isFinished());
}

// Three reads with the same identifier wait behind a held write and differ only in their type.
// Cancelling by that identifier must reach the two remote types and leave the untyped one to run.
TEST_F(RepositoryQueueTest, cancellingByIdentifierReachesOnlyRemoteAndRemoteURLOperations)
{
    Gate gate;
    const auto blocking =
        probe({QStringLiteral("VLGitOperationGroupRemotes")}, true, [&](ProbeOperation&) { gate.wait(); });
    // As reads of the group that the blocking write holds, these cannot start or end before the
    // gate opens, so there is time to cancel them.
    auto makeWaiting = [&](const QString& type) {
        auto operation = probe({QStringLiteral("VLGitOperationGroupRemotes")}, false);
        operation->setType(type);
        operation->setIdentifier(QStringLiteral("SAME"));
        return operation;
    };
    const auto remote = makeWaiting(QString::fromLatin1(VLGitRemoteOperationTypeKey));
    const auto remoteURL = makeWaiting(QString::fromLatin1(VLGitRemoteURLOperationTypeKey));
    const auto plain = makeWaiting({});
    for (const auto& operation : {blocking, remote, remoteURL, plain})
        queue->enqueueOperation(operation, nullptr);
    // Three waiting operations carry the identifier, but the list has it once.
    EXPECT_EQ(queue->allRemoteOperationUUIDs(), QStringList{QStringLiteral("SAME")});
    // An unknown identifier must leave the waiting operations alone.
    queue->cancelOperationWithUUID(QStringLiteral("NONE"));
    EXPECT_FALSE(remote->isCancelled());
    queue->cancelOperationWithUUID(QStringLiteral("SAME"));
    EXPECT_TRUE(remote->isCancelled());
    EXPECT_TRUE(remoteURL->isCancelled());
    EXPECT_FALSE(plain->isCancelled());
    // The operation leaves the registry when it ends, so the list is checked after this wait. The
    // gate is still closed: the cancelled operation ends without the write.
    remote->waitUntilFinished();
    EXPECT_TRUE(queue->allRemoteOperations().isEmpty()) << "an ended operation is deregistered";
    gate.open();
    plain->waitUntilFinished();
    remoteURL->waitUntilFinished();
    EXPECT_TRUE(plain->executed);
}

// Runs the same pair of operations with the setting off and on. The read's own line must be there
// both times; the block of details before it only when the setting is on.
TEST_F(RepositoryQueueTest, detailedLoggingWritesTheOperationBlockOnlyWhenOn)
{
    QTemporaryDir settingsFolder;
    const ScopedUserDefaultsStorage storage(settingsFolder.filePath(QStringLiteral("Velto.conf")));
    for (const bool detailed : {false, true}) {
        SCOPED_TRACE(detailed);
        // Set before the operations are made, so that they see the value of this pass.
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDetailedLoggingEnabled), detailed);
        // The write waits until the read is queued, so the read always names it as a dependency.
        Gate gate;
        const auto write = probe({History}, true, [&](ProbeOperation&) { gate.wait(); });
        const auto read = probe({History}, false, [](ProbeOperation& self) {
            self.appendProgressOutput(QStringLiteral("own line"));
        });
        queue->enqueueOperation(write, nullptr);
        queue->enqueueOperation(read, nullptr);
        gate.open();
        read->waitUntilFinished();
        // The two-argument form of arg fills %1 and %2 in one pass, so a repository name that
        // contains "%2" would not be replaced again. The 0 after "Write Operation" is there
        // because the probe is a read.
        const QString expected =
            detailed ? QStringLiteral("Name: ProbeOperation\nDependencies: ProbeOperation\n\n"
                                      "Repository: %1\nGroups: %2\nWrite Operation: 0\n\nown line")
                           .arg(read->gitRepository().name(), History)
                     : QStringLiteral("own line");
        EXPECT_EQ(read->progress().output(), expected);
    }
    // Takes the key out again, so the last value, true, does not stay behind.
    UserDefaults::standardUserDefaults().removeObject(
        QString::fromLatin1(VLUserDefaultsDetailedLoggingEnabled));
}

// The write can end only when the read opens the gate, and the read does so only once cancelled. A
// graceful end therefore needs termination to cancel the read early while leaving the running
// write alone. The waiting read must be cancelled without having started.
TEST_F(RepositoryQueueTest, terminationLetsRunningWritesEndWithinTheGracePeriodAndCancelsTheRest)
{
    // In this style GoogleTest starts the test program anew for the child and runs this test there
    // from its beginning. The child so has its own queue threads, which a plain fork would not
    // copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Termination is for good in a process, so it runs in a process of its own.
    EXPECT_EXIT(
        {
            Gate gate;
            std::atomic<bool> readSawCancellation{false};
            const auto write = probe({WorkingTree}, true, [&](ProbeOperation&) { gate.wait(); });
            const auto read = probe({History}, false, [&](ProbeOperation& self) {
                // Ends only through cancellation, so getting past this loop proves that
                // termination reached a running read.
                while (!self.isCancelled())
                    std::this_thread::yield();
                readSawCancellation = true;
                // Lets the write go from within the cancelled read. If reads were cancelled only
                // after the 60 seconds, the write would have outlasted its grace period.
                gate.open();
            });
            const auto waiting = probe({WorkingTree}, false);
            const auto stubborn = probe({Tags}, true, [&](ProbeOperation& self) {
                // Would spin until cancelled if it were started. It is enqueued after termination
                // and must be cancelled by the time enqueueOperation returns.
                while (!self.isCancelled())
                    std::this_thread::yield();
            });
            for (const auto& operation : {write, read, waiting})
                queue->enqueueOperation(operation, nullptr);
            pumpMainQueueUntil([&] { return write->started && read->started; });
            VLGitRepositoryQueueManager::sharedManager().terminateAllRepositoryQueues(
                std::chrono::seconds(60));
            const bool graceful = write->isFinished() && !write->isCancelled() && write->executed &&
                                  readSawCancellation && waiting->isCancelled() && !waiting->started;

            // After termination nothing runs; a synchronous caller still gets an answer.
            const auto newQueue = VLGitRepositoryQueue::sharedQueueForRepository(repository);
            ErrorPtr error;
            const bool ran = newQueue->runOperation(probe({History}, false), &error);
            const bool refused = !ran && error && error->code() == 3;

            VLGitRepositoryQueue::sharedGitRepositoryQueue().setSuspended(false);
            newQueue->enqueueOperation(stubborn, nullptr);
            const bool stubbornNeverStarted = stubborn->isCancelled();
            std::exit(graceful && refused && stubbornNeverStarted ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The counterpart with a write that never ends by itself. After 50 milliseconds of grace it has to
// be cancelled, which is also what lets its loop end.
TEST_F(RepositoryQueueTest, terminationCancelsAWriteThatOutlastsTheGracePeriod)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Assertions in the child would not reach the parent, so the result travels as the exit code:
    // 0 when the write was cancelled, 1 otherwise.
    EXPECT_EXIT(
        {
            const auto write = probe({WorkingTree}, true, [](ProbeOperation& self) {
                while (!self.isCancelled())
                    std::this_thread::yield();
            });
            queue->enqueueOperation(write, nullptr);
            pumpMainQueueUntil([&] { return write->started.load(); });
            queue->terminate(std::chrono::milliseconds(50));
            write->waitUntilFinished();
            std::exit(write->isCancelled() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
