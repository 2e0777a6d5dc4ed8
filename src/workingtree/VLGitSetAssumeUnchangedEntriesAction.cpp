/*
 * Passes the entries left by the base action's filter to the working tree manager, along with the
 * handler that ends the action.
 */
#include "VLGitSetAssumeUnchangedEntriesAction.h"

#include "VLGitWorkingTreeManager.h"

void VLGitSetAssumeUnchangedEntriesAction::performCommand(VLGitWorkingTreeManager& manager,
                                                          const QList<VLGitWorkingTreeEntry>& entries,
                                                          CompletionHandler completionHandler)
{
    manager.setAssumeUnchangedBitForEntries(entries, std::move(completionHandler));
}
