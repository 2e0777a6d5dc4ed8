/*
 * A branch update posted for a repository must lead to one statistics notification while the
 * controller is updating, and to none after it is stopped or destroyed. The running total of
 * notifications is checked after each step.
 */
#include "MainQueuePump.h"
#include "RepositoryManagerFixture.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryStatsController.h"

namespace {

class RepositoryStatsTest : public RepositoryManagerFixture {
protected:
    int statsPosts() const
    {
        return int(notifications.named(VLGitRepositoryDidUpdateStatsNotification).size());
    }
    void postBranchesUpdate(const std::shared_ptr<VLGitRepository>& repository) const
    {
        VLGitNotificationManager::sharedManager().postRepositoryDidUpdateBranchesNotificationWithRepositoryID(
            repository->objectID(), std::nullopt);
    }
};

} // namespace

// The total goes 1 on start, 2 after a branch update, stays 2 while stopped, becomes 3 on restart
// and stays 3 once the controller is gone.
TEST_F(RepositoryStatsTest, statisticsFollowBranchUpdatesOnlyWhileUpdating)
{
    folders.makeRepository();
    const auto repository = makeRecord(QStringLiteral("repo"));
    auto controller = std::make_shared<VLGitRepositoryStatsController>(repository);

    controller->startUpdating();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return statsPosts() == 1; }));
    postBranchesUpdate(repository);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return statsPosts() == 2; }));

    controller->stopUpdating();
    postBranchesUpdate(repository);
    // The condition is never true, so this pumps for the full time and gives an unwanted
    // notification the chance to arrive.
    pumpMainQueueUntil([] { return false; }, 300);
    EXPECT_EQ(statsPosts(), 2);
    controller->restartUpdating();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return statsPosts() == 3; }));
    controller.reset();
    postBranchesUpdate(repository);
    pumpMainQueueUntil([] { return false; }, 300);
    EXPECT_EQ(statsPosts(), 3);
}
