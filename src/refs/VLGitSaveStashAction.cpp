/*
 * Forwards message, option bits and paths to the stash manager, then on the main queue keeps the
 * resulting stash and ends the action, with stashes and working tree marked for reload either way.
 */
#include "VLGitSaveStashAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitStashManager.h"

VLGitSaveStashAction::VLGitSaveStashAction(const std::shared_ptr<VLGitRepository>& repository,
                                           QString message, unsigned options, QList<QByteArray> paths)
    : VLGitAction(repository)
    , m_message(std::move(message))
    , m_options(options)
    , m_paths(std::move(paths))
{
}

void VLGitSaveStashAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto self = std::static_pointer_cast<VLGitSaveStashAction>(shared_from_this());
    manager<VLGitStashManager>().saveStashWithMessage(
        m_message, m_options, m_paths,
        [self](const std::optional<VLGitStashInfo>& info, const ErrorPtr& error) {
            MainQueue::async([self, info, error] {
                // Must precede the ending: the undo step needs this stash as soon as the save has
                // ended.
                self->m_createdStashInfo = info;
                if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidFinish();
            });
        });
}

void VLGitSaveStashAction::actionDidFinish()
{
    setNeedsReloadStashes(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFinish();
}

void VLGitSaveStashAction::actionDidFailWithError(const ErrorPtr& error)
{
    // An error does not prove that nothing was saved: VLGitSaveStashOperation can store the stash
    // and then fail to list it, with the files already changed.
    setNeedsReloadStashes(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFailWithError(error);
}
