/*
 * Checks which delegate methods VLGitRepositoryObserver and VLGitRepositoriesObserver call for the
 * notifications posted through VLGitNotificationManager. Recording delegates store the calls in
 * order, and the deliveries table gives the method expected for each notification name. The
 * fixture provides two repositories, so tests can tell whether an observer keeps to its own. Posts
 * on the main thread reach a delegate before the call returns, while posts from worker threads
 * need the main queue to be pumped first. Observers do nothing until they are told to observe or
 * to hold.
 */
#include "VLGitNotificationManager.h"
#include "VLGitRepositoriesObserver.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryObserver.h"

#include "MainQueuePump.h"
#include "ModelStoreFixture.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace {

// Records which method each notification reached.
class RecordingDelegate : public VLGitRepositoryObserving {
public:
    // Each override passes its own method name, so a notification sent to the wrong method shows
    // up as a wrong string in the recorded list.
    void repositoryDidStartCloning(const Notification& n) override { record("repositoryDidStartCloning", n); }
    void repositoryDidFinishCloning(const Notification& n) override
    {
        record("repositoryDidFinishCloning", n);
    }
    void repositoryDidClearCloning(const Notification& n) override { record("repositoryDidClearCloning", n); }
    void repositoryDidChangeWorkingTree(const Notification& n) override
    {
        record("repositoryDidChangeWorkingTree", n);
    }
    void repositoryDidChange(const Notification& n) override { record("repositoryDidChange", n); }
    void repositoryDidUpdate(const Notification& n) override { record("repositoryDidUpdate", n); }
    void repositoryDidUpdateStats(const Notification& n) override { record("repositoryDidUpdateStats", n); }
    void repositoryDidUpdateWorkingTree(const Notification& n) override
    {
        record("repositoryDidUpdateWorkingTree", n);
    }
    void repositoryDidUpdateWorkingTreeEntries(const Notification& n) override
    {
        record("repositoryDidUpdateWorkingTreeEntries", n);
    }
    void repositoryWillUpdateWorkingCopy(const Notification& n) override
    {
        record("repositoryWillUpdateWorkingCopy", n);
    }
    void repositoryDidUpdateWorkingCopy(const Notification& n) override
    {
        record("repositoryDidUpdateWorkingCopy", n);
    }
    void repositoryDidUpdateBranches(const Notification& n) override
    {
        record("repositoryDidUpdateBranches", n);
    }
    void repositoryDidUpdateTags(const Notification& n) override { record("repositoryDidUpdateTags", n); }
    void repositoryDidUpdateRemotes(const Notification& n) override
    {
        record("repositoryDidUpdateRemotes", n);
    }
    void repositoryDidUpdateRemotesServiceRepository(const Notification& n) override
    {
        record("repositoryDidUpdateRemotesServiceRepository", n);
    }
    void repositoryDidUpdateStashes(const Notification& n) override
    {
        record("repositoryDidUpdateStashes", n);
    }
    void repositoryDidUpdateSubmodules(const Notification& n) override
    {
        record("repositoryDidUpdateSubmodules", n);
    }
    void repositoryDidStartCheckout(const Notification& n) override
    {
        record("repositoryDidStartCheckout", n);
    }
    void repositoryDidFinishCheckout(const Notification& n) override
    {
        record("repositoryDidFinishCheckout", n);
    }
    void repositoryDidStartCommit(const Notification& n) override { record("repositoryDidStartCommit", n); }
    void repositoryDidFinishCommit(const Notification& n) override { record("repositoryDidFinishCommit", n); }
    void repositoryDidStartRemoteOperation(const Notification& n) override
    {
        record("repositoryDidStartRemoteOperation", n);
    }
    void repositoryDidFinishRemoteOperation(const Notification& n) override
    {
        record("repositoryDidFinishRemoteOperation", n);
    }
    void repositoryDidStartOperation(const Notification& n) override
    {
        record("repositoryDidStartOperation", n);
    }
    void repositoryDidFinishOperation(const Notification& n) override
    {
        record("repositoryDidFinishOperation", n);
    }
    void repositoryDidStartMerge(const Notification& n) override { record("repositoryDidStartMerge", n); }
    void repositoryDidFinishMerge(const Notification& n) override { record("repositoryDidFinishMerge", n); }
    void repositoryWillContinueMerge(const Notification& n) override
    {
        record("repositoryWillContinueMerge", n);
    }
    void repositoryDidContinueMerge(const Notification& n) override
    {
        record("repositoryDidContinueMerge", n);
    }
    void repositoryDidAbortMerge(const Notification& n) override { record("repositoryDidAbortMerge", n); }
    void repositoryDidStartReset(const Notification& n) override { record("repositoryDidStartReset", n); }
    void repositoryDidFinishReset(const Notification& n) override { record("repositoryDidFinishReset", n); }
    void remoteActivitiesDidUpdate(const Notification& n) override { record("remoteActivitiesDidUpdate", n); }
    void remoteActivitiesDidUpdateProgress(const Notification& n) override
    {
        record("remoteActivitiesDidUpdateProgress", n);
    }
    void repositoryActivitiesDidUpdate(const Notification& n) override
    {
        record("repositoryActivitiesDidUpdate", n);
    }
    void repositoryActivitiesDidUpdateProgress(const Notification& n) override
    {
        record("repositoryActivitiesDidUpdateProgress", n);
    }
    void workingCopyActivitiesDidUpdate(const Notification& n) override
    {
        record("workingCopyActivitiesDidUpdate", n);
    }
    void workingCopyActivityDidUpdateProgress(const Notification& n) override
    {
        record("workingCopyActivityDidUpdateProgress", n);
    }

