/*
 * Checks what VLGitNotificationManager puts on the default NotificationCenter: the name, the user
 * info and the thread of arrival. A Recorder subscribes first, the test posts through a manager,
 * and the recorded notifications are then compared. Posts made on the main thread arrive before
 * the call returns, while posts from a worker thread wait until the main queue is pumped. Two
 * tables of member function pointers let one loop cover the posters that share a signature.
 */
#include "VLGitNotificationManager.h"

#include "MainQueuePump.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

// IDs are made by hand, so no store is needed. Two calls with the same key give separate objects
// that compare equal, which the expectations rely on.
ObjectID repositoryID(qint64 primaryKey)
{
    return ObjectID(QStringLiteral("store"), QStringLiteral("Repository"), primaryKey);
}

// The smallest changeset that still gets posted, as an empty one is dropped by the posters that
// take it. It has one update and no deletions, and later tests check both counts.
VLUpdateChangeset changesetWithOneUpdate()
{
    VLUpdateChangeset changeset;
    changeset.addUpdatedObjectIDs({ObjectID(QStringLiteral("store"), QStringLiteral("Branch"), 9)});
    return changeset;
}

// The thread is noted during the callback, because it cannot be found out from the notification
// afterwards.
struct Received {
    Notification notification;
    QThread* thread;
};

// Records every notification of the default center with the thread it arrived on.
class Recorder {
public:
    // The callback keeps a pointer to this recorder, so a recorder must stay where it was
    // constructed and not be copied or moved.
    Recorder()
        : m_token(NotificationCenter::defaultCenter().addObserver({}, nullptr, [this](const Notification& n) {
            m_received.push_back({n, QThread::currentThread()});
        }))
    {
    }
    // Returns the live vector, not a snapshot: it grows as notifications arrive. References to its
    // elements should be taken only after the last expected delivery, since growth can move them.
    const std::vector<Received>& received() const { return m_received; }

private:
    std::vector<Received> m_received;
    // Declared after m_received, so the vector exists before the subscription starts and outlives
    // the token on destruction.
    ObserverToken m_token;
};

// Waits for the worker to end, so all its posts have been made when this returns. The calling main
// thread is blocked meanwhile and cannot have handled anything the worker queued for it.
void onWorkerThread(const std::function<void()>& block)
{
    std::thread worker(block);
    worker.join();
}

using ChangesetPost = void (VLGitNotificationManager::*)(const ObjectID&,
                                                         const std::optional<VLUpdateChangeset>&) const;

// Pairs a poster with the notification name it must use. The name also labels the loop iteration
// in failure output.
struct ChangesetOperation {
    ChangesetPost post;
    const char* name;
};

// Posters that take an optional changeset. A row added here is run through the empty, the absent
// and the filled changeset.
const ChangesetOperation changesetOperations[] = {
    {&VLGitNotificationManager::postRepositoryDidUpdateBranchesNotificationWithRepositoryID,
     VLGitRepositoryDidUpdateBranchesNotification},
    {&VLGitNotificationManager::postRepositoryDidUpdateTagsNotificationWithRepositoryID,
     VLGitRepositoryDidUpdateTagsNotification},
    {&VLGitNotificationManager::postRepositoryDidUpdateRemotesNotificationWithRepositoryID,
     VLGitRepositoryDidUpdateRemotesNotification},
    {&VLGitNotificationManager::postRepositoryDidUpdateRemotesServiceRepositoryNotificationWithRepositoryID,
     VLGitRepositoryDidUpdateRemotesServiceRepositoryNotification},
    {&VLGitNotificationManager::postRepositoryDidUpdateStashesNotificationWithRepositoryID,
     VLGitRepositoryDidUpdateStashesNotification},
    {&VLGitNotificationManager::postRepositoryDidUpdateSubmodulesNotificationWithRepositoryID,
     VLGitRepositoryDidUpdateSubmodulesNotification},
    {&VLGitNotificationManager::postRepositoryDidUpdateWorkingTreeNotificationWithRepositoryID,
     VLGitRepositoryDidUpdateWorkingTreeNotification},
    {&VLGitNotificationManager::postRemoteActivitiesDidUpdateNotificationWithWithRepositoryID,
     VLGitRemoteActivitiesDidUpdateNotification},
    {&VLGitNotificationManager::postRemoteActivitiesDidUpdateProgressNotificationWithWithRepositoryID,
     VLGitRemoteActivitiesDidUpdateProgressNotification},
};

