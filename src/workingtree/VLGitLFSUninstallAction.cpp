/*
 * Forwards the action to the manager's uninstall command, along with its handler.
 */
#include "VLGitLFSUninstallAction.h"

#include "VLGitLFSManager.h"

void VLGitLFSUninstallAction::performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler)
{
    manager.uninstallWithCompletionHandler(std::move(completionHandler));
}