    // Calls in order of arrival. The notification is stored with the method name so that tests can
    // look into its user info later.
    std::vector<std::pair<QString, Notification>> calls;

private:
    void record(const char* method, const Notification& n) { calls.emplace_back(QLatin1String(method), n); }
};

// One expected route: the notification name that is posted and the delegate method that must be
// called for it.
struct Delivery {
    const char* notification;
    const char* method;
};

// Names and methods do not always match word for word:
// VLGitRepositoryDidClearCloningQueueNotification goes to repositoryDidClearCloning, and
// VLGitRepositoryDidResetCheckoutNotification to repositoryDidFinishReset.
// VLGitRepositoriesDidUpdateNotification is left out, as updates of the list are the business of
// VLGitRepositoriesObserver. The order of rows is free, because the expectations are built from
// the same loop that posts them.
const Delivery deliveries[] = {
    {VLGitRepositoryDidStartCloningNotification, "repositoryDidStartCloning"},
    {VLGitRepositoryDidFinishCloningNotification, "repositoryDidFinishCloning"},
    {VLGitRepositoryDidClearCloningQueueNotification, "repositoryDidClearCloning"},
    {VLGitRepositoryDidChangeWorkingTreeNotification, "repositoryDidChangeWorkingTree"},
    {VLGitRepositoryDidChangeNotification, "repositoryDidChange"},
    {VLGitRepositoryDidUpdateNotification, "repositoryDidUpdate"},
    {VLGitRepositoryDidUpdateStatsNotification, "repositoryDidUpdateStats"},
    {VLGitRepositoryDidUpdateWorkingTreeNotification, "repositoryDidUpdateWorkingTree"},
    {VLGitRepositoryDidUpdateWorkingTreeEntriesNotification, "repositoryDidUpdateWorkingTreeEntries"},
    {VLGitRepositoryWillUpdateWorkingCopyNotification, "repositoryWillUpdateWorkingCopy"},
    {VLGitRepositoryDidUpdateWorkingCopyNotification, "repositoryDidUpdateWorkingCopy"},
    {VLGitRepositoryDidUpdateBranchesNotification, "repositoryDidUpdateBranches"},
    {VLGitRepositoryDidUpdateTagsNotification, "repositoryDidUpdateTags"},
    {VLGitRepositoryDidUpdateRemotesNotification, "repositoryDidUpdateRemotes"},
    {VLGitRepositoryDidUpdateRemotesServiceRepositoryNotification,
     "repositoryDidUpdateRemotesServiceRepository"},
    {VLGitRepositoryDidUpdateStashesNotification, "repositoryDidUpdateStashes"},
    {VLGitRepositoryDidUpdateSubmodulesNotification, "repositoryDidUpdateSubmodules"},
    {VLGitRepositoryDidStartCheckoutNotification, "repositoryDidStartCheckout"},
    {VLGitRepositoryDidFinishCheckoutNotification, "repositoryDidFinishCheckout"},
    {VLGitRepositoryDidStartCommitNotification, "repositoryDidStartCommit"},
    {VLGitRepositoryDidFinishCommitNotification, "repositoryDidFinishCommit"},
    {VLGitRepositoryDidStartRemoteOperationNotification, "repositoryDidStartRemoteOperation"},
    {VLGitRepositoryDidFinishRemoteOperationNotification, "repositoryDidFinishRemoteOperation"},
    {VLGitRepositoryDidStartOperationNotification, "repositoryDidStartOperation"},
    {VLGitRepositoryDidFinishOperationNotification, "repositoryDidFinishOperation"},
    {VLGitRepositoryDidStartMergeNotification, "repositoryDidStartMerge"},
    {VLGitRepositoryDidFinishMergeNotification, "repositoryDidFinishMerge"},
    {VLGitRepositoryWillContinueMergeNotification, "repositoryWillContinueMerge"},
    {VLGitRepositoryDidContinueMergeNotification, "repositoryDidContinueMerge"},
    {VLGitRepositoryDidAbortMergeNotification, "repositoryDidAbortMerge"},
    {VLGitRepositoryDidStartResetNotification, "repositoryDidStartReset"},
    {VLGitRepositoryDidResetCheckoutNotification, "repositoryDidFinishReset"},
    {VLGitRemoteActivitiesDidUpdateNotification, "remoteActivitiesDidUpdate"},
    {VLGitRemoteActivitiesDidUpdateProgressNotification, "remoteActivitiesDidUpdateProgress"},
    {VLGitRepositoryActivitiesDidUpdateNotification, "repositoryActivitiesDidUpdate"},
    {VLGitRepositoryActivitiesDidUpdateProgressNotification, "repositoryActivitiesDidUpdateProgress"},
    {VLGitWorkingCopyActivitiesDidUpdateNotification, "workingCopyActivitiesDidUpdate"},
    {VLGitWorkingCopyActivityDidUpdateProgressNotification, "workingCopyActivityDidUpdateProgress"},
};

