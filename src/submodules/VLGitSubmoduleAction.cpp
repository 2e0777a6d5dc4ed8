/*
 * Gives submodule actions their manager, an ending that hops to the main queue, and reload
 * requests on both outcomes.
 */
#include "VLGitSubmoduleAction.h"

#include "MainQueue.h"
#include "VLGitSubmoduleManager.h"

VLGitSubmoduleManager& VLGitSubmoduleAction::submoduleManager()
{
    return manager<VLGitSubmoduleManager>();
}

VLAction::CompletionHandler VLGitSubmoduleAction::mainQueueEndingHandler()
{
    // The ending is copied into the lambda, and the error into the queued block, because both
    // outlive this call.
    return [ending = actionEndingHandler()](const ErrorPtr& error) {
        MainQueue::async([ending, error] { ending(error); });
    };
}

void VLGitSubmoduleAction::actionDidFinish()
{
    setNeedsReloadSubmodules(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFinish();
}

void VLGitSubmoduleAction::actionDidFailWithError(const ErrorPtr& error)
{
    setNeedsReloadSubmodules(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFailWithError(error);
}
