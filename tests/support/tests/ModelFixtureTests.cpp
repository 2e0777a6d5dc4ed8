/*
 * Checks that a record made through ModelFixture can be found by its ID from the background
 * context, and that a repository notification posted on another thread reaches the fixture's
 * notifications once the main queue is pumped.
 */
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"

#include <thread>

TEST_F(ModelFixture, aRecordMadeFromARepositoryReachesTheBackgroundContext)
{
    const auto record = makeRepositoryRecord(RepositoryState::DetachedHead);
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->objectID().isNull());
    EXPECT_EQ(record->fileURL(), folderURL(QStringLiteral("repo")));

    std::shared_ptr<VLGitRepository> seen;
    backgroundContext()->performAndWait(
        [&] { seen = VLGitRepository::repositoryWithID(record->objectID(), *backgroundContext(), nullptr); });
    EXPECT_TRUE(seen);
    EXPECT_EQ(mainRecord(record->objectID()), record);
}

TEST_F(ModelFixture, theRecorderKeepsRepositoryNotificationsPostedFromAnyThreadOnTheMainThread)
{
    const auto record = makeRecord(QStringLiteral("repo"));
    // The ID is copied into the lambda, so the second thread never touches the record itself.
    std::thread([id = record->objectID()] {
        VLGitNotificationManager::sharedManager().postRepositoryDidChangeNotificationWithRepositoryID(id);
    }).join();
    // Joining the thread proves only that the post was made; it is recorded while the main queue
    // runs, so pumping must come before the read.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !notifications.named(VLGitRepositoryDidChangeNotification).isEmpty(); }));
    const auto posted = notifications.named(VLGitRepositoryDidChangeNotification);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first().repositoryID, record->objectID());
    notifications.clear();
    EXPECT_TRUE(notifications.isEmpty());
}
