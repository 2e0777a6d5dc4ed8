/*
 * Hands the stashes to the stash manager and, back on the main queue, keeps the list of those
 * restored before the action ends in failure or success.
 */
#include "VLGitRestoreStashesAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitStashManager.h"

VLGitRestoreStashesAction::VLGitRestoreStashesAction(const std::shared_ptr<VLGitRepository>& repository,
                                                     QList<VLGitStashInfo> stashInfos)
    : VLGitAction(repository)
    , m_stashInfos(std::move(stashInfos))
{
}

void VLGitRestoreStashesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Captured by both callbacks, this pointer keeps the action alive until the reply has been
    // handled.
    const auto self = std::static_pointer_cast<VLGitRestoreStashesAction>(shared_from_this());
    manager<VLGitStashManager>().restoreStashes(
        m_stashInfos, [self](const QList<VLGitStashInfo>& restored, const ErrorPtr& error) {
            MainQueue::async([self, restored, error] {
                // Set ahead of either ending, so whoever reacts to the end can already read what
                // came back, also after a partial failure.
                self->m_restoredStashInfos = restored;
                if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidFinish();
            });
        });
}

void VLGitRestoreStashesAction::actionDidFinish()
{
    setNeedsReloadStashes(true);
    VLGitAction::actionDidFinish();
}

void VLGitRestoreStashesAction::actionDidFailWithError(const ErrorPtr& error)
{
    // Some stashes may be back despite the error, so the list is stale here too.
    setNeedsReloadStashes(true);
    VLGitAction::actionDidFailWithError(error);
}
