/*
 * Resets the working copy in main-thread steps joined by callbacks. main() starts the reset
 * through the working-tree manager, and actionDidReset() then asks the history manager for the
 * commits the tracked branch has beyond the new position. Their hashes are stored before
 * actionDidPerformMainAction() hands control back to the base class. Without a tracked branch the
 * query is skipped.
 */
#include "VLGitResetAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranch.h"
#include "VLGitHistoryManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLGitResetActionDelegate.h"
#include "VLGitWorkingTreeManager.h"
#include "VLLog.h"

// The auto-stash option is set here, but m_usesAutoStash starts false, so the reset delegate is
// not asked until setUsesAutoStash(true) is called.
VLGitResetAction::VLGitResetAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitWorkingCopyAction(repository)
{
    setActionOptions(VLGitWorkingCopyActionOptionSaveAutoStash |
                     VLGitWorkingCopyActionOptionAutoUpdateSubmodules);
    setUpdateAction(qint64(VLGitWorkingCopyUpdateAction::Reset));
}

void VLGitResetAction::actionDidStart()
{
    VLGitWorkingCopyAction::actionDidStart();
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidStartResetNotification));
}

void VLGitResetAction::actionNeedsAutoStash()
{
    const auto delegate = m_resetDelegate.lock();
    // The delegate is held weakly and may be gone; the base class then handles the stash. When the
    // delegate is asked, the base is not called as well, so the delegate has to answer the action.
    if (!m_usesAutoStash || !delegate) {
        VLGitWorkingCopyAction::actionNeedsAutoStash();
        return;
    }
    delegate->resetActionNeedsAutoStash(*this);
}

void VLGitResetAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    actionWillPerformMainAction();
    const auto self = std::static_pointer_cast<VLGitResetAction>(shared_from_this());
    const std::weak_ptr<VLGitResetAction> weakSelf = self;
    // The callbacks hold the action weakly, so its owner must keep it alive until the end. If it
    // is gone when the reset returns, the result is dropped and no later step runs.
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->resetToRevision(m_revision, m_resetMode, [weakSelf](const ErrorPtr& error) {
            MainQueue::async([weakSelf, error] {
                const auto action = weakSelf.lock();
                if (!action)
                    return;
                if (error)
                    action->actionDidFailToPerformMainActionWithError(error);
                else
                    action->actionDidReset();
            });
        });
}

void VLGitResetAction::actionWillPerformMainAction()
{
    VLGitWorkingCopyAction::actionWillPerformMainAction();
    setProgressMessage(QStringLiteral("Resetting Working Copy…"));
}

void VLGitResetAction::actionDidReset()
{
    VL_ASSERT_MAIN_THREAD();
    const std::shared_ptr<VLGitBranch> headBranch = repository()->headBranch();
    const std::shared_ptr<VLGitRef> trackedRef = headBranch ? headBranch->trackedRef() : nullptr;
    // A null headBranch() and a branch that tracks nothing both end here: there is nothing to
    // compare with, so the hash list is left as it is.
    if (!trackedRef) {
        actionDidPerformMainAction();
        return;
    }
    const std::weak_ptr<VLGitResetAction> weakSelf =
        std::static_pointer_cast<VLGitResetAction>(shared_from_this());
    // In git's range syntax A..B means the commits reachable from B but not from A. With revision
    // abc123 and a tracked ref named origin/main the range is abc123..origin/main, the commits the
    // reset branch now lacks.
    const QString range = m_revision + QStringLiteral("..") + trackedRef->refName();
    VLGitHistoryManager::managerWithRepository(repository())
        ->loadCommitHashesForRevisions(
            {range}, {}, std::nullopt, [weakSelf](const QStringList& commitHashes, const ErrorPtr& error) {
                MainQueue::async([weakSelf, commitHashes, error] {
                    const auto action = weakSelf.lock();
                    if (!action)
                        return;
                    // The reset is done: without the hashes there is just no lease to record.
                    if (error)
                        VLLog::write(VLLog::Category::Action,
                                     QStringLiteral("No lease: the commits behind the tracked branch: ") +
                                         error->debugDescription());
                    // An error is turned into an empty list, which makes createsLeaseValue()
                    // return false while the action goes on.
                    action->actionDidComputeBehindCommitHashes(error ? QStringList() : commitHashes);
                });
            });
}

void VLGitResetAction::actionDidComputeBehindCommitHashes(const QStringList& commitHashes)
{
    VL_ASSERT_MAIN_THREAD();
    // Must be stored before the main action is reported as done, because createsLeaseValue()
    // answers from this list.
    m_behindCommitHashes = commitHashes;
    actionDidPerformMainAction();
}

void VLGitResetAction::actionDidPerformMainAction()
{
    setProgressMessage(QStringLiteral("Reset Working Copy."));
    VLGitWorkingCopyAction::actionDidPerformMainAction();
}

void VLGitResetAction::actionDidFinish()
{
    setProgressMessage(QStringLiteral("Finished resetting Working Copy."));
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidResetCheckoutNotification));
    // Both reload flags are set before the base class finishes the action, so they are in place
    // when it does.
    setNeedsReloadWorkingTreeStatus(true);
    setNeedsReloadBranches(true);
    VLGitWorkingCopyAction::actionDidFinish();
}