using RepositoryPost = void (VLGitNotificationManager::*)(const ObjectID&) const;

// The counterpart for posters that take a repository ID and nothing else.
struct RepositoryOperation {
    RepositoryPost post;
    const char* name;
};

// The expected names are spelled out because they do not always follow the method name:
// postRepositoryDidStartActivityNotificationWithRepositoryID, for one, posts
// VLGitRepositoryDidStartOperationNotification.
const RepositoryOperation repositoryOperations[] = {
    {&VLGitNotificationManager::postRepositoryDidChangeNotificationWithRepositoryID,
     VLGitRepositoryDidChangeNotification},
    {&VLGitNotificationManager::postRepositoryDidUpdateNotificationWithRepositoryID,
     VLGitRepositoryDidUpdateNotification},
    {&VLGitNotificationManager::postRepositoryDidUpdateStatsNotificationWithRepositoryID,
     VLGitRepositoryDidUpdateStatsNotification},
    {&VLGitNotificationManager::postRepositoryDidChangeWorkingTreeNotificationWithRepositoryID,
     VLGitRepositoryDidChangeWorkingTreeNotification},
    {&VLGitNotificationManager::postRepositoryDidStartRemoteActivityNotificationWithRepositoryID,
     VLGitRepositoryDidStartRemoteOperationNotification},
    {&VLGitNotificationManager::postRepositoryActivitiesDidUpdateProgressNotificationWithWithRepositoryID,
     VLGitRepositoryActivitiesDidUpdateProgressNotification},
    {&VLGitNotificationManager::postWorkingCopyActivityDidUpdateProgressNotificationWithWithRepositoryID,
     VLGitWorkingCopyActivityDidUpdateProgressNotification},
    {&VLGitNotificationManager::postRepositoryDidStartActivityNotificationWithRepositoryID,
     VLGitRepositoryDidStartOperationNotification},
    {&VLGitNotificationManager::postRepositoryDidFinishActivityNotificationWithRepositoryID,
     VLGitRepositoryDidFinishOperationNotification},
};

} // namespace

// Separates "nothing changed" from "changes unknown": an empty changeset posts nothing,
// std::nullopt posts without a changeset, and a filled one is passed along.
TEST(VLGitNotificationManager, changesetOperationsPostTheirNameOnlyForChangesetsWithUpdates)
{
    const auto& manager = VLGitNotificationManager::sharedManager();
    for (const ChangesetOperation& operation : changesetOperations) {
        SCOPED_TRACE(operation.name);
        // A new recorder for each operation, so the counts below start from zero.
        Recorder recorder;
        (manager.*operation.post)(repositoryID(1), VLUpdateChangeset());
        // Checked without pumping, because a post on the main thread would already have arrived.
        EXPECT_TRUE(recorder.received().empty());

        (manager.*operation.post)(repositoryID(1), std::nullopt);
        (manager.*operation.post)(repositoryID(1), changesetWithOneUpdate());
        // Three posts, two arrivals. The assertion is fatal since the lines below index both
        // elements.
        ASSERT_EQ(recorder.received().size(), 2u);
        for (const Received& received : recorder.received()) {
            EXPECT_EQ(received.notification.name, QLatin1String(operation.name));
            EXPECT_EQ(received.notification.sender, nullptr);
            EXPECT_EQ(VLGitNotificationManager::repositoryID(received.notification), repositoryID(1));
        }
        // The first arrival came from std::nullopt, so its user info holds the repository ID and
        // no changeset entry.
        EXPECT_FALSE(VLGitNotificationManager::changeset(recorder.received()[0].notification));
        EXPECT_EQ(recorder.received()[0].notification.userInfo.size(), 1);
        const auto changeset = VLGitNotificationManager::changeset(recorder.received()[1].notification);
        ASSERT_TRUE(changeset);
        EXPECT_EQ(changeset->updatedObjectsCount(), 1u);
    }
}

