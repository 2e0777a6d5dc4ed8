/*
 * Checks how notifications travel from a post to the observers, and how blocks travel from worker
 * threads to the main thread. An ObserverToken stands for one registration in a NotificationCenter
 * and ends it when reset or destroyed; KDObserver groups several registrations behind
 * startObserving and stopObserving. The centre delivers on the thread that posts, whereas
 * MainQueue moves work to the main thread, so those tests have to pump the main queue before they
 * can see results.
 */
#include "KDObserver.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "NotificationCenter.h"

#include <QThread>
#include <gtest/gtest.h>
#include <mutex>

TEST(FoundationNotificationCenter, deliversByNameAndSender)
{
    NotificationCenter center;
    int mine = 0;
    int other = 0;
    int named = 0;
    int everything = 0;
    // Only the addresses of these two matter: they act as senders, and their equal values play no
    // part.
    const int owner = 0;
    const int stranger = 0;
    ObserverToken a = center.addObserver("N", &owner, [&](const Notification&) { ++mine; });
    ObserverToken b = center.addObserver("N", &stranger, [&](const Notification&) { ++other; });
    ObserverToken c = center.addObserver("N", nullptr, [&](const Notification&) { ++named; });
    ObserverToken d = center.addObserver({}, nullptr, [&](const Notification&) { ++everything; });
    // The first post reaches mine, named and everything, the second only everything, and the
    // third, without a sender, named and everything. That makes 1, 0, 2 and 3.
    center.post("N", &owner);
    center.post("M", &owner);
    center.post("N");
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(named, 2);
    EXPECT_EQ(everything, 3);
}

TEST(FoundationNotificationCenter, handsOverUserInfoAndStopsAtTokenRemoval)
{
    NotificationCenter center;
    QVariantMap received;
    ObserverToken token =
        center.addObserver("N", nullptr, [&](const Notification& n) { received = n.userInfo; });
    EXPECT_TRUE(token.isActive());
    center.post("N", nullptr, {{"key", 1}});
    EXPECT_EQ(received, (QVariantMap{{"key", 1}}));
    token.reset();
    EXPECT_FALSE(token.isActive());
    center.post("N", nullptr, {{"key", 2}});
    // Still 1, because the second post came after the token was reset.
    EXPECT_EQ(received.value("key"), 1);

    int count = 0;
    {
        ObserverToken scoped = center.addObserver("N", nullptr, [&](const Notification&) { ++count; });
        // Moving hands the registration over without ending or doubling it: one delivery inside
        // the block, none once both tokens are gone.
        ObserverToken moved = std::move(scoped);
        center.post("N");
    }
    center.post("N");
    EXPECT_EQ(count, 1);
}

TEST(FoundationNotificationCenter, handlersMayRemoveObserversWhileDelivering)
{
    NotificationCenter center;
    int first = 0;
    int second = 0;
    // Declared ahead of the first handler, which captures it by reference and resets it before the
    // second handler's turn.
    ObserverToken secondToken;
    ObserverToken firstToken = center.addObserver("N", nullptr, [&](const Notification&) {
        ++first;
        // The handler ends its own registration while it is running, so the centre has to cope
        // with its list changing in the middle of a delivery.
        firstToken.reset();
        secondToken.reset();
    });
    secondToken = center.addObserver("N", nullptr, [&](const Notification&) { ++second; });
    center.post("N");
    center.post("N");
    EXPECT_EQ(first, 1);
    // An observer removed during a post is not called any more, even though it was registered when
    // that post began.
    EXPECT_EQ(second, 0);
}

TEST(FoundationNotificationCenter, deliversInTheOrderOfRegistrationAcrossNamedAndEveryNameObservers)
{
    NotificationCenter center;
    QStringList order;
    std::vector<ObserverToken> tokens;
    // The vector may move its tokens as it grows, and a moved token has to keep its registration
    // and its place in the order.
    tokens.push_back(center.addObserver({}, nullptr, [&](const Notification&) { order << "every 1"; }));
    tokens.push_back(center.addObserver("N", nullptr, [&](const Notification&) { order << "N 1"; }));
    tokens.push_back(center.addObserver("M", nullptr, [&](const Notification&) { order << "M"; }));
    tokens.push_back(center.addObserver({}, nullptr, [&](const Notification&) { order << "every 2"; }));
    tokens.push_back(center.addObserver("N", nullptr, [&](const Notification&) { order << "N 2"; }));
    // Removing "N 1" must not disturb the order of the rest, and "N 3", added later, goes to the
    // end instead of filling the gap.
    tokens[1].reset();
    tokens.push_back(center.addObserver("N", nullptr, [&](const Notification&) { order << "N 3"; }));
    center.post("N");
    EXPECT_EQ(order, (QStringList{"every 1", "every 2", "N 2", "N 3"}));
}

TEST(FoundationNotificationCenter, tokensOutlivingTheirCentreUnregisterNowhere)
{
    int count = 0;
    ObserverToken survivor;
    {
        NotificationCenter center;
        survivor = center.addObserver("N", nullptr, [&](const Notification&) { ++count; });
        center.post("N");
    }
    // The token does not learn that its centre is gone and still reports itself active; resetting
    // it must then not touch the destroyed centre.
    EXPECT_TRUE(survivor.isActive());
    survivor.reset();
    EXPECT_FALSE(survivor.isActive());
    EXPECT_EQ(count, 1);
}

