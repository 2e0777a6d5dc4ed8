/*
 * Runs one manager command from the main thread and brings its ending back there, where both
 * outcomes set the reload flags before the base class finishes the action.
 */
#include "VLGitLFSAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitLFSManager.h"

void VLGitLFSAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto manager = VLGitLFSManager::managerWithRepository(repository());
    // The captured manager stays alive until the handler is released.
    performCommand(*manager, [manager, ending = actionEndingHandler()](const ErrorPtr& error) {
        MainQueue::async([ending, error] { ending(error); });
    });
}

void VLGitLFSAction::actionDidFinish()
{
    VL_ASSERT_MAIN_THREAD();
    setReloadFlags();
    VLGitAction::actionDidFinish();
}

void VLGitLFSAction::actionDidFailWithError(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    setReloadFlags();
    VLGitAction::actionDidFailWithError(error);
}
