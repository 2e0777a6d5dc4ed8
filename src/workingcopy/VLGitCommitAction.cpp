/*
 * Runs a commit as an action whose result arrives through a callback. main() announces the start
 * and hands message and options to the working tree manager; the callback moves to the main queue
 * and ends in one of the two handlers. Both post the finish notification and set reload flags
 * before calling the base class.
 */
#include "VLGitCommitAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitNotificationManager.h"
#include "VLGitWorkingTreeManager.h"

VLGitCommitAction::VLGitCommitAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitAction(repository)
{
}

VLGitCommitAction::~VLGitCommitAction() = default;

void VLGitCommitAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidStartCommitNotification));
    m_workingTreeManager = VLGitWorkingTreeManager::managerWithRepository(repository());
    // The callback's shared pointer keeps the action alive until the result is handled.
    const auto self = std::static_pointer_cast<VLGitCommitAction>(shared_from_this());
    m_operation = m_workingTreeManager->commitWithMessage(
        m_message, m_options, [self](const QString& commitHash, const ErrorPtr& error) {
            MainQueue::async([self, commitHash, error] {
                // Set before either handler runs, so observers of the finish notification can
                // already read the hash.
                self->m_commitHash = commitHash;
                if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidFinish();
            });
        });
}

void VLGitCommitAction::cancel()
{
    VL_ASSERT_MAIN_THREAD();
    // The pointer is weak: before main() or once the operation is gone, lock() gives null and
    // cancelling does nothing.
    if (const auto operation = m_operation.lock())
        operation->cancel();
}

void VLGitCommitAction::actionDidFinish()
{
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCommitNotification));
    setNeedsReloadWorkingTreeStatus(true);
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}

void VLGitCommitAction::actionDidFailWithError(const ErrorPtr& error)
{
    // Success posts the same name without this key, so its presence tells observers which way the
    // commit ended.
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishCommitNotification),
                             {{QString::fromLatin1(VLGitNotificationErrorKey), QVariant::fromValue(error)}});
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFailWithError(error);
}
