/*
 * Hands the move to the working tree manager and ends once its completion has been posted to the
 * main queue. Success and failure both request a status reload, before the base class ends the
 * action.
 */
#include "VLGitMoveEntryAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitWorkingTreeManager.h"

void VLGitMoveEntryAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(repository());
    // The completion captures the manager to keep it alive during the move.
    manager->moveEntry(m_entry, m_destinationFilePath, m_options,
                       [manager, ending = actionEndingHandler()](const ErrorPtr& error) {
                           MainQueue::async([ending, error] { ending(error); });
                       });
}

void VLGitMoveEntryAction::actionDidFinish()
{
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFinish();
}

void VLGitMoveEntryAction::actionDidFailWithError(const ErrorPtr& error)
{
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFailWithError(error);
}