// Overrides a single method and leaves the rest to the base class, which works because the methods
// of VLGitRepositoryObserving have default bodies.
class TagsOnlyDelegate : public VLGitRepositoryObserving {
public:
    void repositoryDidUpdateTags(const Notification&) override { ++tagUpdates; }
    int tagUpdates = 0;
};

// Keeps the thread beside the notification, because the test of the list observer checks where a
// worker's post is delivered.
class RecordingRepositoriesDelegate : public VLGitRepositoriesObserving {
public:
    void repositoriesDidUpdate(const Notification& n) override
    {
        updates.push_back({n, QThread::currentThread()});
    }
    std::vector<std::pair<Notification, QThread*>> updates;
};

// Reduces the recorded calls to their method names, so that one comparison checks the number, the
// kind and the order of calls.
QStringList methods(const RecordingDelegate& delegate)
{
    QStringList names;
    for (const auto& call : delegate.calls)
        names.append(call.first);
    return names;
}

// Holds one insertion so that the changeset counts as non-empty and is posted at all. The entity
// name plays no part in the checks: the same changeset is sent with branch, stash and list
// notifications.
VLUpdateChangeset changesetWithOneInsert()
{
    VLUpdateChangeset changeset;
    changeset.addInsertedObjectIDs({ObjectID(QStringLiteral("store"), QStringLiteral("VLGitTag"), 1)});
    return changeset;
}

// Adds two repositories to the model store. Tests observe the first one and use the second as a
// source of notifications that must be filtered out.
class RepositoryObserverTest : public ModelStoreFixture {
protected:
    void SetUp() override
    {
        ModelStoreFixture::SetUp();
        m_repositoryA =
            VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folderPath("a")), context());
        m_repositoryB =
            VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folderPath("b")), context());
        // Observers tell repositories apart by object ID. With equal IDs the filtering tests would
        // prove nothing, so this is checked before any of them runs.
        ASSERT_NE(m_repositoryA->objectID(), m_repositoryB->objectID());
    }

    // The shared manager serves for posts on the main thread; one test makes its own manager on a
    // worker instead.
    const VLGitNotificationManager& manager() const { return VLGitNotificationManager::sharedManager(); }

    std::shared_ptr<VLGitRepository> m_repositoryA;
    std::shared_ptr<VLGitRepository> m_repositoryB;
};

} // namespace

