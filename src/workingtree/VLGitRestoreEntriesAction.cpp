/*
 * Asks the working-tree manager to restore the snapshot and ends the action from its callback,
 * which hops to the main queue first. Success and failure both mark the working-tree status for
 * reloading before the base class does its own ending.
 */
#include "VLGitRestoreEntriesAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitWorkingTreeManager.h"

void VLGitRestoreEntriesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->restoreSnapshot(m_snapshot, m_resetsEntries,
                          [ending = actionEndingHandler()](const ErrorPtr& error) {
                              MainQueue::async([ending, error] { ending(error); });
                          });
}

void VLGitRestoreEntriesAction::actionDidFinish()
{
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFinish();
}

void VLGitRestoreEntriesAction::actionDidFailWithError(const ErrorPtr& error)
{
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFailWithError(error);
}
