/*
 * Passes the entries to the working tree manager in a single call and moves the completion handler
 * along, so it must not be used here afterwards.
 */
#include "VLGitDeleteEntriesAction.h"

#include "VLGitWorkingTreeManager.h"

void VLGitDeleteEntriesAction::performCommand(VLGitWorkingTreeManager& manager,
                                              const QList<VLGitWorkingTreeEntry>& entries,
                                              CompletionHandler completionHandler)
{
    manager.removeEntries(entries, std::move(completionHandler));
}
