/*
 * Hands the stashes to the stash manager and brings the result back to the main queue, where the
 * action ends as failed or finished. Both endings request a reload of the stashes before the base
 * class goes on.
 */
#include "VLGitDeleteStashesAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitStashManager.h"

VLGitDeleteStashesAction::VLGitDeleteStashesAction(const std::shared_ptr<VLGitRepository>& repository,
                                                   QList<VLGitStashInfo> stashInfos)
    : VLGitAction(repository)
    , m_stashInfos(std::move(stashInfos))
{
}

void VLGitDeleteStashesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The captured pointer keeps the action alive until the handler has run.
    const auto self = std::static_pointer_cast<VLGitDeleteStashesAction>(shared_from_this());
    manager<VLGitStashManager>().deleteStashes(
        m_stashInfos, [self](const QList<VLGitStashInfo>& deleted, const ErrorPtr& error) {
            MainQueue::async([self, deleted, error] {
                // Stored before either ending, so that whoever learns of the end can already read
                // the dropped stashes.
                self->m_deletedStashInfos = deleted;
                if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidFinish();
            });
        });
}

void VLGitDeleteStashesAction::actionDidFinish()
{
    setNeedsReloadStashes(true);
    VLGitAction::actionDidFinish();
}

void VLGitDeleteStashesAction::actionDidFailWithError(const ErrorPtr& error)
{
    // Needed here too: a failure at the third stash leaves the first two dropped.
    setNeedsReloadStashes(true);
    VLGitAction::actionDidFailWithError(error);
}
