#include "VLGitApplyPatchAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitWorkingTreeManager.h"

void VLGitApplyPatchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The manager answers on a worker thread; the action ends on the main thread.
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->applyPatch(m_patchData, m_options, [ending = actionEndingHandler()](const ErrorPtr& error) {
            MainQueue::async([ending, error] { ending(error); });
        });
}

void VLGitApplyPatchAction::actionDidFinish()
{
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFinish();
}
