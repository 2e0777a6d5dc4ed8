/*
 * Starts the move through the repository's working-tree manager on the main thread and posts the
 * ending back to the main queue. Success and failure both ask for a new working-tree status before
 * the base class's handling.
 */
#include "VLGitMoveEntryAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitWorkingTreeManager.h"

void VLGitMoveEntryAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->moveEntry(m_entry, m_destinationFilePath, m_options,
                    [ending = actionEndingHandler()](const ErrorPtr& error) {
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
