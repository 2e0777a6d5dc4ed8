/*
 * Passes the entries left by the base action's filter to the working tree manager, which answers
 * through the given handler.
 */
#include "VLGitUntrackEntriesAction.h"

#include "VLGitWorkingTreeManager.h"

void VLGitUntrackEntriesAction::performCommand(VLGitWorkingTreeManager& manager,
                                               const QList<VLGitWorkingTreeEntry>& entries,
                                               CompletionHandler completionHandler)
{
    manager.untrackEntries(entries, std::move(completionHandler));
}
