/*
 * Runs operation groups over real queues and counts what delegate and handler receive. A gate
 * holds five operations back while one that ended earlier is reported, so the order of reports
 * does not hang on timing. Pumping the main queue waits for a condition, and draining the callback
 * queue afterwards brings out a surplus report.
 */
#include "MainQueuePump.h"
#include "OperationQueue.h"
#include "VLOperationGroup.h"

#include <gtest/gtest.h>

namespace {

// Collects reports on the callback queue for the test thread to read. The mutex guards the list;
// groupEnds is atomic because the test reads it without the lock.
class RecordingDelegate : public VLOperationGroupDelegate {
public:
    void operationGroupOperationDidFinish(VLOperationGroup& group, const KDOperationPtr& operation) override
    {
        std::lock_guard lock(mutex);
        // Holds for the last operation too: its report precedes the end of the group.
        EXPECT_FALSE(group.isFinished());
        ended.append(operation);
    }
    void operationGroupDidFinish(VLOperationGroup&) override
    {
        std::lock_guard lock(mutex);
        ++groupEnds;
    }
    QList<KDOperationPtr> endedOperations()
    {
        std::lock_guard lock(mutex);
        return ended;
    }

    std::mutex mutex;
    QList<KDOperationPtr> ended;
    std::atomic<int> groupEnds{0};
};

} // namespace

TEST(VLOperationGroup, reportsEveryOperationOnceIncludingThoseThatEndedBeforeAndFinishesOnce)
{
    OperationQueue queue(QStringLiteral("test.batch"), 4);
    const KDOperationPtr early = KDBlockOperation::operationWithBlock([] {});
    queue.addOperation(early);
    // Makes sure this one has ended before the group exists, and so before it can be observed.
    early->waitUntilFinished();

    std::mutex gateMutex;
    std::condition_variable gateCondition;
    bool open = false;
    QList<KDOperationPtr> operations{early};
    for (int i = 0; i < 5; ++i) {
        operations.append(KDBlockOperation::operationWithBlock([&] {
            std::unique_lock lock(gateMutex);
            // The predicate lets a block that starts after the notification pass straight through.
            gateCondition.wait(lock, [&] { return open; });
        }));
        queue.addOperation(operations.last());
    }
    const auto delegate = std::make_shared<RecordingDelegate>();
    std::atomic<int> completions{0};
    const auto group =
        VLOperationGroup::groupWithOperations(operations, delegate, [&](VLOperationGroup& finished) {
            EXPECT_TRUE(finished.isFinished());
            ++completions;
        });
    EXPECT_EQ(group->callbackQueue().name(),
              QStringLiteral("com.kadrano.Velto.OperationGroup.callbackQueue"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return delegate->endedOperations().size() == 1; }));
    EXPECT_EQ(delegate->endedOperations().first(), early);
    EXPECT_FALSE(group->isFinished());
    {
        std::lock_guard lock(gateMutex);
        // Changed under the mutex, so that a block between testing the flag and going to sleep
        // cannot miss the notification.
        open = true;
    }
    gateCondition.notify_all();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return completions == 1; }));
    // The counter reaches 1 inside the handler; draining the queue gives a wrong second call the
    // chance to run before the counts are compared.
    group->callbackQueue().waitUntilAllOperationsAreFinished();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(delegate->groupEnds, 1);
    const QList<KDOperationPtr> ended = delegate->endedOperations();
    EXPECT_EQ(ended.size(), operations.size());
    // List and set must both hold 6, the early operation and the five gated ones: none missing,
    // none reported twice.
    EXPECT_EQ(QSet<KDOperationPtr>(ended.begin(), ended.end()).size(), operations.size());
    EXPECT_TRUE(group->activeOperations().isEmpty());
}

TEST(VLOperationGroup, finishesAtOnceWhenEmptyOrAlreadyDoneEvenWithoutDelegateOrHandler)
{
    OperationQueue queue(QStringLiteral("test.batchDone"), 2);
    const KDOperationPtr done = KDBlockOperation::operationWithBlock([] {});
    queue.addOperation(done);
    done->waitUntilFinished();
    // Both batches have nothing left active on the first pass, the empty one from the start and
    // the other once its ended operation is taken out.
    for (const QList<KDOperationPtr>& operations : {QList<KDOperationPtr>{}, QList<KDOperationPtr>{done}}) {
        std::atomic<int> completions{0};
        const auto group =
            VLOperationGroup::groupWithOperations(operations, {}, [&](VLOperationGroup&) { ++completions; });
        // The group is finished shortly before its handler is called, so the counter is read only
        // after the queue is drained.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return group->isFinished(); }));
        group->callbackQueue().waitUntilAllOperationsAreFinished();
        EXPECT_EQ(completions, 1);
        // With neither delegate nor handler, the group must still reach its end.
        const auto silent = VLOperationGroup::groupWithOperations(operations, {}, nullptr);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return silent->isFinished(); }));
    }
}