TEST(VLGitNotificationManager, repositoryOperationsPostTheirNameWithTheRepositoryID)
{
    const auto& manager = VLGitNotificationManager::sharedManager();
    for (const RepositoryOperation& operation : repositoryOperations) {
        SCOPED_TRACE(operation.name);
        Recorder recorder;
        (manager.*operation.post)(repositoryID(4));
        ASSERT_EQ(recorder.received().size(), 1u);
        const Notification& notification = recorder.received()[0].notification;
        EXPECT_EQ(notification.name, QLatin1String(operation.name));
        // Comparing the whole key list also catches an extra entry, which a lookup of the
        // repository ID alone would miss.
        EXPECT_EQ(notification.userInfo.keys(), QStringList{VLGitNotificationUserInfoRepositoryIDKey});
        EXPECT_EQ(VLGitNotificationManager::repositoryID(notification), repositoryID(4));
    }
}

// Covers notifications that concern the repository list or all activities, for which no repository
// ID may appear.
TEST(VLGitNotificationManager, listAndActivityOperationsPostWithoutRepository)
{
    const auto& manager = VLGitNotificationManager::sharedManager();
    Recorder recorder;
    // Five posts make four arrivals, because this empty changeset is dropped. Element 0 below
    // therefore belongs to the std::nullopt post and element 1 to the filled changeset.
    manager.postRepositoriesDidUpdateNotificationWithChangeset(VLUpdateChangeset());
    manager.postRepositoriesDidUpdateNotificationWithChangeset(std::nullopt);
    manager.postRepositoriesDidUpdateNotificationWithChangeset(changesetWithOneUpdate());
    manager.postRepositoryActivitiesDidUpdateNotification();
    manager.postWorkingCopyActivitiesDidUpdateNotification();

    const auto& received = recorder.received();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].notification.name, QLatin1String(VLGitRepositoriesDidUpdateNotification));
    EXPECT_TRUE(received[0].notification.userInfo.isEmpty());
    EXPECT_EQ(received[1].notification.name, QLatin1String(VLGitRepositoriesDidUpdateNotification));
    EXPECT_EQ(received[1].notification.userInfo.keys(), QStringList{VLGitNotificationUserInfoChangesetKey});
    EXPECT_EQ(received[2].notification.name, QLatin1String(VLGitRepositoryActivitiesDidUpdateNotification));
    EXPECT_EQ(received[3].notification.name, QLatin1String(VLGitWorkingCopyActivitiesDidUpdateNotification));
    // repositoryID() gives an empty optional when the user info has no such entry.
    for (const Received& r : received)
        EXPECT_FALSE(VLGitNotificationManager::repositoryID(r.notification));
}

TEST(VLGitNotificationManager, finishedRemoteActivityCarriesTheGivenUserInfo)
{
    const auto& manager = VLGitNotificationManager::sharedManager();
    Recorder recorder;
    // The user info argument is left out here, so the notification must not contain the remote
    // activity key. The second post passes that key, and it must arrive together with the
    // repository ID rather than replace it.
    manager.postRepositoryDidFinishRemoteActivityNotificationWithRepositoryID(repositoryID(2));
    manager.postRepositoryDidFinishRemoteActivityNotificationWithRepositoryID(
        repositoryID(2), {{VLGitRemoteActivityUserInfoRemoteActivityKey, QStringLiteral("fetch")}});

    const auto& received = recorder.received();
    ASSERT_EQ(received.size(), 2u);
    for (const Received& r : received) {
        EXPECT_EQ(r.notification.name, QLatin1String(VLGitRepositoryDidFinishRemoteOperationNotification));
        EXPECT_EQ(VLGitNotificationManager::repositoryID(r.notification), repositoryID(2));
    }
    EXPECT_FALSE(received[0].notification.userInfo.contains(VLGitRemoteActivityUserInfoRemoteActivityKey));
    EXPECT_EQ(
        received[1].notification.userInfo.value(VLGitRemoteActivityUserInfoRemoteActivityKey).toString(),
        QStringLiteral("fetch"));
}

