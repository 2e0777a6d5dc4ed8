/*
 * Runs blocks on SerialQueue and records in locals which thread ran them, in what order and
 * whether the queue called itself current. The test thread reads those locals only after a sync, a
 * join, a future or the queue's destruction has put the recording blocks behind it, so most of
 * them need no lock. Gates made of promises hold a first block back until the blocks behind it are
 * posted, which fixes the order of events without sleeping.
 */
#include "SerialQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <latch>
#include <mutex>
#include <set>
#include <vector>

namespace {

// Reached only when the awaited block never runs, so its length costs a passing run nothing.
constexpr auto Patience = std::chrono::seconds(60);

} // namespace

TEST(SerialQueue, blocksPostedFromManyThreadsAtOnceRunOnOneThreadInEachPostersOrder)
{
    constexpr int Posters = 16;
    constexpr int BlocksEach = 50;
    SerialQueue queue(QStringLiteral("posted at once"));
    std::mutex mutex;
    std::set<std::thread::id> runners;
    std::vector<std::vector<int>> ranOfPoster(Posters);
    std::latch allReady(Posters);
    std::vector<std::thread> posters;
    for (int poster = 0; poster < Posters; ++poster)
        posters.emplace_back([&, poster] {
            // Holds every poster until all 16 have started; without it the first threads could
            // finish posting before the last ones exist.
            allReady.arrive_and_wait();
            for (int index = 0; index < BlocksEach; ++index)
                queue.async([&, poster, index] {
                    // Keeps the recording well defined even if two blocks did overlap, so that
                    // shows as a second runner rather than as a data race.
                    std::lock_guard lock(mutex);
                    runners.insert(std::this_thread::get_id());
                    ranOfPoster[poster].push_back(index);
                });
        });
    for (std::thread& poster : posters)
        poster.join();
    // Queued after every poster's blocks, so it runs after them.
    queue.sync([] {});

    std::lock_guard lock(mutex);
    ASSERT_EQ(runners.size(), 1u);
    EXPECT_NE(*runners.begin(), std::this_thread::get_id());
    for (const std::vector<int>& ran : ranOfPoster) {
        ASSERT_EQ(ran.size(), size_t(BlocksEach));
        EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
    }
}

TEST(SerialQueue, syncRunsOnTheQueueAndInlineFromTheQueuesOwnBlocks)
{
    SerialQueue queue(QStringLiteral("sync"));
    EXPECT_FALSE(queue.isCurrent());
    std::thread::id outer;
    std::thread::id inner;
    bool isCurrentInside = false;
    queue.sync([&] {
        outer = std::this_thread::get_id();
        isCurrentInside = queue.isCurrent();
        // The outer block occupies the queue, so a nested sync that waited for its turn would
        // never return.
        queue.sync([&] { inner = std::this_thread::get_id(); });
    });
    EXPECT_TRUE(isCurrentInside);
    EXPECT_NE(outer, std::this_thread::get_id());
    EXPECT_EQ(inner, outer);
    EXPECT_FALSE(queue.isCurrent());
    // Another queue's thread is not this one's.
    SerialQueue other(QStringLiteral("other"));
    // Starts as true so that the check below also fails if the block does not run.
    bool isFirstCurrentOnOther = true;
    other.sync([&] { isFirstCurrentOnOther = queue.isCurrent(); });
    EXPECT_FALSE(isFirstCurrentOnOther);
}

TEST(SerialQueue, destructionRunsWhatIsQueuedFirstAndANeverUsedQueueEndsAtOnce)
{
    {
        const SerialQueue unused(QStringLiteral("unused"));
    }

    std::vector<int> ran;
    std::promise<void> gate;
    {
        SerialQueue queue(QStringLiteral("queued work"));
        // Keeps the queue busy while the 100 blocks pile up. The gate has to open before the scope
        // ends, because destruction waits for this block too.
        queue.async([future = gate.get_future().share()] { future.wait(); });
        for (int index = 0; index < 100; ++index)
            queue.async([&ran, index] { ran.push_back(index); });
        gate.set_value();
    }
    ASSERT_EQ(ran.size(), 100u);
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
}

TEST(SerialQueue, aQueueReleasedByItsOwnBlockStillRunsTheBlocksAfterIt)
{
    auto queue = std::make_unique<SerialQueue>(QStringLiteral("released on its own thread"));
    std::promise<void> gate;
    // Owned by the block too: the detached thread may still be inside set_value when the test ends.
    const auto laterRan = std::make_shared<std::promise<void>>();
    std::future<void> laterRanFuture = laterRan->get_future();
    // Waits for the gate because the second async below still goes through the pointer this block
    // resets.
    queue->async([&queue, future = gate.get_future().share()] {
        future.wait();
        queue.reset();
    });
    queue->async([laterRan] { laterRan->set_value(); });
    gate.set_value();
    EXPECT_EQ(laterRanFuture.wait_for(Patience), std::future_status::ready);
    EXPECT_EQ(queue, nullptr);
}

// Off the main thread, sync on an idle queue runs the block on the caller, as the queue's own; a
// block posted meanwhile waits for it.
TEST(SerialQueue, syncOffTheMainThreadRunsAnIdleQueuesBlockOnTheCallerInTheQueuesTurn)
{
    SerialQueue queue(QStringLiteral("inline"));
    std::thread::id caller;
    std::thread::id ranOn;
    bool isCurrentInside = false;
    bool postedSawTheEnd = false;
    bool isEnded = false;
    std::promise<void> postedRan;
    std::thread([&] {
        caller = std::this_thread::get_id();
        queue.sync([&] {
            ranOn = std::this_thread::get_id();
            isCurrentInside = queue.isCurrent();
            queue.async([&] {
                postedSawTheEnd = isEnded;
                postedRan.set_value();
            });
            // Were the posted block to run beside this one, it would run now.
            EXPECT_EQ(postedRan.get_future().wait_for(std::chrono::milliseconds(100)),
                      std::future_status::timeout);
            isEnded = true;
        });
    }).join();
    // The join covers only the caller's thread; this waits for the posted block on the queue,
    // after which its flag can be read.
    queue.sync([] {});
    EXPECT_EQ(ranOn, caller);
    EXPECT_TRUE(isCurrentInside);
    EXPECT_TRUE(postedSawTheEnd);
}
