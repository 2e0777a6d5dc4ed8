/*
 * Starts staging through the working tree manager and returns; the action ends later, when the
 * completion has been posted to the main queue. Both endings request the status reload before
 * calling the base class.
 */
#include "VLGitStageAllEntriesAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitWorkingTreeManager.h"

void VLGitStageAllEntriesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(repository());
    // Capturing the manager keeps it alive until the completion is released.
    manager->stageAllEntriesWithCompletionHandler(
        [manager, ending = actionEndingHandler()](const ErrorPtr& error) {
            MainQueue::async([ending, error] { ending(error); });
        });
}

void VLGitStageAllEntriesAction::actionDidFinish()
{
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFinish();
}

void VLGitStageAllEntriesAction::actionDidFailWithError(const ErrorPtr& error)
{
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFailWithError(error);
}
