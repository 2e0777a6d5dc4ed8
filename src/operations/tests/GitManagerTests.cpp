#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "OperationTestSupport.h"
#include "VLGitErrors.h"
#include "VLGitManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepositoryDescriptor.h"

#include <atomic>

namespace {

// A per-area manager whose one command fails in git.
class FailingCommandManager : public VLGitManager {
public:
    using VLGitManager::VLGitManager;

    VLGitRepositoryOperationPtr failingOperation() const
    {
        return std::make_shared<ProbeOperation>(
            backgroundContext(), VLGitRepositoryDescriptor(*repository()),
            VLGitRepositoryOperation::defaultGroups(), true, [](ProbeOperation& operation) {
                operation.finishWithError(
                    VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitMergeConflictError));
            });
    }
    static void post(VLGitManager& manager) { manager.postRepositoryDidChangeNotification(); }

    using VLGitManager::enqueueCommand;
    using VLGitManager::runCommand;
};

} // namespace

TEST_F(ModelFixture, aManagerCommandPostsItsNotificationsAfterItsOperationFailedInBothForms)
{
    folders.makeRepository();
    const auto manager = std::make_shared<FailingCommandManager>(makeRecord(QStringLiteral("repo")));
    // What making the record announced is not the command's.
    drainMainQueue();
    notifications.clear();

    ErrorPtr error;
    EXPECT_FALSE(manager->runCommand(manager->failingOperation(), FailingCommandManager::post, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(VLGitErrorCode::VLGitMergeConflictError));
    EXPECT_EQ(notifications.named(VLGitRepositoryDidChangeNotification).size(), 1)
        << "posted before the command answers";

    std::atomic<bool> handled = false;
    int postedWhenHandled = -1;
    ErrorPtr handedError;
    // A manager made for the one command and let go at once still posts.
    std::make_shared<FailingCommandManager>(manager->repository())->enqueueCommand(
        manager->failingOperation(), FailingCommandManager::post, [&](const ErrorPtr& error) {
            handedError = error;
            // The handler runs on the worker; the post it follows reaches the main thread first.
            MainQueue::async([&] {
                postedWhenHandled = int(notifications.named(VLGitRepositoryDidChangeNotification).size());
                handled = true;
            });
        });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return handled.load(); }));
    ASSERT_TRUE(handedError);
    EXPECT_EQ(handedError->code(), int(VLGitErrorCode::VLGitMergeConflictError));
    EXPECT_EQ(postedWhenHandled, 2);
}
