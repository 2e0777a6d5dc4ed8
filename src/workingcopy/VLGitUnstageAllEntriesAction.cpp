/*
 * Starts the unstaging on the main thread and leaves the ending to the manager's completion, which
 * goes through the main queue. The reload is requested in both endings, ahead of the base class
 * call.
 */
#include "VLGitUnstageAllEntriesAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitWorkingTreeManager.h"

void VLGitUnstageAllEntriesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(repository());
    // The captured manager lives as long as its completion does.
    manager->unstageAllEntriesWithCompletionHandler(
        [manager, ending = actionEndingHandler()](const ErrorPtr& error) {
            MainQueue::async([ending, error] { ending(error); });
        });
}

void VLGitUnstageAllEntriesAction::actionDidFinish()
{
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFinish();
}

void VLGitUnstageAllEntriesAction::actionDidFailWithError(const ErrorPtr& error)
{
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFailWithError(error);
}