TEST_F(RepositoryObserverTest, everyObservedNotificationReachesItsMethod)
{
    // The test keeps its own pointer to the delegate, both to read the calls and to keep the
    // delegate alive while it is observed.
    auto delegate = std::make_shared<RecordingDelegate>();
    auto observer = VLGitRepositoryObserver::observerWithRepository(m_repositoryA, delegate);
    observer->startObserving();
    ASSERT_TRUE(observer->isObserving());

    QStringList expected;
    for (const Delivery& delivery : deliveries) {
        // Posts by name rather than through the dedicated methods, so that one loop can reach
        // every row of the table. The ID must be that of the observed repository, or the observer
        // would filter the notification out.
        manager().postNotificationWithName(QLatin1String(delivery.notification), m_repositoryA->objectID());
        expected.append(QLatin1String(delivery.method));
    }
    EXPECT_EQ(methods(*delegate), expected);
    // The comparison above would still pass if a row were lost from the table, since both sides
    // come from it. The fixed number catches that and has to be raised with each new row.
    EXPECT_EQ(delegate->calls.size(), 38u);
}

TEST_F(RepositoryObserverTest, observerOfOneRepositoryReceivesOnlyItsNotifications)
{
    auto delegateA = std::make_shared<RecordingDelegate>();
    auto delegateB = std::make_shared<RecordingDelegate>();
    auto delegateAll = std::make_shared<RecordingDelegate>();
    auto observerA = VLGitRepositoryObserver::observerWithRepository(m_repositoryA, delegateA);
    auto observerB = VLGitRepositoryObserver::observerWithRepository(m_repositoryB, delegateB);
    // Created without a repository, so this observer takes the notifications of both.
    auto observerAll = VLGitRepositoryObserver::observerWithDelegate(delegateAll);
    for (auto* observer : {observerA.get(), observerB.get(), observerAll.get()})
        observer->startObserving();

    // The changeset goes only with the post for the first repository. The second post has none, so
    // the two can be told apart in the recorded calls.
    manager().postRepositoryDidUpdateBranchesNotificationWithRepositoryID(m_repositoryA->objectID(),
                                                                          changesetWithOneInsert());
    manager().postRepositoryDidUpdateBranchesNotificationWithRepositoryID(m_repositoryB->objectID(),
                                                                          std::nullopt);
    // This notification names no repository. Observers bound to one skip it, while the unbound
    // observer passes it on.
    manager().postWorkingCopyActivitiesDidUpdateNotification();
    // A change of the repository list must reach none of the three, not even the unbound observer.
    manager().postRepositoriesDidUpdateNotificationWithChangeset(std::nullopt);

    EXPECT_EQ(methods(*delegateA), QStringList{"repositoryDidUpdateBranches"});
    EXPECT_EQ(methods(*delegateB), QStringList{"repositoryDidUpdateBranches"});
    EXPECT_EQ(methods(*delegateAll),
              (QStringList{"repositoryDidUpdateBranches", "repositoryDidUpdateBranches",
                           "workingCopyActivitiesDidUpdate"}));
    ASSERT_EQ(delegateA->calls.size(), 1u);
    // The changeset has to come through the observer intact, with its one insertion.
    const auto changeset = VLGitNotificationManager::changeset(delegateA->calls[0].second);
    ASSERT_TRUE(changeset);
    EXPECT_EQ(changeset->insertedObjectsCount(), 1u);
    // The second call of the unbound observer belongs to the second post, so the ID must be that
    // of the other repository.
    EXPECT_EQ(VLGitNotificationManager::repositoryID(delegateAll->calls[1].second),
              m_repositoryB->objectID());
}

