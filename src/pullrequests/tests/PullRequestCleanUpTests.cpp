/*
 * Checks that the shared clean-up controller deletes stale pull requests from a store, once
 * through a direct call and once through its timer. The fixture gives the controller a fixed
 * clock, so a record's age depends on the dates written into it and not on the day the test runs.
 * The deletion ends on other queues, so each test saves its records, starts the clean-up and pumps
 * the main queue until the update notification arrives before it reads the store again. Controller
 * and service queue are shared singletons, so what a test changes in them must be put back.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceContextManager.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestsCleanupController.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

namespace {

// The week-long clean-up over a real store, measured by a clock the test sets.
class PullRequestCleanUp : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ErrorPtr error;
        auto service =
            VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitLab, mainContext(), &error);
        ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        // The lambda reads the fixture's now through this, so it must not stay in the shared
        // controller longer than the fixture lives.
        VLServicePullRequestsCleanupController::sharedController().setClock([this] { return now; });
        notifications.record(VLServicePullRequestsDidUpdateNotification);
    }
    void TearDown() override
    {
        // Takes back the lambda that points into this fixture, then lets queued operations and
        // their main-queue follow-ups finish before the base fixture is torn down.
        VLServicePullRequestsCleanupController::sharedController().setClock({});
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    std::shared_ptr<VLServicePullRequest> pullRequest(const QString& identifier,
                                                      std::optional<int> loadedDaysAgo)
    {
        auto record = VLServicePullRequest::servicePullRequestWithIdentifier(identifier, ada, 1, now, tool,
                                                                             mainContext());
        // Without a value the last loaded date stays unset, which is the never loaded case; 0
        // means loaded at exactly the clock's present moment.
        if (loadedDaysAgo)
            record->setLastLoadedDate(now.addDays(-*loadedDaysAgo));
        return record;
    }
    QStringList identifiers()
    {
        QStringList identifiers;
        const auto records = mainContext().fetch<VLServicePullRequest>(Predicate::all(), {}, nullptr);
        for (const auto& record : *records)
            identifiers.append(record->identifier());
        // The fetch asks for no sort order, so sorting here keeps the comparison independent of
        // it.
        identifiers.sort();
        return identifiers;
    }

    QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    std::shared_ptr<VLServiceAccount> ada;
    std::shared_ptr<VLServiceRepository> tool;
};

} // namespace

// Eight days old and never loaded go, six days old stays; one without repository goes whatever
// its age; the repository hears once, with what was deleted.
TEST_F(PullRequestCleanUp, removesWhatWasNotLoadedForAWeekAndWhatLostItsRepository)
{
    pullRequest(QStringLiteral("eight"), 8);
    pullRequest(QStringLiteral("six"), 6);
    pullRequest(QStringLiteral("never"), std::nullopt);
    // Loaded 0 days ago, so its age cannot be the reason it goes; only the missing repository can.
    auto orphan = pullRequest(QStringLiteral("orphan"), 0);
    orphan->setRepository(nullptr);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    VLServicePullRequestsCleanupController::sharedController().cleanUpServicePullRequests();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !notifications.isEmpty(); }));
    drainMainQueue();
    EXPECT_EQ(identifiers(), QStringList{QStringLiteral("six")});
    ASSERT_EQ(notifications.all().size(), 1);
    // The three are eight, never and orphan, reported together in a single changeset.
    EXPECT_EQ(notifications.all().at(0).changeset->deletedObjectsCount(), 3u);

    notifications.clear();
    // This run should send no notification, so there is nothing to pump for; each stage is waited
    // out in turn before the list is checked for emptiness.
    VLServicePullRequestsCleanupController::sharedController().cleanUpServicePullRequests();
    // The search runs on the services' context, then the deletion on their queue.
    VLServiceContextManager::sharedManager().backgroundContext()->performAndWait([] {});
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    EXPECT_TRUE(notifications.isEmpty()) << "nothing to delete, nothing told";
}

// The timer runs the clean-up by itself at the interval it is given.
TEST_F(PullRequestCleanUp, theTimerCleansUpAtItsInterval)
{
    auto& controller = VLServicePullRequestsCleanupController::sharedController();
    const auto interval = controller.cleanUpInterval();
    EXPECT_EQ(interval,
              std::chrono::milliseconds(VLServicePullRequestsCleanupController::DefaultCleanUpInterval));
    pullRequest(QStringLiteral("old"), 30);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    controller.updateTimerWithCleanUpInterval(std::chrono::milliseconds(50));
    // The result is kept and checked only after the old interval is back, so a timeout here does
    // not leave the shared controller firing every 50 milliseconds.
    const bool cleaned = pumpMainQueueUntil([&] { return !notifications.isEmpty(); }, 30000);
    controller.updateTimerWithCleanUpInterval(interval);
    EXPECT_TRUE(cleaned);
    drainMainQueue();
    EXPECT_TRUE(identifiers().isEmpty());
}
