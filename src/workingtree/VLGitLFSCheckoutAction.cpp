/*
 * Runs the checkout and turns a merge conflict error into success before the action sees it; other
 * errors pass unchanged.
 */
#include "VLGitLFSCheckoutAction.h"

#include "Error.h"
#include "VLGitErrors.h"
#include "VLGitLFSManager.h"

void VLGitLFSCheckoutAction::performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler)
{
    manager.checkoutWithCompletionHandler([completionHandler](const ErrorPtr& error) {
        completionHandler(error && VLGitErrors::isGitMergeConflictError(*error) ? ErrorPtr() : error);
    });
}
