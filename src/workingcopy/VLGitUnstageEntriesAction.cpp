/*
 * Forwards the entries to the manager's unstaging call, together with the completion handler that
 * reports the end.
 */
#include "VLGitUnstageEntriesAction.h"

#include "VLGitWorkingTreeManager.h"

void VLGitUnstageEntriesAction::performCommand(VLGitWorkingTreeManager& manager,
                                               const QList<VLGitWorkingTreeEntry>& entries,
                                               CompletionHandler completionHandler)
{
    manager.unstageEntries(entries, std::move(completionHandler));
}