TEST_F(RepositoryObserverTest, notificationsPostedOnWorkerThreadsReachTheDelegateOnTheMainThread)
{
    // Notes only the thread of each call; a single notification kind is enough for this test.
    struct ThreadRecordingDelegate : VLGitRepositoryObserving {
        void repositoryDidUpdateStashes(const Notification&) override
        {
            threads.push_back(QThread::currentThread());
        }
        std::vector<QThread*> threads;
    };
    auto delegate = std::make_shared<ThreadRecordingDelegate>();
    auto observer = VLGitRepositoryObserver::observerWithRepository(m_repositoryA, delegate);
    observer->startObserving();

    // The ID is copied into the closure on the main thread, so the worker never touches the
    // repository object itself.
    std::thread worker([id = m_repositoryA->objectID()] {
        // A temporary manager that is gone at the end of the statement, so the queued delivery has
        // to manage without it.
        VLGitNotificationManager().postRepositoryDidUpdateStashesNotificationWithRepositoryID(
            id, changesetWithOneInsert());
    });
    worker.join();
    // Nothing may be delivered on the worker itself, and the main queue has not run yet.
    EXPECT_TRUE(delegate->threads.empty());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !delegate->threads.empty(); }));
    // Comparing with a one-element vector checks both the thread and that there was a single call.
    EXPECT_EQ(delegate->threads, std::vector<QThread*>{QCoreApplication::instance()->thread()});
}

TEST_F(RepositoryObserverTest, delegateReceivesOnlyTheMethodsItImplements)
{
    auto delegate = std::make_shared<TagsOnlyDelegate>();
    auto observer = VLGitRepositoryObserver::observerWithRepository(m_repositoryA, delegate);
    observer->startObserving();
    // Runs through the whole table, so each method that the delegate leaves out is tried as well.
    // Only the tags row may raise the counter, which ends at 1.
    for (const Delivery& delivery : deliveries)
        manager().postNotificationWithName(QLatin1String(delivery.notification), m_repositoryA->objectID());
    EXPECT_EQ(delegate->tagUpdates, 1);
}

TEST_F(RepositoryObserverTest, deliveryEndsWithStopObservingOrWithoutDelegate)
{
    struct Case {
        const char* name;
        // Receives the test's own pointer by reference, because one case ends delivery by giving
        // up the delegate.
        std::function<void(VLGitRepositoryObserver&, std::shared_ptr<RecordingDelegate>&)> end;
    };
    // Three ways to end delivery: the observer stops, it loses its delegate through setDelegate(),
    // or the last outside owner lets the delegate go.
    const Case cases[] = {
        {"stopObserving", [](VLGitRepositoryObserver& observer, auto&) { observer.stopObserving(); }},
        {"delegateSetToNone", [](VLGitRepositoryObserver& observer, auto&) { observer.setDelegate({}); }},
        {"delegateGone", [](VLGitRepositoryObserver&, auto& delegate) { delegate.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto delegate = std::make_shared<RecordingDelegate>();
        // A weak pointer can look at the delegate after the case has run without keeping it alive,
        // which would spoil the last case.
        const std::weak_ptr<RecordingDelegate> watched = delegate;
        auto observer = VLGitRepositoryObserver::observerWithRepository(m_repositoryA, delegate);
        observer->startObserving();
        manager().postRepositoryDidUpdateNotificationWithRepositoryID(m_repositoryA->objectID());
        // Shows that delivery worked before it was ended; otherwise an unchanged count later would
        // mean nothing.
        ASSERT_EQ(delegate->calls.size(), 1u);

        c.end(*observer, delegate);
        manager().postRepositoryDidUpdateNotificationWithRepositoryID(m_repositoryA->objectID());
        // In the first two cases the delegate still exists and must have stayed at one call. If it
        // was destroyed there is no count to read, and the case only asks that the post passes
        // without harm.
        if (const auto alive = watched.lock()) {
            EXPECT_EQ(alive->calls.size(), 1u);
        }
    }
}

TEST_F(RepositoryObserverTest, restartedObserverDeliversAgainOnce)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    auto observer = VLGitRepositoryObserver::observerWithRepository(m_repositoryA, delegate);
    observer->startObserving();
    observer->stopObserving();
    // The first start after a stop must resume delivery. The second meets an observer that is
    // already active and must not subscribe it twice, or the single post below would be recorded
    // two times.
    observer->startObserving();
    observer->startObserving();
    manager().postRepositoryDidUpdateTagsNotificationWithRepositoryID(m_repositoryA->objectID(),
                                                                      std::nullopt);
    EXPECT_EQ(methods(*delegate), QStringList{"repositoryDidUpdateTags"});
}

TEST_F(RepositoryObserverTest, repositoriesObserverReportsListUpdatesWhileItsDelegateLives)
{
    auto delegate = std::make_shared<RecordingRepositoriesDelegate>();
    auto observer = VLGitRepositoriesObserver::observerWithDelegate(delegate);
    // Posted before startObserving(), so it must neither arrive now nor be made up for later.
    manager().postRepositoriesDidUpdateNotificationWithChangeset(changesetWithOneInsert());
    EXPECT_TRUE(delegate->updates.empty());

    observer->startObserving();
    // Neither of the next two posts may reach the delegate: an empty changeset is not posted, and
    // the other notification is about one repository rather than the list.
    manager().postRepositoriesDidUpdateNotificationWithChangeset(VLUpdateChangeset());
    manager().postRepositoryDidUpdateNotificationWithRepositoryID(m_repositoryA->objectID());
    // The one post that counts. It comes from a worker, so it also shows that list updates are
    // delivered on the main thread.
    std::thread worker([] {
        VLGitNotificationManager::sharedManager().postRepositoriesDidUpdateNotificationWithChangeset(
            changesetWithOneInsert());
    });
    worker.join();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !delegate->updates.empty(); }));
    // The two earlier posts were made on the main thread and would have arrived before the pump,
    // so a count of one rules them out.
    ASSERT_EQ(delegate->updates.size(), 1u);
    EXPECT_EQ(delegate->updates[0].second, QCoreApplication::instance()->thread());
    ASSERT_TRUE(VLGitNotificationManager::changeset(delegate->updates[0].first));

    const std::weak_ptr<RecordingRepositoriesDelegate> watched = delegate;
    delegate.reset();
    // With the test's pointer gone the delegate must be destroyed at once, which holds only if the
    // observer does not own it.
    EXPECT_TRUE(watched.expired());
    // Posted while the observer is still active but its delegate is gone. The post has to pass
    // quietly, and delegate() then returns null.
    manager().postRepositoriesDidUpdateNotificationWithChangeset(std::nullopt);
    EXPECT_EQ(observer->delegate(), nullptr);
}

