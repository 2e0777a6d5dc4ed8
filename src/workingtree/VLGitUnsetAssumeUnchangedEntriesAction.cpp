/*
 * Passes the entries left by the base action's filter to the working tree manager to clear their
 * mark; its answer goes to the given handler.
 */
#include "VLGitUnsetAssumeUnchangedEntriesAction.h"

#include "VLGitWorkingTreeManager.h"

void VLGitUnsetAssumeUnchangedEntriesAction::performCommand(VLGitWorkingTreeManager& manager,
                                                            const QList<VLGitWorkingTreeEntry>& entries,
                                                            CompletionHandler completionHandler)
{
    manager.unsetAssumeUnchangedBitForEntries(entries, std::move(completionHandler));
}
