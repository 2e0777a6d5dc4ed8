/*
 * Forwards the action to the manager's update command, along with its handler.
 */
#include "VLGitLFSUpdateAction.h"

#include "VLGitLFSManager.h"

void VLGitLFSUpdateAction::performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler)
{
    manager.updateWithCompletionHandler(std::move(completionHandler));
}