TEST_F(RepositoryObserverTest, aHeldObserverDeliversOneOfEachNameInTheOrderTheyLastCameOnceReleased)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    auto observer = VLGitRepositoryObserver::observerWithRepository(m_repositoryA, delegate);
    // Holding starts the observation by itself: startObserving() is never called here, yet
    // isObserving() is true.
    observer->holdNotifications();
    EXPECT_TRUE(observer->isObserving());
    const ObjectID id = m_repositoryA->objectID();
    // Held posts for this repository come as branches, tags, branches, stashes. Each name is kept
    // once, at the place of its last arrival, so the second branches post moves behind tags and
    // the result is tags, branches, stashes.
    manager().postRepositoryDidUpdateBranchesNotificationWithRepositoryID(id, changesetWithOneInsert());
    manager().postRepositoryDidUpdateTagsNotificationWithRepositoryID(id, std::nullopt);
    manager().postRepositoryDidUpdateBranchesNotificationWithRepositoryID(id, changesetWithOneInsert());
    manager().postRepositoryDidUpdateStashesNotificationWithRepositoryID(id, changesetWithOneInsert());
    // Comes from the other repository and must be filtered out while holding too. If it were kept,
    // tags would move to the end of the delivered list.
    manager().postRepositoryDidUpdateTagsNotificationWithRepositoryID(m_repositoryB->objectID(),
                                                                      std::nullopt);
    EXPECT_TRUE(delegate->calls.empty());

    // Releases what was held, in one go and on the calling thread, so the calls can be checked
    // without pumping.
    observer->deliverHeldNotifications();
    EXPECT_EQ(methods(*delegate), (QStringList{"repositoryDidUpdateTags", "repositoryDidUpdateBranches",
                                               "repositoryDidUpdateStashes"}));
    ASSERT_EQ(delegate->calls.size(), 3u);
    // Two changesets of the branches make no one: the delegate reloads them all.
    EXPECT_FALSE(VLGitNotificationManager::changeset(delegate->calls[1].second));
    // Stashes came only once, so its changeset is still valid and is handed over unchanged.
    EXPECT_TRUE(VLGitNotificationManager::changeset(delegate->calls[2].second));

    // After the release the observer is back to direct delivery, so this post arrives at once
    // instead of being held.
    manager().postRepositoryDidUpdateNotificationWithRepositoryID(id);
    EXPECT_EQ(methods(*delegate).last(), "repositoryDidUpdate");
}