TEST(VLGitNotificationManager, postsFromWorkerThreadsArriveOnTheMainThread)
{
    Recorder recorder;
    // Four posts are made on the worker, but the second has an empty changeset and is dropped,
    // leaving tags, stats and the finished commit in that order.
    onWorkerThread([] {
        const auto& manager = VLGitNotificationManager::sharedManager();
        manager.postRepositoryDidUpdateTagsNotificationWithRepositoryID(repositoryID(3),
                                                                        changesetWithOneUpdate());
        manager.postRepositoryDidUpdateTagsNotificationWithRepositoryID(repositoryID(3), VLUpdateChangeset());
        manager.postRepositoryDidUpdateStatsNotificationWithRepositoryID(repositoryID(3));
        manager.postNotificationWithName(QLatin1String(VLGitRepositoryDidFinishCommitNotification),
                                         repositoryID(3),
                                         {{VLGitNotificationErrorKey, QStringLiteral("failed")}});
    });
    // The worker has ended, yet nothing has arrived: delivery needs the main queue, which has not
    // run since.
    EXPECT_TRUE(recorder.received().empty());

    ASSERT_TRUE(pumpMainQueueUntil([&] { return recorder.received().size() >= 3; }));
    // The pump stops at the third arrival. Draining the rest gives a wrongly posted fourth one the
    // chance to show up before the exact count is checked.
    drainMainQueue();
    const auto& received = recorder.received();
    ASSERT_EQ(received.size(), 3u);
    for (const Received& r : received) {
        // Arrival on the application's thread is the point of the test, as the posts came from
        // another one.
        EXPECT_EQ(r.thread, QCoreApplication::instance()->thread());
        EXPECT_EQ(VLGitNotificationManager::repositoryID(r.notification), repositoryID(3));
    }
    // Posts from one thread keep their order on the way to the main thread.
    EXPECT_EQ(received[0].notification.name, QLatin1String(VLGitRepositoryDidUpdateTagsNotification));
    ASSERT_TRUE(VLGitNotificationManager::changeset(received[0].notification));
    EXPECT_EQ(received[1].notification.name, QLatin1String(VLGitRepositoryDidUpdateStatsNotification));
    EXPECT_EQ(received[2].notification.name, QLatin1String(VLGitRepositoryDidFinishCommitNotification));
    EXPECT_EQ(received[2].notification.userInfo.value(VLGitNotificationErrorKey).toString(),
              QStringLiteral("failed"));
}

TEST(VLGitNotificationManager, postFromAPosterThatIsGoneIsStillDelivered)
{
    Recorder recorder;
    onWorkerThread([] {
        // This manager lives only inside the worker and is gone before the main queue runs, so a
        // pending delivery must not depend on it.
        auto manager = std::make_unique<VLGitNotificationManager>();
        VLUpdateChangeset changeset = changesetWithOneUpdate();
        manager->postRepositoryDidUpdateStashesNotificationWithRepositoryID(repositoryID(5), changeset);
        manager.reset();
        // Changes the local changeset after it was posted. The delivered one must still count no
        // deletions, which shows that the post does not share the caller's object.
        changeset.addDeletedObjectIDs({repositoryID(6)});
    });

    ASSERT_TRUE(pumpMainQueueUntil([&] { return !recorder.received().empty(); }));
    const Notification& notification = recorder.received()[0].notification;
    EXPECT_EQ(notification.name, QLatin1String(VLGitRepositoryDidUpdateStashesNotification));
    EXPECT_EQ(VLGitNotificationManager::repositoryID(notification), repositoryID(5));
    const auto changeset = VLGitNotificationManager::changeset(notification);
    ASSERT_TRUE(changeset);
    EXPECT_EQ(changeset->deletedObjectsCount(), 0u);
}
