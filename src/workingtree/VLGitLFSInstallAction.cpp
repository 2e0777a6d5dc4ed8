/*
 * Forwards the installation to the manager, with the action's own completion handler.
 */
#include "VLGitLFSInstallAction.h"

#include "VLGitLFSManager.h"

void VLGitLFSInstallAction::performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler)
{
    manager.installWithCompletionHandler(std::move(completionHandler));
}