TEST(FoundationNotificationCenter, deliversOnThePostingThread)
{
    NotificationCenter center;
    QThread* deliveredOn = nullptr;
    ObserverToken token = center.addObserver(
        "N", nullptr, [&](const Notification&) { deliveredOn = QThread::currentThread(); });
    std::unique_ptr<QThread> worker(QThread::create([&] { center.post("N"); }));
    worker->start();
    // Waiting for the thread to end makes it sound to read deliveredOn here without a lock.
    worker->wait();
    EXPECT_EQ(deliveredOn, worker.get());
}

namespace {

// Listens to "A" and "B" and records the names it receives. It counts calls of registerObservers,
// which shows whether startObserving registered anew.
class CountingObserver : public KDObserver {
public:
    explicit CountingObserver(NotificationCenter& center, const void* object = nullptr)
        : m_center(center)
        , m_object(object)
    {
    }
    int registrations = 0;
    QStringList received;

protected:
    void registerObservers() override
    {
        ++registrations;
        registerNotificationWithName("A", [this](const Notification& n) { received << n.name; });
        // "B" stops the observer from inside its own action, which removes both registrations
        // while one of them is being delivered.
        registerNotificationWithName("B", [this](const Notification& n) {
            received << n.name;
            stopObserving();
        });
    }
    const void* notificationObject() const override { return m_object; }
    NotificationCenter& notificationCenter() const override { return m_center; }

private:
    NotificationCenter& m_center;
    const void* m_object;
};

} // namespace

TEST(FoundationObserver, deliversOnlyWhileObserving)
{
    NotificationCenter center;
    CountingObserver observer(center);
    center.post("A");
    EXPECT_TRUE(observer.received.isEmpty());
    observer.startObserving();
    // A second start changes nothing: one registration pass, and below one "A" per post instead of
    // two.
    observer.startObserving();
    EXPECT_TRUE(observer.isObserving());
    EXPECT_EQ(observer.registrations, 1);
    center.post("A");
    EXPECT_EQ(observer.received, QStringList{"A"});
    observer.stopObserving();
    EXPECT_FALSE(observer.isObserving());
    center.post("A");
    EXPECT_EQ(observer.received, QStringList{"A"});

    observer.startObserving();
    // Stopping drops the registrations, so a new start has to run registerObservers again.
    EXPECT_EQ(observer.registrations, 2);
    center.post("A");
    EXPECT_EQ(observer.received, (QStringList{"A", "A"}));
}

TEST(FoundationObserver, filtersByTheNotificationObject)
{
    NotificationCenter center;
    const int repository = 0;
    const int other = 0;
    CountingObserver observer(center, &repository);
    observer.startObserving();
    center.post("A", &other);
    center.post("A", &repository);
    EXPECT_EQ(observer.received, QStringList{"A"});
}

TEST(FoundationObserver, stoppingInsideAnActionAndDestructionUnregister)
{
    NotificationCenter center;
    {
        CountingObserver observer(center);
        observer.startObserving();
        center.post("B");
        EXPECT_FALSE(observer.isObserving());
        center.post("A");
        EXPECT_EQ(observer.received, QStringList{"B"});
        // Observing again here means the destructor meets live registrations and has to remove
        // them itself.
        observer.startObserving();
    }
    // The destroyed observer left nothing behind that could be called.
    center.post("A");
    center.post("B");
}

TEST(FoundationMainQueue, asyncBlocksFromWorkersRunOnTheMainThreadInOrder)
{
    ASSERT_TRUE(MainQueue::isMainThread());
    constexpr int Threads = 4;
    constexpr int Blocks = 200;
    std::mutex mutex;
    // One list per worker, because order is promised only among blocks from the same thread;
    // blocks of different workers may mix.
    std::vector<std::vector<int>> order(Threads);
    bool allOnMain = true;
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < Threads; ++t) {
        // The worker's number is captured by value, since the loop changes t while the thread
        // runs.
        workers.emplace_back(QThread::create([&, t] {
            EXPECT_FALSE(MainQueue::isMainThread());
            for (int i = 0; i < Blocks; ++i) {
                MainQueue::async([&, t, i] {
                    std::lock_guard lock(mutex);
                    allOnMain = allOnMain && MainQueue::isMainThread();
                    order[t].push_back(i);
                });
            }
        }));
        workers.back()->start();
    }
    // The main thread blocks here without running its queue, so async has to return without
    // waiting for its block; otherwise this would hang.
    for (auto& worker : workers)
        worker->wait();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        std::lock_guard lock(mutex);
        return std::all_of(order.begin(), order.end(),
                           [](const auto& list) { return list.size() == Blocks; });
    }));
    EXPECT_TRUE(allOnMain);
    // Each worker queued 0 to 199 once, so a sorted list of 200 entries is exactly the order of
    // queuing.
    for (const auto& list : order)
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
}

TEST(FoundationMainQueue, syncRunsOnTheMainThreadAndWaits)
{
    bool ranOnMain = false;
    bool finished = false;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        MainQueue::sync([&] { ranOnMain = MainQueue::isMainThread(); });
        finished = true;
    }));
    worker->start();
    // The main thread must keep pumping, since the worker is held in sync until its block has run
    // here. A plain wait() would leave the two threads waiting for each other.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return worker->isFinished(); }));
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(finished);

    bool inline_ = false;
    // Called on the main thread, sync runs the block before it returns, with no pumping in
    // between.
    MainQueue::sync([&] { inline_ = true; });
    EXPECT_TRUE(inline_);
}
